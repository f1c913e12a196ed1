// What a player downloads: the first visit compressed, then the game from the service
// worker's cache with no network at all, and a new version of the site replacing the old.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { browserForTests, click, openGame, serve, shot, startLevel, waitWidget, writeFigures } from './browser.mjs';
import { sealSite, siteSizes, sourceMapOf } from '../../tools/web-site.mjs';

const site = fileURLToPath(new URL('../../build/web-site', import.meta.url));
const game = browserForTests();
const DESKTOP = { viewport: { width: 1280, height: 720 } };
const BRIEFING_OK = '/Dialogs/BriefingDialog/OK';
const FILM = /\.mp4$/;
const BUDGET = 600 * 1000; // bytes as sent for a first visit, the film aside
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

// Every response the context gets, the service worker's included: its path, who asked, how
// it was encoded and the bytes that came over the wire (headers and body; a copy from the
// browser's cache counts its headers only).
function recordResponses(context, origin) {
  const pending = [];
  context.on('requestfinished', (request) =>
    pending.push(
      (async () => {
        const [response, sizes] = await Promise.all([request.response(), request.sizes()]);
        return {
          path: request.url().slice(origin.length - 1),
          worker: Boolean(request.serviceWorker()),
          encoding: response.headers()['content-encoding'],
          fromWorker: response.fromServiceWorker(),
          sent: Math.max(sizes.responseBodySize, 0) + sizes.responseHeadersSize,
        };
      })(),
    ),
  );
  return () => Promise.all(pending);
}

const workerReady = (page) => page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
const sum = (list) => list.reduce((n, r) => n + r.sent, 0);

test(
  'a first visit gets the wasm, the scene data and the script compressed, all of it within the budget',
  { timeout: 60000 },
  async () => {
    const context = await game.newContext(DESKTOP);
    const responses = recordResponses(context, game.url);
    const page = await openGame(context, game.url);
    const firstFrameMs = await page.evaluate(() => window.precinct.loop.firstFrameMs);
    const forFirstFrame = (await responses()).filter((r) => !r.worker && !FILM.test(r.path));
    await workerReady(page);
    await page.waitForTimeout(500);
    const visit = await responses();

    for (const kind of [/^\/precinct\.\w+\.wasm$/, /^\/precinct\.\w+\.data$/, /^\/main\.\w+\.js$/]) {
      const got = visit.find((r) => kind.test(r.path) && !r.worker);
      assert.ok(got, `the page fetched ${kind}`);
      assert.ok(['br', 'gzip'].includes(got.encoding), `${got.path} came as ${got.encoding}`);
    }
    const film = sum(visit.filter((r) => FILM.test(r.path)));
    const whole = sum(visit) - film;
    // The same files as the site would send them to a browser that takes only gzip.
    const sizes = new Map(siteSizes(site).map((s) => [`/${s.file}`, s]));
    const gzipOf = (list) =>
      list.reduce((n, r) => n + (sizes.get(r.path === '/' ? '/index.html' : r.path)?.gzip ?? 0), 0);
    const files = [...sizes.values()].filter((s) => !FILM.test(s.file));
    writeFigures('download', [
      `first frame after ${firstFrameMs.toFixed(0)} ms, ${kib(sum(forFirstFrame))} sent for it ` +
        `(${forFirstFrame.map((r) => r.encoding ?? 'plain').join(', ')}; ${kib(gzipOf(forFirstFrame))} as gzip)`,
      // Measured side by side before the site was bundled and compressed.
      'before: 3.57 MB sent for the first frame (887 KiB were it gzip)',
      `the whole first visit but the film: ${kib(whole)} sent, ${visit.length} responses ` +
        `(the site's files as brotli ${kib(files.reduce((n, s) => n + s.br, 0))}, as gzip ` +
        `${kib(files.reduce((n, s) => n + s.gzip, 0))}); the film ${kib(film)}`,
      ...files
        .filter((s) => s.raw > 8192 && s.br < s.raw)
        .map((s) => `${s.file}: ${kib(s.raw)}, ${kib(s.br)} brotli, ${kib(s.gzip)} gzip`),
    ]);
    assert.ok(whole < BUDGET, `a first visit sends ${whole} bytes besides the film`);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);

test("the script's source map lies beside the site, not in it, and leads back to web/src/ and three.js", () => {
  const script = /src="(main\.[0-9a-f]{12}\.js)"/.exec(readFileSync(join(site, 'index.html'), 'utf8'))[1];
  const { sources } = JSON.parse(readFileSync(sourceMapOf(site, script), 'utf8'));
  assert.ok(
    sources.some((s) => s.endsWith('web/src/renderer.js')),
    sources.join(' '),
  );
  assert.ok(
    sources.some((s) => s.includes('node_modules/three/')),
    sources.join(' '),
  );
  assert.deepEqual(
    readdirSync(site, { recursive: true }).filter((f) => f.includes('.map')),
    [],
  );
  assert.ok(!readFileSync(join(site, script), 'utf8').includes('sourceMappingURL'));
});

test('once loaded, the game starts with no network and level 1 begins', { timeout: 90000 }, async () => {
  const context = await game.newContext(DESKTOP);
  const page = await openGame(context, game.url);
  await workerReady(page);
  await context.setOffline(true);
  const served = [];
  page.on('response', (r) => served.push({ path: new URL(r.url()).pathname, fromWorker: r.fromServiceWorker() }));
  await page.reload({ timeout: 15000 });
  await page.waitForFunction(() => window.precinct?.loop.firstFrameMs != null, null, { timeout: 15000 });
  assert.equal(
    await page.evaluate(() =>
      fetch('/?network').then(
        () => 'online',
        () => 'offline',
      ),
    ),
    'offline',
  );
  const wasm = served.find((r) => r.path.endsWith('.wasm'));
  assert.ok(wasm?.fromWorker, 'the wasm came from the worker');

  await startLevel(page, click, 1);
  await click(page, BRIEFING_OK);
  await waitWidget(page, BRIEFING_OK, { gone: true });
  await waitWidget(page, '/HUD/TopBar/Pause');
  await page.waitForTimeout(1000);
  await shot(page, 'offline-level1');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a new version of the site replaces the cache of the old', { timeout: 90000 }, async () => {
  const copy = join(mkdtempSync(join(tmpdir(), 'precinct-site-')), 'site');
  cpSync(site, copy, { recursive: true });
  const server = await serve(['--root', copy]);
  const context = await game.newContext(DESKTOP);
  try {
    const page = await openGame(context, server.url);
    await workerReady(page);
    const cacheNames = () => page.evaluate(() => caches.keys());
    const [old] = await cacheNames();
    assert.match(old, /^precinct-[0-9a-f]{12}$/);

    const index = join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- the next version --></body>'));
    const version = sealSite(copy);
    await page.reload({ timeout: 15000 });
    // The new worker installs its files, then drops the old cache as it takes over.
    const want = `precinct-${version}`;
    for (const until = Date.now() + 20000; (await cacheNames()).join() !== want;) {
      assert.ok(Date.now() < until, `the caches are ${await cacheNames()}, not ${want} alone`);
      await page.waitForTimeout(200);
    }
    assert.notEqual(want, old);
    assert.ok(
      await page.evaluate(async () => (await (await caches.match('index.html')).text()).includes('the next version')),
    );
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    server.stop();
  }
});
