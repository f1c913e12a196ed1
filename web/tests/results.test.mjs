// Dialogs over the fade: a task's fade with its objective, then level 3's result after the
// arrest cutscene leaves the fade up under it; both are seen and take clicks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  browserForTests,
  openGame,
  state,
  waitWidget,
  waitScene,
  click,
  tap,
  shot,
  startLevel,
  closeAdvert,
  FADE,
  LEVEL,
  PHONE,
} from './browser.mjs';

const OBJECTIVE_OK = '/Dialogs/ObjectiveDialog/OK';
const RATE_US_NOT_NOW = '/Dialogs/RateUsDialog/NotNow';
const NEXT = '/Dialogs/LevelCompleteDialog/Next';
// Level 3's ramming volume: its arrest cutscene ends the level. The test runs it through the
// page's ?dev aid instead of ramming the getaway car to a stop.
const GETAWAY = '/Levels/Level3/GetawayCar/RamVolume';

const game = browserForTests();

// A sound of that clip plays at a volume above 0 in the page's snapshot (what the page plays).
function heard(page, clip) {
  return page.waitForFunction(
    (clip) => window.precinct.loop.snapshot.sounds.some((s) => s.clip === clip && s.volume > 0),
    clip,
    { timeout: 5000, polling: 50 },
  );
}

// Drawn after (above) the fade, which is drawn too.
async function aboveTheFade(page, suffix) {
  const widgets = (await state(page)).widgets;
  const fade = widgets.indexOf(FADE);
  const dialog = widgets.findIndex((p) => p.endsWith(suffix));
  assert.ok(fade >= 0, 'the fade is up');
  assert.ok(dialog > fade, `${suffix} is drawn above the fade`);
}

const SCREENS = [
  { name: 'desktop', options: { viewport: { width: 1280, height: 720 } }, press: click },
  { name: 'phone', options: PHONE, press: tap },
];

for (const { name, options, press } of SCREENS)
  test(
    `level 3 on a ${name}: the objective over a task fade and the result over the arrest fade are seen and pressed`,
    { timeout: 180000 },
    async () => {
      const context = await game.newContext(options);
      await context.addInitScript(() => localStorage.setItem('precinct:unlockLevel', 'i:3'));
      const page = await openGame(context, `${game.url}?dev`);
      await startLevel(page, press, 3);
      await press(page, '/Dialogs/BriefingDialog/OK');
      await waitWidget(page, '/Dialogs/BriefingDialog/OK', { gone: true });

      // A few steps south to the car: the task's fade comes up with the objective.
      await waitWidget(page, '/HUD/Controls/WalkingControls/JoystickHolder/Joystick', { timeout: 30000 });
      await page.keyboard.down('W');
      await waitWidget(page, OBJECTIVE_OK, { timeout: 30000 }).finally(() => page.keyboard.up('W'));
      await aboveTheFade(page, OBJECTIVE_OK);
      await shot(page, `${name}-level3-objective-over-fade`);
      await press(page, OBJECTIVE_OK);
      await waitWidget(page, OBJECTIVE_OK, { gone: true });

      // The arrest: fade, shot, fade, and the result 3 s later with the fade left up.
      assert.ok(await page.evaluate((path) => window.precinct.dev.call(path, 'catch_gangster', 'cutscene_6'), GETAWAY));
      await waitWidget(page, NEXT, { timeout: 60000 });
      await heard(page, 'jingle_complete');
      await waitWidget(page, RATE_US_NOT_NOW); // the first completion of level 3 asks for a rating
      await closeAdvert(page, press === tap ? 'tap' : 'click'); // the result's advert, a second after the dialog
      await aboveTheFade(page, NEXT);
      await aboveTheFade(page, RATE_US_NOT_NOW);
      await shot(page, `${name}-level3-result-over-fade`);

      await press(page, RATE_US_NOT_NOW);
      await waitWidget(page, RATE_US_NOT_NOW, { gone: true });
      await aboveTheFade(page, NEXT);
      await press(page, NEXT);
      await waitScene(page, 1);
      await waitWidget(page, LEVEL(4), { timeout: 20000 });
      await heard(page, 'music_menu');
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  );
