// A phone plays the levels with driving legs (1, 2, 9, 10, 11, 12) to their results by touch
// alone, steering only by the drawn arrow and the route on the map, and about once a second
// checks the screen: every widget inside the safe area, no button over another, and no
// banner, notice, arrow or speedometer over a button.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, shot, snap, writeFigures, FADE, PHONE } from './browser.mjs';
import { playByTouch, RESULT } from './pilot.mjs';

const game = browserForTests();
const TAP = ['/Dialogs/BriefingDialog/OK', '/Dialogs/ObjectiveDialog/OK'];
const LEVELS = [1, 2, 9, 10, 11, 12];
const times = [];
// The mini-game screens for the contact sheet, shot once the pilot has been at each a moment
// and no fade is up: the step it names, the shot's name and caption.
const SCREENS = [
  ['holding the spray button', 'level2-hose', 'Level 2: the hose on the fire'],
  ['typing the vault code', 'level10-keypad', 'Level 10: the vault keypad and the notes'],
  ['holding the fingerprint pad', 'level10-fingerprint', 'Level 10: the fingerprint scanner'],
  ['running the eye scan', 'level10-eye', 'Level 10: the eye scanner'],
];
// The homework is answered within two seconds, too soon for a look a second apart to find its
// step settled: the sheet (which opens without a fade) is shot as the pilot begins answering.
const AT_STEPS = [['answering the homework', 'level12-homework', 'Level 12: the homework sheet']];
// The contact sheet's screens of a level, by the shot's name.
const screensOf = (level) => [...SCREENS, ...AT_STEPS].filter(([, name]) => name.startsWith(`level${level}-`));
// A route of this many points has turns: the map shows it along the roads.
const TURNING_ROUTE = 3;
const SETTLE_MS = 1000;

// What is wrong with the screen now, as sentences: rectangles in window pixels.
export function screenFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const layer = document.getElementById('ui').getBoundingClientRect();
    const safe = {
      left: Math.max(layer.left, 0),
      top: Math.max(layer.top, 0),
      right: Math.min(layer.right, innerWidth),
      bottom: Math.min(layer.bottom, innerHeight),
    };
    const overlap = (a, b) =>
      Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
      Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
    const outside = (r) =>
      r.left < safe.left - 1 || r.top < safe.top - 1 || r.right > safe.right + 1 || r.bottom > safe.bottom + 1;
    const s = window.precinct.loop.snapshot;
    const rectOf = new Map();
    for (const el of document.querySelectorAll('#ui .widget')) {
      if (el.style.display === 'none' || !el.dataset.path || rectOf.has(el.dataset.path)) continue;
      const r = el.getBoundingClientRect();
      if (r.width >= 1 && r.height >= 1) rectOf.set(el.dataset.path, r);
    }
    const texts = new Set(s.widgets.filter((w) => w.kind === 'text').map((w) => w.path));
    const within = (a, b) => a.startsWith(`${b}/`);
    const inside = (r, x, y) => x > r.left && x < r.right && y > r.top && y < r.bottom;
    const area = (r) => r.width * r.height;
    const safeArea = (safe.right - safe.left) * (safe.bottom - safe.top);
    // A pressable screen with a Label (a loading screen) is a screen, not a button.
    const button = (w) =>
      w.kind === 'joystick' ||
      (w.interactable && texts.has(`${w.path}/Label`) && area(rectOf.get(w.path)) < safeArea / 2);
    // What a finger presses (a button: the owner of a Label; a joystick) that nothing drawn
    // later and pressable (a dialog, a fade) covers.
    const controls = [];
    s.widgets.forEach((w, i) => {
      const r = rectOf.get(w.path);
      if (!r) return;
      if (outside(r)) faults.push(`${w.path} leaves the safe area`);
      if (!button(w)) return;
      const x = (r.left + r.right) / 2;
      const y = (r.top + r.bottom) / 2;
      const covered = s.widgets
        .slice(i + 1)
        .some(
          (o) =>
            o.interactable &&
            !within(o.path, w.path) &&
            !within(w.path, o.path) &&
            rectOf.get(o.path) &&
            inside(rectOf.get(o.path), x, y) &&
            !button(o),
        );
      if (!covered && !controls.some((c) => c.path === w.path)) controls.push({ path: w.path, r });
    });
    const nested = (a, b) => a.startsWith(`${b}/`) || b.startsWith(`${a}/`);
    for (let i = 0; i < controls.length; i++)
      for (let j = i + 1; j < controls.length; j++)
        if (!nested(controls[i].path, controls[j].path) && overlap(controls[i].r, controls[j].r))
          faults.push(`${controls[i].path} and ${controls[j].path} overlap`);
    // The page's own boxes: banners and notices, the arrow with its distance, the speedometer.
    const boxes = [
      ...document.querySelectorAll('#ui .placed'),
      ...document.querySelectorAll('#hud-extras .shown'),
    ].filter((e) => getComputedStyle(e).display !== 'none' && !e.classList.contains('minimap'));
    for (const el of boxes) {
      const name = el.className;
      const parts = el.classList.contains('goal-arrow') ? [...el.children] : [el];
      for (const part of parts) {
        const r = part.getBoundingClientRect();
        if (r.width < 1) continue;
        if (outside(r)) faults.push(`${name} leaves the safe area`);
        for (const c of controls) if (overlap(r, c.r)) faults.push(`${name} covers ${c.path}`);
      }
    }
    return faults;
  });
}

for (const level of LEVELS) {
  test(
    `a phone plays level ${level} to its result by touch, by the arrow and the route`,
    { timeout: 420000 },
    async (t) => {
      const context = await game.newContext(PHONE);
      // A level that failed would go on running and slow the next ones down.
      t.after(() => context.close());
      const page = await openGame(context, `${game.url}?dev&seed=3&level=${level}`);
      const faults = new Set();
      let routeShown = false;
      let turnsShot = false;
      const shotScreens = new Set();
      let step = { what: '', since: 0 };
      const started = Date.now();
      const seen = await playByTouch(page, {
        what: `level ${level}`,
        taps: TAP,
        level,
        timeoutMs: 360000,
        done: (view) => view.widgets.some((p) => p.endsWith(RESULT)),
        log: (line) => console.log(`${level} ${line}`),
        onStep: async (what) => {
          step = { what, since: Date.now() };
          const screen = AT_STEPS.find(([name]) => what.startsWith(name));
          if (screen && !shotScreens.has(screen[1])) {
            shotScreens.add(screen[1]);
            await snap(page, `phone-${screen[1]}`, `${screen[2]} (phone)`);
          }
        },
        check: async (view) => {
          for (const f of await screenFaults(page)) {
            if (!faults.has(f)) await shot(page, `phone-fault-level${level}`);
            faults.add(f);
          }
          const screen = SCREENS.find(([name]) => step.what.startsWith(name));
          const fading = view.widgets.some((p) => p.endsWith(FADE));
          if (screen && !shotScreens.has(screen[1]) && !fading && Date.now() - step.since > SETTLE_MS) {
            shotScreens.add(screen[1]);
            await snap(page, `phone-${screen[1]}`, `${screen[2]} (phone)`);
          }
          if (view.speed === null) return;
          const points = await page.evaluate(() => window.precinct.engine.route().points.length);
          routeShown ||= points >= 2;
          if (points >= TURNING_ROUTE && !turnsShot) {
            turnsShot = true;
            await snap(
              page,
              `phone-level${level}-route`,
              `Level ${level}: the route along the roads on the map (phone)`,
            );
          }
        },
      });
      const seconds = (Date.now() - started) / 1000;
      times.push(`level ${level}: ${seconds.toFixed(0)} s by touch (${seen.steps.length} steps)`);
      await shot(page, `phone-level${level}-result`);
      assert.deepEqual([...faults], [], 'nothing left the safe area or covered a control');
      const unshot = screensOf(level).filter(([, name]) => !shotScreens.has(name));
      assert.deepEqual(unshot, [], 'every mini-game screen was shot for the contact sheet');
      assert.ok(seen.arrowSeen, 'the arrow showed the way');
      assert.ok(routeShown, 'a route was planned while driving');
      assert.deepEqual(page.errors, []);
    },
  );
}

test('the touch play times', () => {
  writeFigures('touch-levels', times);
  console.log(times.join('\n'));
});
