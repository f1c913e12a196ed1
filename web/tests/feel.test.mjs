// How the game feels to play: it keeps real time on a slow screen, it keeps quiet unless
// asked (?dev), and (further below) the handling, the HUD and the way to the goal.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, startLevel, click, waitWidget, shot } from './browser.mjs';

const BRIEFING_OK = '/Dialogs/BriefingDialog/OK';
const DESKTOP = { viewport: { width: 1280, height: 720 } };
const game = browserForTests();

// Drawing slowed to `fps` frames per second, as on a slow device: every animation frame
// comes that much later than it would.
const slowDrawing = (fps) => `(() => {
  const every = ${1000 / fps};
  let due = 0;
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    due = Math.max(due + every, now);
    return setTimeout(() => callback(performance.now()), due - now);
  };
})();`;

// Game seconds per real second over `ms` of play, from the page's own step counter.
async function gameSpeed(page, ms) {
  const read = () =>
    page.evaluate(() => ({
      steps: window.precinct.loop.steps,
      frames: window.precinct.loop.frames,
      at: performance.now(),
    }));
  const step = await page.evaluate(() => window.precinct.engine.fixedStep());
  const a = await read();
  await page.waitForTimeout(ms);
  const b = await read();
  const seconds = (b.at - a.at) / 1000;
  return { speed: ((b.steps - a.steps) * step) / seconds, fps: (b.frames - a.frames) / seconds };
}

test('the game keeps real time with the drawing slowed to 5 frames per second', { timeout: 120000 }, async () => {
  const context = await game.newContext(DESKTOP);
  await context.addInitScript(slowDrawing(5));
  const page = await openGame(context, game.url);
  await startLevel(page, click, 1);
  await click(page, BRIEFING_OK);
  await waitWidget(page, BRIEFING_OK, { gone: true });
  const measured = await gameSpeed(page, 6000);
  const reported = await page.evaluate(() => window.precinct.stats());
  console.log(
    `figures: drawing slowed to 5 fps: ${measured.fps.toFixed(2)} fps drawn, game speed ` +
      `${measured.speed.toFixed(3)}; stats() ${JSON.stringify(reported)}`,
  );
  assert.ok(measured.fps < 5.5, `drawing ran at ${measured.fps} fps`);
  assert.ok(measured.speed >= 0.98, `game speed ${measured.speed}`);
  for (const key of ['fps', 'drawCalls', 'triangles', 'engineMs', 'drawMs', 'gameSpeed'])
    assert.equal(typeof reported[key], 'number', `stats().${key}`);
  assert.ok(reported.gameSpeed >= 0.95, `stats() says game speed ${reported.gameSpeed}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a player sees no debug aids and the console stays quiet; ?dev shows them', { timeout: 120000 }, async () => {
  const context = await game.newContext(DESKTOP);
  const page = await openGame(context, game.url);
  const lines = [];
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  await startLevel(page, click, 1);
  await click(page, BRIEFING_OK);
  await page.waitForTimeout(2000);
  assert.equal(await page.locator('#save-run').count(), 0, 'no "save this run" for players');
  assert.equal(await page.locator('#dev-stats').count(), 0, 'no figures for players');
  assert.deepEqual(lines, [], 'nothing in the console');
  await context.close();

  const devContext = await game.newContext(DESKTOP);
  const dev = await openGame(devContext, `${game.url}?dev`);
  const devLines = [];
  dev.on('console', (message) => devLines.push(message.text()));
  await startLevel(dev, click, 1);
  await dev.locator('#save-run').waitFor({ timeout: 5000 });
  await dev.locator('#dev-stats').waitFor({ timeout: 5000 });
  await shot(dev, 'dev-mode');
  assert.ok(
    devLines.some((l) => l.includes('loadNexrLevel')),
    'the game log shows in ?dev',
  );
  await devContext.close();
});

// Level 11 starts in the police car on road z = -52, facing west toward the city's edge.
test(
  'a car let go at 70 km/h stops within 4 s, and full throttle does not leave the city',
  { timeout: 120000 },
  async () => {
    const context = await game.newContext(DESKTOP);
    await context.addInitScript(() => localStorage.setItem('precinct:unlockLevel', 'i:13'));
    const page = await openGame(context, game.url);
    await startLevel(page, click, 11);
    await click(page, BRIEFING_OK);
    await waitWidget(page, '/HUD/Controls/DrivingControls/Throttle', { timeout: 30000 });
    const car = () =>
      page.evaluate(() => {
        const s = window.precinct.loop.snapshot;
        return {
          time: s.time,
          speed: s.focus?.speedKmh ?? 0,
          x: s.focus?.position[0] ?? 0,
          shown: document.querySelector('#hud-extras .speedometer.shown b')?.textContent,
        };
      });
    const sound = () =>
      page.evaluate(() => ({ ...window.precinct.audio.playing(), level: window.precinct.audio.level() }));
    const atSpeed = (kmh) =>
      page.waitForFunction((kmh) => window.precinct.loop.snapshot.focus?.speedKmh >= kmh, kmh, {
        timeout: 20000,
        polling: 20,
      });
    await page.keyboard.down('KeyW');
    await atSpeed(25);
    await page.waitForTimeout(300); // the hum glides to its pitch
    const slow = await sound();
    await atSpeed(70);
    await page.keyboard.up('KeyW');
    const fast = await sound();
    const released = await car();
    let now = released;
    while (now.speed > 0 && now.time - released.time < 10) {
      await page.waitForTimeout(50);
      now = await car();
    }
    const stopped = now.time - released.time;
    console.log(
      `figures: let go at ${released.speed.toFixed(1)} km/h, the car stood after ${stopped.toFixed(2)} s ` +
        `of game time; the speedometer showed ${released.shown} then ${now.shown}`,
    );
    assert.equal(now.speed, 0);
    assert.ok(stopped <= 4, `stopped after ${stopped} s`);
    assert.equal(now.shown, '0');
    console.log(
      `figures: the engine hums at ${slow.engine?.pitch.toFixed(0)} Hz near 25 km/h and ` +
        `${fast.engine?.pitch.toFixed(0)} Hz near 70 km/h; mix level ${slow.level.toFixed(3)} / ${fast.level.toFixed(3)} RMS`,
    );
    assert.ok(fast.engine.pitch > slow.engine.pitch + 40, 'the pitch follows the speed');
    assert.ok(slow.level > 0.005 && fast.level > 0.005, 'the engine is audible');

    await page.keyboard.down('KeyW');
    await page.waitForTimeout(9000);
    const edge = await car();
    await page.keyboard.up('KeyW');
    await shot(page, 'city-edge');
    const crashes = await page.evaluate(() => window.precinct.effects.hits().filter((h) => h.kind === 'crash'));
    console.log(
      `figures: running into the city's edge: ${crashes.length} crash(es), strength ${crashes[0]?.strength.toFixed(2)}`,
    );
    assert.ok(crashes.length >= 1, 'the wall hit was felt: a thud, a shake and sparks');
    console.log(`figures: full throttle west for 9 s: the car at x = ${edge.x.toFixed(1)}, the edge at x = -124`);
    assert.ok(edge.x > -124, `the car left the city: x = ${edge.x}`);
    assert.ok(edge.x < -100, `the car did not reach the edge: x = ${edge.x}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);

test(
  "a looping sound plays on through its loop: level 8's music is one voice, not started again each time round",
  { timeout: 120000 },
  async () => {
    const context = await game.newContext(DESKTOP);
    // The music is the one triangle wave the page plays: its starts, counted.
    await context.addInitScript(() => {
      const start = OscillatorNode.prototype.start;
      window.triangles = 0;
      OscillatorNode.prototype.start = function (...when) {
        if (this.type === 'triangle') window.triangles += 1;
        return start.apply(this, when);
      };
    });
    const page = await openGame(context, `${game.url}?dev&seed=7&level=8&quality=low`);
    await waitWidget(page, BRIEFING_OK, { timeout: 20000 });
    await click(page, BRIEFING_OK);
    await page.waitForFunction(() => window.triangles > 0, null, { timeout: 10000 });
    const looping = await page.evaluate(
      () => window.precinct.loop.snapshot.sounds.find((s) => s.clip === 'music_gameplay')?.loop,
    );
    assert.equal(looping, true, 'the music is a looping sound');
    // Over three times round the engine's 2 s stand-in clip.
    await page.waitForTimeout(6500);
    assert.equal(await page.evaluate(() => window.triangles), 1);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);

test(
  'the dispatcher speaks: the briefing of level 1 plays the spoken call, loud enough to hear',
  { timeout: 120000 },
  async () => {
    const context = await game.newContext(DESKTOP);
    const page = await openGame(context, game.url);
    await startLevel(page, click, 1);
    await click(page, BRIEFING_OK);
    await page.waitForFunction(() => window.precinct.audio.playing().clips.includes('dispatch_call'), null, {
      timeout: 10000,
    });
    let loudest = 0;
    let spoken = 0;
    for (let i = 0; i < 30; i++) {
      const now = await page.evaluate(() => ({
        level: window.precinct.audio.level(),
        spoken: window.precinct.audio.playing().spoken,
      }));
      loudest = Math.max(loudest, now.level);
      spoken = Math.max(spoken, now.spoken);
      await page.waitForTimeout(100);
    }
    console.log(
      `figures: the dispatch call speaks (${spoken} spoken line), loudest ${loudest.toFixed(3)} RMS of the mix`,
    );
    assert.ok(spoken >= 1, 'the spoken line played');
    assert.ok(loudest > 0.01, `heard at ${loudest}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);
