// What the browser tests share: Debian's Chromium through playwright-core, our static
// server on a free port, and helpers that find widgets by their engine path and press them
// as a player would (mouse or finger at the widget's centre; the engine hit-tests).
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const repo = fileURLToPath(new URL('../..', import.meta.url));
export const artifacts = `${repo}build/web-artifacts`;
mkdirSync(artifacts, { recursive: true });

// figures.txt holds what the tests measured, a block for each kind of figure ("# name" and
// its lines); a test rewrites its own block and keeps the others.
export function writeFigures(name, lines) {
  const path = `${artifacts}/figures.txt`;
  const blocks = new Map();
  const text = existsSync(path) ? readFileSync(path, 'utf8') : '';
  for (const block of text.split(/^(?=# )/m).filter((b) => b.startsWith('# '))) blocks.set(block.split('\n')[0], block);
  blocks.set(`# ${name}`, `# ${name}\n${lines.join('\n')}\n`);
  writeFileSync(path, [...blocks.values()].join(''));
  for (const line of lines) console.log(`figures: ${line}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  // Debian's /usr/bin/chromium is a wrapper script; the binary beside its libraries starts faster.
  if (existsSync('/usr/lib/chromium/chromium')) return '/usr/lib/chromium/chromium';
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`])
        .toString()
        .trim();
    } catch {
      /* try the next name */
    }
  }
  throw new Error('no Chromium found: install Debian package chromium');
}

export async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses its sandbox as root (CI runs as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args, timeout: 30000 });
}

// One browser and one server for a test file: started before its tests, stopped after them.
export function browserForTests() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return {
    newContext: (options) => shared.browser.newContext(options),
    get url() {
      return shared.server.url;
    },
  };
}

// Starts tools/serve-web.mjs on a free port, with `args` after it (--root DIR); resolves to
// { url, port, stop }.
export function serve(args = []) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [`${repo}tools/serve-web.mjs`, '--port', '0', ...args], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error('server did not start'));
    }, 10000);
    server.stdout.on('data', (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (!match) return;
      clearTimeout(timer);
      resolve({ url: match[0], port: Number(new URL(match[0]).port), stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

export async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url, { timeout: 15000 });
  await page.waitForFunction(() => window.precinct?.loop.firstFrameMs != null, null, { timeout: 15000 });
  return page;
}

// The last snapshot, reduced to what tests look at.
export function state(page) {
  return page.evaluate(() => {
    const s = window.precinct.loop.snapshot;
    return { scene: s.scene, timeScale: s.timeScale, widgets: s.widgets.map((w) => w.path) };
  });
}

// Waits until a widget whose path ends with `suffix` is drawn (and, with `gone`, until no
// such widget is).
export async function waitWidget(page, suffix, { gone = false, timeout = 15000 } = {}) {
  await page.waitForFunction(
    ({ suffix, gone }) => {
      const found = window.precinct.loop.snapshot.widgets.some((w) => w.path.endsWith(suffix));
      return found !== gone;
    },
    { suffix, gone },
    { timeout, polling: 50 },
  );
}

// The centre of a drawn widget in window pixels.
async function centreOf(page, suffix) {
  await waitWidget(page, suffix);
  const box = await page.evaluate((suffix) => {
    const el = [...document.querySelectorAll('#ui .widget')].find((e) => e.dataset.path?.endsWith(suffix));
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, suffix);
  return box;
}

export async function click(page, suffix) {
  const { x, y } = await centreOf(page, suffix);
  await page.mouse.click(x, y, { delay: 60 });
}

export async function tap(page, suffix) {
  const { x, y } = await centreOf(page, suffix);
  await page.touchscreen.tap(x, y);
}

export async function waitScene(page, scene, timeout = 20000) {
  await page.waitForFunction((scene) => window.precinct.loop.snapshot.scene === scene, scene, { timeout, polling: 50 });
}

// A screenshot in build/web-artifacts; one of a single colour (a black canvas, a blank page,
// bar a small button of the ?dev aids) shows nothing of the game and fails the test that took it.
export async function shot(page, name) {
  const png = await page.screenshot({ path: `${artifacts}/${name}.png`, timeout: 10000 });
  const share = await mostColourShare(page, png.toString('base64'));
  if (share > ONE_COLOUR) throw new Error(`the screenshot ${name}.png is a single colour`);
}
const ONE_COLOUR = 0.99;
// The fade overlay: while it is up the screen is black.
export const FADE = '/FadeCanvas/FadeToBlack';

// The contact sheet, build/web-artifacts/contact-sheet.html: every screen shot by `snap`, by
// any test file, with its caption (kept in sheet.json between the files' runs).
export async function snap(page, name, caption) {
  // Without the ?dev figures over the screen's titles.
  await page.evaluate(() => document.getElementById('dev-stats')?.style.setProperty('visibility', 'hidden'));
  await shot(page, `sheet-${name}`);
  await page.evaluate(() => document.getElementById('dev-stats')?.style.removeProperty('visibility'));
  const list = `${artifacts}/sheet.json`;
  const sheet = (existsSync(list) ? JSON.parse(readFileSync(list, 'utf8')) : []).filter(
    (s) => s.file !== `sheet-${name}.png`,
  );
  sheet.push({ file: `sheet-${name}.png`, caption });
  writeFileSync(list, JSON.stringify(sheet, null, 1));
  const figures = sheet.map(
    (s) => `<figure><img src="${s.file}" loading="lazy"><figcaption>${s.caption}</figcaption></figure>`,
  );
  writeFileSync(
    `${artifacts}/contact-sheet.html`,
    `<!doctype html><meta charset="utf-8"><title>Precinct contact sheet</title>
<style>body{background:#111;color:#ddd;font:14px sans-serif;display:flex;flex-wrap:wrap;gap:12px;padding:12px}
figure{margin:0;width:420px}img{width:420px;border:1px solid #444}</style>
${figures.join('\n')}\n`,
  );
}

// The share of the screenshot's sampled pixels that have its commonest colour, decoded by the
// browser itself.
function mostColourShare(page, base64) {
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    const step = 4 * 97; // a prime stride: a sample across rows and columns
    let samples = 0;
    for (let i = 0; i < pixels.length; i += step, samples++) {
      const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(colour, (counts.get(colour) ?? 0) + 1);
    }
    return Math.max(...counts.values()) / samples;
  }, base64);
}

// Closes the house advert card (the game shows one between menu screens) with its close button.
export async function closeAdvert(page, press = 'click') {
  const close = page.locator('.overlay.advert .close');
  await close.waitFor({ timeout: 10000 });
  if (press === 'tap') await close.tap({ timeout: 5000 });
  else await close.click({ timeout: 5000 });
}

// The same when the game may or may not have shown one (entering the menu after a level).
export async function closeAdvertIfShown(page) {
  await page.waitForTimeout(700);
  if (await page.locator('.overlay.advert .close').count()) await closeAdvert(page);
}

// Fingers on the touch screen through the DevTools protocol, several at once as on a phone.
// A start or move carries every finger down; an end carries the fingers lifted.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const down = new Map(); // finger -> { x, y }
  let most = 0;
  const point = (id, p) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4 });
  const send = (type, lifted) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: lifted ? [lifted] : [...down].map(([id, p]) => point(id, p)),
    });
  return {
    isDown: (id) => down.has(id),
    // The most fingers that were down at once.
    most: () => most,
    async press(id, x, y) {
      if (down.has(id)) return;
      down.set(id, { x, y });
      most = Math.max(most, down.size);
      await send('touchStart');
    },
    async move(id, x, y) {
      const p = down.get(id);
      if (!p || (Math.abs(p.x - x) < 0.5 && Math.abs(p.y - y) < 0.5)) return;
      down.set(id, { x, y });
      await send('touchMove');
    },
    async lift(id) {
      const p = down.get(id);
      if (!p) return;
      down.delete(id);
      await send('touchEnd', point(id, p));
    },
    async tap(id, x, y) {
      await this.press(id, x, y);
      await new Promise((r) => setTimeout(r, 60));
      await this.lift(id);
    },
  };
}

// A drawn widget's box in window pixels and the reference canvas's scale, or null.
export function widgetBox(page, suffix) {
  return page.evaluate((suffix) => {
    const w = window.precinct.loop.snapshot.widgets.find((w) => w.path.endsWith(suffix));
    const el = [...document.querySelectorAll('#ui .widget')].find((e) => e.dataset.path?.endsWith(suffix));
    if (!w || !el) return null;
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, scale: r.width / (w.rect[2] - w.rect[0]) };
  }, suffix);
}

// The page's counters now: frames drawn, engine steps, milliseconds spent in the engine.
export function counters(page) {
  return page.evaluate(() => {
    const { frames, steps, engineMs, firstFrameMs } = window.precinct.loop;
    return { frames, steps, engineMs, firstFrameMs, at: performance.now() };
  });
}

// Frames per second, engine steps per second and engine milliseconds per drawn frame between
// two readings of the counters.
export function rates(a, b) {
  const seconds = (b.at - a.at) / 1000;
  const frames = b.frames - a.frames;
  return {
    seconds,
    fps: frames / seconds,
    stepsPerSecond: (b.steps - a.steps) / seconds,
    engineMsPerFrame: (b.engineMs - a.engineMs) / Math.max(frames, 1),
  };
}

export const PLAY = '/MenuRoot/MainScreen/Play';
export const LEVEL = (n) => `/MenuRoot/LevelSelection/LevelGrid/Level ${n}`;
export const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const MENU_LOADING = '/MenuRoot/LoadingScreen';
const GAMEPLAY = 2;

// The menu is usable once its loading screen has gone.
export async function toMenu(page) {
  await waitWidget(page, PLAY, { timeout: 20000 });
  await waitWidget(page, MENU_LOADING, { gone: true, timeout: 20000 });
  await closeAdvertIfShown(page);
}

// From the menu through the level list into level n, pressing with `press` (click or tap);
// `menuShot` names a screenshot of the menu on the way.
export async function startLevel(page, press, n, menuShot) {
  await toMenu(page);
  if (menuShot) await shot(page, menuShot);
  const way = press === tap ? 'tap' : 'click';
  await press(page, PLAY);
  await closeAdvert(page, way);
  await press(page, LEVEL(n));
  await closeAdvert(page, way);
  await waitScene(page, GAMEPLAY);
}

// An init script that counts every WebGL draw the page makes, whoever makes it, frame by frame
// (a frame's draws are those before the page's loop counts it drawn), beside what stats() said
// of that frame. Counting keeps to preallocated arrays, so it leaves no garbage of its own.
export function countWebGlDraws() {
  const kept = 1024;
  const seen = { total: 0, frames: 0, frame: -1, drawing: 0, webgl: new Int32Array(kept), said: new Int32Array(kept) };
  window.webGlDraws = seen;
  const count = () => {
    const frame = window.precinct?.loop.frames ?? -1;
    if (frame !== seen.frame) {
      // stats() now speaks of the frame before this one: a frame without draws between leaves
      // nothing to compare.
      if (seen.frame >= 0 && frame === seen.frame + 1) {
        seen.webgl[seen.frames % kept] = seen.drawing;
        seen.said[seen.frames % kept] = window.precinct.renderer.stats().drawCalls;
        seen.frames += 1;
      }
      seen.frame = frame;
      seen.drawing = 0;
    }
    seen.drawing += 1;
    seen.total += 1;
  };
  const names = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements'];
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of names) {
      const original = type?.prototype[name];
      if (!original) continue;
      type.prototype[name] = function (a, b, c, d, e, f) {
        count();
        return original.call(this, a, b, c, d, e, f);
      };
    }
  }
}

// The frames counted by countWebGlDraws since `from` (a number of frames): WebGL's draws and
// stats()'s, frame by frame.
export function webGlDraws(page, from = 0) {
  return page.evaluate((from) => {
    const seen = window.webGlDraws;
    const first = Math.max(from, seen.frames - seen.webgl.length);
    const frames = [];
    for (let i = first; i < seen.frames; i++) {
      frames.push({ webgl: seen.webgl[i % seen.webgl.length], said: seen.said[i % seen.said.length] });
    }
    return { counted: seen.frames, frames };
  }, from);
}
