// What the game looks like: a contact sheet of every screen (the menu, the level list, the
// garage with every vehicle, settings, and each level's briefing and play) saved as one HTML
// page in build/web-artifacts, and the drawing budget measured in the busiest views.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import {
  browserForTests,
  click,
  closeAdvert,
  countWebGlDraws,
  FADE,
  openGame,
  snap,
  tap,
  toMenu,
  waitWidget,
  webGlDraws,
  PHONE,
  PLAY,
} from './browser.mjs';
import { playByTouch } from './pilot.mjs';

const game = browserForTests();
const DESKTOP = { viewport: { width: 1280, height: 720 } };
const BRIEFING_OK = '/Dialogs/BriefingDialog/OK';
const OBJECTIVE_OK = '/Dialogs/ObjectiveDialog/OK';
const LEVELS = 13;
const VEHICLES = 6;
// A level started at once; the briefing, then a few seconds of play after its OK.
async function openLevel(context, n, quality = '') {
  const page = await openGame(context, `${game.url}?dev&seed=7&level=${n}${quality ? `&quality=${quality}` : ''}`);
  await waitWidget(page, BRIEFING_OK, { timeout: 20000 });
  await page.waitForTimeout(600);
  return page;
}

async function play(page) {
  await click(page, BRIEFING_OK);
  await page.waitForTimeout(3500);
  const objective = await page.evaluate(
    (ok) => window.precinct.loop.snapshot.widgets.some((w) => w.path === ok),
    OBJECTIVE_OK,
  );
  if (objective) {
    await click(page, OBJECTIVE_OK);
    await page.waitForTimeout(1500);
  }
  // A level that opens with a cutscene is black until its fade clears.
  await waitWidget(page, FADE, { gone: true, timeout: 20000 });
}

test('every model the scenes name is one the page can draw', async () => {
  const { knownModels } = await import('../src/renderer.js');
  const known = new Set(knownModels());
  const scenes = fileURLToPath(new URL('../../content/scenes', import.meta.url));
  const unknown = new Set();
  for (const file of readdirSync(scenes)) {
    for (const [, name] of readFileSync(`${scenes}/${file}`, 'utf8').matchAll(/"model": "([^"]*)"/g)) {
      if (!known.has(name)) unknown.add(`${file}: ${name}`);
    }
  }
  assert.deepEqual([...unknown], []);
});

test('the menu, the level list, settings and the garage with every vehicle', { timeout: 120000 }, async () => {
  const context = await game.newContext(DESKTOP);
  const page = await openGame(context, game.url);
  await toMenu(page);
  await snap(page, 'menu', 'Main menu');
  await click(page, '/MenuRoot/MainScreen/Settings');
  await waitWidget(page, '/MenuRoot/SettingsDialog/Close');
  await snap(page, 'settings', 'Settings as the game starts (medium lit)');
  await click(page, '/MenuRoot/SettingsDialog/High');
  await page.waitForTimeout(800);
  await snap(page, 'settings-high', 'Settings after pressing HIGH');
  assert.deepEqual(await page.evaluate(() => window.precinct.renderer.quality()), { quality: 'high', antialias: true });
  await click(page, '/MenuRoot/SettingsDialog/Close');
  await click(page, PLAY);
  await closeAdvert(page);
  await waitWidget(page, '/MenuRoot/LevelSelection/LevelGrid/Level 12');
  await snap(page, 'levels', 'Level list: level 1 open, the others locked');
  await click(page, '/MenuRoot/LevelSelection/Back');
  await click(page, '/MenuRoot/MainScreen/Garage');
  for (let i = 0; i < VEHICLES; i++) {
    await waitWidget(page, `/MenuRoot/Garage/Stats${i}/Name`);
    await page.waitForTimeout(500);
    const name = await page.evaluate(
      (i) => window.precinct.loop.snapshot.widgets.find((w) => w.path === `/MenuRoot/Garage/Stats${i}/Name`).text,
      i,
    );
    await snap(page, `garage-${i}`, `Garage: ${name}`);
    if (i + 1 < VEHICLES) await click(page, '/MenuRoot/Garage/Right');
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('every level: its briefing and its first moments of play', { timeout: 600000 }, async () => {
  const context = await game.newContext(DESKTOP);
  for (let n = 1; n <= LEVELS; n++) {
    const page = await openLevel(context, n);
    await snap(page, `level${n}-briefing`, `Level ${n}: briefing`);
    await play(page);
    await snap(page, `level${n}-play`, `Level ${n}: play`);
    assert.deepEqual(page.errors, [], `level ${n}`);
    await page.close();
  }
  await context.close();
});

// The mini-games a player reaches soon after the start, played there by touch; each shot
// once its screen is up.
const OKS = [BRIEFING_OK, OBJECTIVE_OK];
const UI = (n) => `/Levels/Level${n}/Level${n}UI`;
const MINI_GAMES = [
  {
    level: 13,
    name: 'apples',
    caption: 'Level 13: catching the apples',
    screen: `${UI(13)}/ToyGame/Count`,
    settle: 4000,
  },
  {
    level: 11,
    name: 'quiz',
    caption: 'Level 11: the maths quiz',
    taps: [`${UI(11)}/GoInside`],
    screen: `${UI(11)}/QuizCanvas/QuizScreen/Title`,
    settle: 1500,
  },
];

test('the mini-games a level soon reaches, played by touch', { timeout: 600000 }, async () => {
  const context = await game.newContext({ ...PHONE, viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  for (const m of MINI_GAMES) {
    const page = await openGame(context, `${game.url}?dev&seed=7&level=${m.level}`);
    await playByTouch(page, {
      what: `the ${m.name} of level ${m.level}`,
      taps: [...OKS, ...(m.taps || [])],
      timeoutMs: 180000,
      done: (view) => view.widgets.some((p) => p.endsWith(m.screen)),
    });
    await page.waitForTimeout(m.settle);
    if (m.then) {
      await tap(page, m.then);
      await page.waitForTimeout(600);
    }
    await snap(page, `level${m.level}-${m.name}`, m.caption);
    assert.deepEqual(page.errors, [], m.name);
    await page.close();
  }
  await context.close();
});

// The figures of the busiest frame seen over a few seconds of a view.
async function busiest(page, seconds) {
  let most = { drawCalls: 0, triangles: 0 };
  for (let t = 0; t < seconds * 4; t++) {
    const f = await page.evaluate(() => window.precinct.stats());
    most = {
      drawCalls: Math.max(most.drawCalls, f.drawCalls),
      triangles: Math.max(most.triangles, f.triangles),
      fps: f.fps,
      engineMs: f.engineMs,
      drawMs: f.drawMs,
    };
    await page.waitForTimeout(250);
  }
  return most;
}

test(
  'the budget: draw calls and triangles in the busiest views, download size, first frame',
  { timeout: 300000 },
  async () => {
    const context = await game.newContext(DESKTOP);
    // The draw calls are what stats() says: every WebGL draw of a frame, in all its passes.
    await context.addInitScript(countWebGlDraws);
    const limits = { high: { drawCalls: 200, triangles: 400000 }, low: { drawCalls: 100, triangles: 200000 } };
    for (const quality of ['high', 'low']) {
      for (const n of [2, 8]) {
        const page = await openLevel(context, n, quality);
        // The city from above under the briefing, then the level's start.
        const briefing = await busiest(page, 2);
        await play(page);
        const playing = await busiest(page, 3);
        await snap(page, `budget-level${n}-${quality}`, `Level ${n} at ${quality} quality`);
        const most = {
          drawCalls: Math.max(briefing.drawCalls, playing.drawCalls),
          triangles: Math.max(briefing.triangles, playing.triangles),
        };
        console.log(
          `budget: level ${n} ${quality}: ${most.drawCalls} draw calls, ${most.triangles} triangles ` +
            `(${playing.fps.toFixed(0)} fps, engine ${playing.engineMs.toFixed(1)} ms, draw ${playing.drawMs.toFixed(1)} ms a frame)`,
        );
        const { frames } = await webGlDraws(page);
        assert.deepEqual(
          frames.filter((f) => f.said !== f.webgl),
          [],
          `level ${n} ${quality}: stats() and WebGL`,
        );
        assert.ok(most.drawCalls <= limits[quality].drawCalls, `level ${n} ${quality}: ${most.drawCalls} draw calls`);
        assert.ok(most.triangles <= limits[quality].triangles, `level ${n} ${quality}: ${most.triangles} triangles`);
        await page.close();
      }
    }
    // The best of three loads: other work on a shared machine only ever makes it slower.
    let firstFrame = Infinity;
    for (let k = 0; k < 3; k++) {
      const page = await openGame(context, game.url);
      firstFrame = Math.min(firstFrame, await page.evaluate(() => window.precinct.loop.firstFrameMs));
      await page.close();
    }
    console.log(`budget: first frame after ${firstFrame.toFixed(0)} ms`);
    assert.ok(firstFrame < 1500, `first frame after ${firstFrame} ms`);
    await context.close();

    // Everything the site serves, as a browser fetches it compressed.
    const site = fileURLToPath(new URL('../../build/web-site', import.meta.url));
    const files = (dir) =>
      readdirSync(dir).flatMap((f) => (statSync(`${dir}/${f}`).isDirectory() ? files(`${dir}/${f}`) : [`${dir}/${f}`]));
    const bytes = files(site)
      .filter((f) => !/\.(br|gz)$/.test(f))
      .reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
    console.log(`budget: the whole download is ${(bytes / 1024).toFixed(0)} KiB gzipped`);
    assert.ok(bytes < 1024 * 1024, `${bytes} bytes gzipped`);
  },
);
