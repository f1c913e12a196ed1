// The game in a real browser: Debian's Chromium, driven by real clicks and touches.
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
  closeAdvert,
  closeAdvertIfShown,
  toMenu,
  startLevel,
  PLAY,
  LEVEL,
  PHONE,
} from './browser.mjs';

const BRIEFING_OK = '/Dialogs/BriefingDialog/OK';
const PAUSE = '/HUD/TopBar/Pause';
const PAUSE_DIALOG = '/Dialogs/PauseDialog';

const game = browserForTests();

test(
  'the page boots to the menu: its first frame within 3 s, the menu within 3 s when the film is tapped',
  { timeout: 60000 },
  async () => {
    const context = await game.newContext({ viewport: { width: 1280, height: 720 } });
    const started = Date.now();
    const page = await openGame(context, game.url);
    const firstFrame = await page.evaluate(() => window.precinct.loop.firstFrameMs);
    // The splash film plays full screen before the menu, or its title card stands in for it.
    const film = await page
      .waitForFunction(
        () => {
          const el = document.querySelector('.overlay.video');
          if (!el) return null;
          if (el.classList.contains('no-film')) return 'title card';
          // Past its fade from black, so the shot shows the title; held still while shot.
          const video = el.querySelector('video');
          if (video.currentTime < 1) return null;
          video.pause();
          return 'film';
        },
        null,
        { timeout: 10000 },
      )
      .then((h) => h.jsonValue());
    await shot(page, 'splash');
    await page.evaluate(() => document.querySelector('.overlay.video video')?.play());
    await waitScene(page, 1, 15000);
    const menuAt = Date.now() - started;
    await toMenu(page);
    console.log(`splash: ${film}; menu scene after ${menuAt} ms`);
    console.log(`first frame after ${firstFrame.toFixed(0)} ms; menu usable after ${Date.now() - started} ms`);
    assert.ok(firstFrame < 3000, `first frame after ${firstFrame} ms`);
    await shot(page, 'menu');
    assert.deepEqual(page.errors, []);
    await context.close();

    // A player who taps the film is in the menu within 3 s of opening the page (counted by
    // the page's own clock, from navigation).
    const hurried = await game.newContext({ viewport: { width: 1280, height: 720 } });
    const second = await openGame(hurried, game.url);
    await second.waitForSelector('.overlay.video', { timeout: 5000 });
    await second.mouse.click(640, 360);
    const skipped = await second
      .waitForFunction(() => window.precinct.loop.snapshot.scene === 1 && performance.now(), null, {
        timeout: 5000,
        polling: 50,
      })
      .then((h) => h.jsonValue());
    console.log(`film tapped: menu scene ${skipped.toFixed(0)} ms after navigation`);
    assert.ok(skipped < 3000, `the menu came ${skipped} ms after navigation`);
    assert.deepEqual(second.errors, []);
    await hurried.close();
  },
);

test(
  'a level starts from the level list; briefing, HUD and pause work by clicks; progress survives a reload',
  { timeout: 120000 },
  async () => {
    const context = await game.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await openGame(context, game.url);
    await startLevel(page, click, 1);

    await click(page, BRIEFING_OK);
    await waitWidget(page, BRIEFING_OK, { gone: true });
    await page.waitForTimeout(1500);
    await shot(page, 'driving');

    await click(page, PAUSE);
    await waitWidget(page, `${PAUSE_DIALOG}/Resume`);
    await closeAdvert(page); // the game shows one with its pause dialog
    assert.ok((await state(page)).timeScale < 0.01, 'the game is frozen under the pause dialog');
    await shot(page, 'pause-dialog');
    await click(page, `${PAUSE_DIALOG}/Resume`);
    await waitWidget(page, `${PAUSE_DIALOG}/Resume`, { gone: true });

    // Switching to another tab pauses the level as the back key does; switching again while it
    // is paused presses nothing (a frozen game's time scale is not 0: the snapshot says paused).
    const hidePage = () =>
      page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
      });
    const backPresses = () =>
      page.evaluate(() => window.precinct.engine.recording().split('key down Escape').length - 1);
    await hidePage();
    await waitWidget(page, `${PAUSE_DIALOG}/Resume`);
    await closeAdvertIfShown(page);
    assert.equal(await page.evaluate(() => window.precinct.loop.snapshot.paused), true);
    const presses = await backPresses();
    assert.ok(presses >= 1, 'the first hiding pressed back');
    await hidePage();
    assert.equal(await backPresses(), presses, 'hiding a paused game presses back no more');
    await click(page, `${PAUSE_DIALOG}/Resume`);
    await waitWidget(page, `${PAUSE_DIALOG}/Resume`, { gone: true });

    // Written by the game through the localStorage store...
    assert.equal(await page.evaluate(() => localStorage.getItem('precinct:Selected_level')), 'i:1');
    // ...and read back after a reload: a second level opened earlier shows unlocked.
    await page.evaluate(() => localStorage.setItem('precinct:unlockLevel', 'i:2'));
    await page.reload({ timeout: 15000 });
    await page.waitForFunction(() => window.precinct?.loop.firstFrameMs != null, null, { timeout: 15000 });
    await toMenu(page);
    // Back from a level the menu may open on the level list by itself.
    if (!(await state(page)).widgets.some((p) => p.endsWith(LEVEL(2)))) {
      await click(page, PLAY);
      await closeAdvert(page);
    }
    await waitWidget(page, LEVEL(2)).catch(async (error) => {
      await shot(page, 'reload-failure');
      console.log(JSON.stringify((await state(page)).widgets.slice(0, 12)));
      throw error;
    });
    const widgets = (await state(page)).widgets;
    assert.ok(!widgets.some((p) => p.endsWith(`${LEVEL(2)}/Lock`)), 'level 2 is unlocked after the reload');
    assert.ok(
      widgets.some((p) => p.endsWith(`${LEVEL(3)}/Lock`)),
      'level 3 stays locked',
    );
    const recording = await page.evaluate(() => window.precinct.engine.recording());
    assert.match(recording, /set Selected_level int 1/);
    assert.deepEqual(page.errors, []);
    await context.close();
  },
);

test('a phone-sized touch screen starts level 1 and takes the briefing by touch', { timeout: 120000 }, async () => {
  const context = await game.newContext(PHONE);
  const page = await openGame(context, game.url);
  await startLevel(page, tap, 1);
  await tap(page, BRIEFING_OK);
  await waitWidget(page, BRIEFING_OK, { gone: true });
  await page.waitForTimeout(1000);
  await shot(page, 'phone-gameplay');
  assert.deepEqual(page.errors, []);
  await context.close();
});
