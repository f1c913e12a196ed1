// The touch pilot's homework play against a stand-in for level 12's sheet that takes taps as
// the game does: a right answer locks its row, and OK is offered at three. The pilot looks
// more often than its tap gap lets it tap, as on a quick screen; the clock is the test's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createMiniGames } from './minigames.mjs';

const SHEET = '/Levels/Level12/Level12UI/HomeworkSheet';
const OK = `${SHEET}/Ok`;
const ROWS = [
  ['7 + 8 = ?', '15', '13'],
  ['Capital of France?', 'Paris', 'Rome'],
  ['Plural of mouse?', 'mice', 'mouses'],
];
const LOOK_MS = 130;
const PATIENCE_MS = 10000;

// `missesFirstTaps`: the sheet lets each button's first tap go by, as a loaded page may.
function homeworkSheet({ missesFirstTaps }) {
  const open = new Set(ROWS.flatMap((_, q) => [`${SHEET}/Right${q}`, `${SHEET}/Wrong${q}`]));
  const missed = new Set();
  let right = 0;
  let finished = false;
  return {
    get finished() {
      return finished;
    },
    view() {
      const texts = {};
      ROWS.forEach(([question, yes, no], q) => {
        texts[`${SHEET}/Question${q}`] = question;
        texts[`${SHEET}/Right${q}/Label`] = yes;
        texts[`${SHEET}/Wrong${q}/Label`] = no;
      });
      const buttons = Object.keys(texts)
        .filter((p) => p.endsWith('/Label'))
        .map((p) => p.slice(0, -'/Label'.length));
      const ok = right === ROWS.length ? [OK] : [];
      return {
        widgets: [SHEET, ...Object.keys(texts), ...buttons, ...ok],
        texts,
        colours: {},
        interactable: [...open, ...ok],
      };
    },
    tap(path) {
      if (missesFirstTaps && !missed.has(path)) {
        missed.add(path);
        return;
      }
      const row = /\/Right(\d)$/.exec(path)?.[1];
      if (row !== undefined && open.has(path)) {
        open.delete(path);
        open.delete(`${SHEET}/Wrong${row}`);
        right += 1;
      }
      if (path === OK && right === ROWS.length) finished = true;
    },
  };
}

for (const missesFirstTaps of [false, true]) {
  test(`the pilot answers every homework question and finishes (first taps ${missesFirstTaps ? 'missed' : 'taken'})`, async (t) => {
    t.mock.timers.enable({ apis: ['Date'], now: 1e6 });
    const sheet = homeworkSheet({ missesFirstTaps });
    const finger = { tap: 3, hold: 4 };
    const widgetBox = async (page, path) => ({ x: path, y: 0 });
    const hand = { tap: async (id, path) => sheet.tap(path), press: async () => {}, lift: async () => {} };
    const games = createMiniGames(null, widgetBox, finger);
    for (let ms = 0; ms < PATIENCE_MS && !sheet.finished; ms += LOOK_MS) {
      await games.play(sheet.view(), hand);
      t.mock.timers.tick(LOOK_MS);
    }
    assert.ok(sheet.finished, `the homework finished within ${PATIENCE_MS} ms of looks`);
  });
}
