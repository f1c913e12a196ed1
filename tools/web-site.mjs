// Lays out the browser game's site from the staged files that tools/web-build.sh copied in:
// our modules and the parts of three.js they use bundled into one file, every file the page
// loads named by its content (so browsers may keep it for good), the service worker's file
// list and version written from the site's own files, and a brotli and a gzip copy beside
// each file that compresses, for the server to send. The bundle's source map goes beside the
// site, not in it (players never load it): the browser figures read it to say whose code
// allocated.
//   node tools/web-site.mjs WASM_DIR SITE
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import { basename, dirname, extname, join, relative, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import * as esbuild from 'esbuild';

const repo = fileURLToPath(new URL('..', import.meta.url));
// Already compressed or not worth a copy: the film and the spoken lines.
const COMPRESSED = new Set(['.mp4', '.mp3', '.png', '.jpg']);
const ENCODINGS = ['.br', '.gz'];

export const contentHash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// "main.js" -> "main.3f2a9c0b1d4e.js": the name the server caches for a year.
const hashedName = (name, bytes) => `${basename(name, extname(name))}.${contentHash(bytes)}${extname(name)}`;

// Every `from` (a string or a regular expression) made `to`; there must be one at least.
function replaceFound(text, from, to, where) {
  if (!(typeof from === 'string' ? text.includes(from) : from.test(text)))
    throw new Error(`${where}: ${from} not found`);
  return typeof from === 'string' ? text.replaceAll(from, to) : text.replace(from, to);
}

function siteFiles(site) {
  const walk = (dir) =>
    readdirSync(dir).flatMap((f) => {
      const path = join(dir, f);
      return statSync(path).isDirectory() ? walk(path) : [relative(site, path)];
    });
  return walk(site).sort();
}

// The wasm and its scene data under content-hashed names; the emscripten module that fetches
// them learns the names when it is bundled.
function hashWasmFiles(wasmDir, site) {
  const names = {};
  for (const name of ['precinct.wasm', 'precinct.data']) {
    const bytes = readFileSync(join(wasmDir, name));
    names[name] = hashedName(name, bytes);
    writeFileSync(join(site, names[name]), bytes);
  }
  return names;
}

// web/src/engine.js imports the module beside it in the site as '../precinct.mjs'.
function emscriptenModule(wasmDir, names) {
  const path = resolve(wasmDir, 'precinct.mjs');
  return {
    name: 'emscripten-module',
    setup(build) {
      build.onResolve({ filter: /^\.\.\/precinct\.mjs$/ }, () => ({ path }));
      build.onLoad({ filter: /precinct\.mjs$/ }, () => {
        let text = readFileSync(path, 'utf8');
        for (const [plain, hashed] of Object.entries(names))
          text = replaceFound(text, `"${plain}"`, `"${hashed}"`, path);
        return { contents: text, loader: 'js' };
      });
    },
  };
}

// Where the source map of the site's file `name` is kept: outside the site, so it is neither
// served nor cached for offline play.
export const sourceMapOf = (site, name) => join(`${site}-maps`, `${name}.map`);

async function bundle(entry, site, plugins = []) {
  const result = await esbuild.build({
    entryPoints: [entry],
    bundle: true,
    minify: true,
    format: 'esm',
    target: 'es2022',
    write: false,
    sourcemap: 'external',
    plugins,
    logLevel: 'warning',
    outdir: site,
  });
  const out = result.outputFiles.find((f) => !f.path.endsWith('.map'));
  const map = result.outputFiles.find((f) => f.path.endsWith('.map'));
  const name = hashedName(basename(entry), out.contents);
  writeFileSync(join(site, name), out.contents);
  if (map) {
    mkdirSync(dirname(sourceMapOf(site, name)), { recursive: true });
    writeFileSync(sourceMapOf(site, name), map.contents);
  }
  return name;
}

// The page, pointed at the bundled script and style sheet.
async function writePage(wasmDir, site) {
  const names = hashWasmFiles(wasmDir, site);
  const script = await bundle(join(repo, 'web/src/main.js'), site, [emscriptenModule(wasmDir, names)]);
  const style = await bundle(join(repo, 'web/src/style.css'), site);
  let page = readFileSync(join(site, 'index.html'), 'utf8');
  page = replaceFound(page, 'src="src/main.js"', `src="${script}"`, 'index.html');
  page = replaceFound(page, 'href="src/style.css"', `href="${style}"`, 'index.html');
  // The wasm and the scenes start coming with the script instead of once it runs.
  const preloads = Object.values(names).map((n) => `<link rel="preload" href="${n}" as="fetch" crossorigin>`);
  page = replaceFound(
    page,
    `<script type="module" src="${script}">`,
    `${preloads.join('\n  ')}\n  <script type="module" src="${script}">`,
    'index.html',
  );
  writeFileSync(join(site, 'index.html'), page);
}

// The service worker caches every file of the site but itself and the compressed copies,
// under a version made from all of them: any change to the site is a new version, whose
// worker replaces the old cache.
function writeServiceWorker(site) {
  const files = siteFiles(site).filter((f) => f !== 'sw.js' && !ENCODINGS.includes(extname(f)));
  const digest = createHash('sha256');
  for (const f of files) digest.update(f).update(readFileSync(join(site, f)));
  const version = digest.digest('hex').slice(0, 12);
  const path = join(site, 'sw.js');
  let text = readFileSync(path, 'utf8');
  text = replaceFound(text, /^const VERSION = .*;$/m, `const VERSION = '${version}';`, 'sw.js');
  text = replaceFound(text, /^const FILES = .*;$/m, `const FILES = ${JSON.stringify(['./', ...files])};`, 'sw.js');
  writeFileSync(path, text);
  return version;
}

// A .br and a .gz beside each file that gets smaller for them; stale copies go first.
function compress(site) {
  for (const f of siteFiles(site)) if (ENCODINGS.includes(extname(f))) unlinkSync(join(site, f));
  for (const f of siteFiles(site)) {
    if (COMPRESSED.has(extname(f))) continue;
    const bytes = readFileSync(join(site, f));
    const br = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    const gz = gzipSync(bytes, { level: 9 });
    if (br.length < bytes.length) writeFileSync(join(site, `${f}.br`), br);
    if (gz.length < bytes.length) writeFileSync(join(site, `${f}.gz`), gz);
  }
}

// After any change to the site's files: the worker's list and version, then the copies.
export function sealSite(site) {
  const version = writeServiceWorker(site);
  compress(site);
  return version;
}

// What each file of the site weighs as stored, as brotli and as gzip (the copies the server
// sends; a file without one goes as it is).
export function siteSizes(site) {
  const size = (f) => statSync(join(site, f)).size;
  const all = new Set(siteFiles(site));
  return siteFiles(site)
    .filter((f) => !ENCODINGS.includes(extname(f)))
    .map((file) => ({
      file,
      raw: size(file),
      br: all.has(`${file}.br`) ? size(`${file}.br`) : size(file),
      gzip: all.has(`${file}.gz`) ? size(`${file}.gz`) : size(file),
    }));
}

async function main(wasmDir, site) {
  await writePage(wasmDir, site);
  const version = sealSite(site);
  const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
  const sizes = siteSizes(site);
  for (const s of sizes) console.log(`  ${s.file}: ${kb(s.raw)}, ${kb(s.br)} brotli, ${kb(s.gzip)} gzip`);
  const sum = (key) => sizes.reduce((n, s) => n + s[key], 0);
  console.log(`site version ${version}: ${kb(sum('raw'))}, ${kb(sum('br'))} brotli, ${kb(sum('gzip'))} gzip`);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [wasmDir, site] = process.argv.slice(2);
  if (!wasmDir || !site) {
    console.error('usage: node tools/web-site.mjs WASM_DIR SITE');
    process.exit(2);
  }
  await main(resolve(wasmDir), resolve(site));
}
