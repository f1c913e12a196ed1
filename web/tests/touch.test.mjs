// A phone in Chromium: level 1 played to its result by touch alone, several fingers at
// once, and the run saved by the page replayed headless by the native game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  browserForTests,
  openGame,
  startLevel,
  PHONE,
  waitWidget,
  tap,
  shot,
  fingers,
  widgetBox,
  artifacts,
  counters,
  rates,
  writeFigures,
} from './browser.mjs';
import { playLevelOneByTouch, look, OBJECTIVE_TEXT } from './pilot.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const JOYSTICK = '/HUD/Controls/WalkingControls/JoystickHolder/Joystick';
const PAUSE = '/HUD/TopBar/Pause';
const WALKER = '/Player/CivilClothes';

const game = browserForTests();

function nativeGame() {
  const binary = process.env.PRECINCT_BIN || `${repo}build/release/precinct`;
  assert.ok(existsSync(binary), `no native game at ${binary} (tools/web-test.sh builds it)`);
  return resolve(binary);
}

// Runs the page's saved run natively, in a fresh folder, as its header says.
function replayNatively(recording, queries) {
  const dir = mkdtempSync(join(tmpdir(), 'precinct-replay-'));
  const script = join(dir, 'run.txt');
  writeFileSync(script, `${recording}${queries.join('\n')}\n`);
  const commands = recording
    .split('\n')
    .filter((l) => l.startsWith('# precinct '))
    .map((l) => l.slice(2));
  assert.ok(commands.at(-1)?.startsWith('precinct play '), 'the saved run says how to replay it');
  let out = '';
  for (const command of commands) {
    out = execFileSync('sh', ['-c', command.replace(/^precinct /, '"$PRECINCT" ').replace('THIS_FILE', '"$SCRIPT"')], {
      cwd: dir,
      env: { ...process.env, PRECINCT: nativeGame(), SCRIPT: script },
      maxBuffer: 64 << 20,
    }).toString();
  }
  return out;
}

// The figures for the notes: how the page ran while driving on the phone-sized screen.
function driveFigures(driving) {
  writeFigures('driving', [
    `first frame after ${driving.firstFrameMs.toFixed(0)} ms`,
    `driving (phone screen, 844x390 at 2x): ${driving.fps.toFixed(1)} fps, ` +
      `${driving.stepsPerSecond.toFixed(0)} engine steps/s, ${driving.engineMsPerFrame.toFixed(1)} ms engine per frame ` +
      `over ${driving.seconds.toFixed(0)} s`,
  ]);
}

// "12.350 741 print position /PoliceCar/Body: [1,2,3]" -> { frame, value }
function printed(log, subject) {
  const line = log
    .split('\n')
    .filter((l) => l.includes(` print ${subject}: `))
    .at(-1);
  assert.ok(line, `the replay printed ${subject}`);
  return { frame: Number(line.split(' ')[1]), value: line.slice(line.indexOf(': ') + 2) };
}

test(
  'a phone plays level 1 to its result by touch alone, and its saved run replays natively',
  { timeout: 300000 },
  async () => {
    const context = await game.newContext(PHONE);
    const page = await openGame(context, game.url);
    await startLevel(page, tap, 1, 'phone-menu');
    // Frame rates while driving: from the first drive to the first thing after driving.
    const driving = {};
    const seen = await playLevelOneByTouch(page, {
      log: (line) => console.log(line),
      onStep: async (what) => {
        if (what.startsWith('driving') && !driving.from) {
          driving.from = await counters(page);
          // The way shows while driving: the map in its corner, the speed and the arrow.
          await page.waitForSelector('#hud-extras .minimap.shown', { timeout: 10000 });
          driving.shown = await page.evaluate(() =>
            ['minimap', 'speedometer', 'goal-arrow'].filter((name) =>
              document.querySelector(`#hud-extras .${name}.shown`),
            ),
          );
          await shot(page, 'phone-driving');
        } else if (!what.startsWith('driving') && driving.from && !driving.to && what !== 'watching') {
          driving.to = await counters(page);
        }
      },
    });
    driving.to ??= await counters(page);
    driveFigures({ ...rates(driving.from, driving.to), firstFrameMs: driving.to.firstFrameMs });
    await shot(page, 'phone-result');
    assert.ok(seen.fingersAtOnce >= 2, 'a pedal and the wheel were held at once');
    assert.ok(seen.arrowSeen, 'the way was found by the goal arrow');
    assert.deepEqual(driving.shown, ['minimap', 'speedometer', 'goal-arrow']);
    assert.ok(
      seen.steps.some((s) => s.includes('Radio')),
      'the radio was answered',
    );

    // The run as the page saves it, and what the page shows at that very frame.
    const end = await page.evaluate(() => {
      const s = window.precinct.loop.snapshot;
      const at = (path) => {
        const m = s.meshes.find((m) => m.path === path);
        return [m.matrix[12], m.matrix[13], -m.matrix[14]];
      };
      return {
        recording: window.precinct.engine.recording(),
        frame: s.frame,
        car: at('/PoliceCar/Body'),
        resultShown: s.widgets.some((w) => w.path === '/Dialogs/LevelCompleteDialog'),
      };
    });
    assert.ok(end.resultShown);
    writeFileSync(`${artifacts}/phone-level1-run.txt`, end.recording);
    const seconds = /--seconds (\S+)/.exec(end.recording)[1];
    const log = replayNatively(end.recording, [
      `AT ${seconds} print position /PoliceCar/Body`,
      `AT ${seconds} print active /Dialogs/LevelCompleteDialog`,
      `AT ${seconds} print text ${OBJECTIVE_TEXT}`,
    ]);
    const native = {
      car: printed(log, 'position /PoliceCar/Body'),
      result: printed(log, 'active /Dialogs/LevelCompleteDialog').value,
      objective: JSON.parse(printed(log, `text ${OBJECTIVE_TEXT}`).value),
    };
    const gap = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    const carGap = gap(JSON.parse(native.car.value), end.car);
    console.log(
      `browser and native replay: frame ${end.frame} / ${native.car.frame}; the car ${carGap.toExponential(2)} m ` +
        `apart; result shown ${native.result}; objective "${native.objective}"`,
    );
    assert.equal(native.car.frame, end.frame, 'the replay ends on the same frame');
    assert.equal(native.result, 'true', 'the replay ends on the result too');
    assert.equal(native.objective, seen.objective, 'the same last objective');
    assert.ok(carGap < 0.05, `the car ends ${carGap} m from where the browser left it`);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);

test('two fingers at once: the joystick held while a HUD button is tapped', { timeout: 120000 }, async () => {
  const context = await game.newContext(PHONE);
  const page = await openGame(context, game.url);
  await startLevel(page, tap, 1);
  await tap(page, '/Dialogs/BriefingDialog/OK');
  await waitWidget(page, JOYSTICK, { timeout: 20000 });
  const hand = await fingers(page);
  const stick = await widgetBox(page, JOYSTICK);
  const before = (await look(page)).found[WALKER];
  await hand.press(0, stick.x, stick.y);
  await hand.move(0, stick.x + 60 * stick.scale, stick.y);
  await page.waitForFunction(
    ({ from, walker }) => {
      const m = window.precinct.loop.snapshot.meshes.find((m) => m.path === walker);
      return Math.hypot(m.matrix[12] - from.x, -m.matrix[14] - from.z) > 1;
    },
    { from: before, walker: WALKER },
    { timeout: 15000, polling: 50 },
  );
  // The stick shows held: its knob is off centre while the finger stays down.
  const knob = await page.evaluate(
    (j) => window.precinct.loop.snapshot.widgets.find((w) => w.path === j && w.kind === 'joystick').stick,
    JOYSTICK,
  );
  assert.ok(knob[0] > 0.5, `the stick reads ${knob}`);

  const pause = await widgetBox(page, PAUSE);
  await hand.tap(1, pause.x, pause.y);
  await waitWidget(page, '/Dialogs/PauseDialog/Resume');
  assert.ok(hand.isDown(0), 'the first finger is still on the stick');
  await hand.lift(0);
  assert.deepEqual(page.errors, []);
  await context.close();
});
