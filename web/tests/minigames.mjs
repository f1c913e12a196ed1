// The mini-games a level ends with, played by touch from what their screens show: the hose held
// while the fire meter shows, the quiz answered from its equation, the vault code tried from the
// notes on the wall, the fingerprint pad held until it decides, the eye scan started, the vault
// walked into, and the homework answered from its questions. `play(view, hand)` does the next
// step of whichever screen is up and says whether one was.

const UI = (n) => `/Levels/Level${n}/Level${n}UI`;
const FIRE_METER = '/HUD/FireMeter';
const SPRAY = `${UI(2)}/Spray`;
const QUIZ = `${UI(11)}/QuizCanvas/QuizScreen`;
const VAULT = `${UI(10)}/VaultScreens`;
const KEYPAD = `${VAULT}/Keypad`;
const FINGERPRINT = `${VAULT}/FingerprintScanner/Panel`;
const EYE = `${VAULT}/EyeScanner`;
const VAULT_OPEN = `${VAULT}/VaultOpen`;
const HOMEWORK = `${UI(12)}/HomeworkSheet`;
// A finger on the pad that has not been let in by then has been turned away: it lifts and
// tries again.
const FINGER_PATIENCE_MS = 4000;
const TAP_GAP_MS = 450;
const ANSWER_AGAIN_MS = 3000;

export const SCREENS = {
  spray: SPRAY,
  quiz: QUIZ,
  keypad: KEYPAD,
  fingerprint: FINGERPRINT,
  eye: EYE,
  homework: HOMEWORK,
};

const KNOWN = { 'Capital of France?': 'Paris', 'Plural of mouse?': 'mice' };

export function answerTo(question) {
  const sum = /^\s*(-?\d+)\s*([+\-x*])\s*(-?\d+)/.exec(question);
  if (sum) {
    const [a, b] = [Number(sum[1]), Number(sum[3])];
    return String(sum[2] === '+' ? a + b : sum[2] === '-' ? a - b : a * b);
  }
  return KNOWN[question.trim()] ?? '';
}

const shows = (view, path) => view.widgets.some((p) => p === path || p.startsWith(`${path}/`));
const text = (view, path) => (view.texts[path] ?? '').trim();
// The vault's screens lie on top of each other: the one drawn last is the one to play.
const onTop = (view, screen) => {
  const up = [KEYPAD, FINGERPRINT, EYE, VAULT_OPEN].filter((s) => shows(view, s));
  return up.length > 0 && up[0] === screen;
};

export function createMiniGames(page, widgetBox, finger) {
  const state = {
    lastTap: 0,
    keypadTry: 0,
    wasRed: false,
    heldSince: 0,
    holding: '',
    answered: new Map(), // an answer's button and when it was last tapped
    quizSeen: '',
  };

  // Whether the tap was made: none is within the tap gap of the last, nor on a widget gone.
  async function tap(hand, path) {
    if (Date.now() - state.lastTap < TAP_GAP_MS) return false;
    const box = await widgetBox(page, path);
    if (!box) return false;
    state.lastTap = Date.now();
    await hand.tap(finger.tap, box.x, box.y);
    return true;
  }

  async function hold(hand, path) {
    if (state.holding === path) return;
    await letGo(hand);
    const box = await widgetBox(page, path);
    if (!box) return;
    await hand.press(finger.hold, box.x, box.y);
    state.holding = path;
    state.heldSince = Date.now();
  }

  async function letGo(hand) {
    if (!state.holding) return;
    await hand.lift(finger.hold);
    state.holding = '';
  }

  // The label of a button (a widget with a Label child) under `root`, by what it reads.
  const button = (view, root, label) => {
    const found = Object.entries(view.texts).find(
      ([p, t]) => p.startsWith(`${root}/`) && p.endsWith('/Label') && t.trim() === label,
    );
    return found ? found[0].slice(0, -'/Label'.length) : null;
  };

  const games = {
    async spray(view, hand) {
      if (!shows(view, FIRE_METER) || !shows(view, SPRAY)) return false;
      await hold(hand, SPRAY);
      return 'holding the spray button';
    },
    async quiz(view, hand) {
      const equation = text(view, `${QUIZ}/QuestionPanel/Equation`);
      if (!equation) return false;
      const seen = equation + text(view, `${QUIZ}/Right`) + text(view, `${QUIZ}/Wrong`);
      const option = button(view, QUIZ, answerTo(equation));
      if (seen !== state.quizSeen && option && (await tap(hand, option))) state.quizSeen = seen;
      return 'answering the quiz';
    },
    // The notes that end in a code, each typed and confirmed in turn; a box gone red is cleared.
    async keypad(view, hand) {
      if (!onTop(view, KEYPAD)) return false;
      const red = Boolean(view.colours[`${KEYPAD}/CodeBox`]?.red);
      // One wrong code, however many looks the box stays red for: the next note is tried.
      if (red && !state.wasRed) state.keypadTry += 1;
      state.wasRed = red;
      if (red) {
        const clear = button(view, KEYPAD, 'C');
        if (clear) await tap(hand, clear);
        return 'clearing the vault code';
      }
      const codes = [0, 1, 2].map((k) => /(\d+)\s*$/.exec(text(view, `${KEYPAD}/Hint${k}`))?.[1]).filter(Boolean);
      if (!codes.length) return 'reading the notes';
      const code = codes[state.keypadTry % codes.length];
      const typed = text(view, `${KEYPAD}/CodeBox/Entered`).length;
      const next = button(view, KEYPAD, typed < code.length ? code[typed] : 'OK');
      if (next) await tap(hand, next);
      return `typing the vault code ${code}`;
    },
    async fingerprint(view, hand) {
      if (!onTop(view, FINGERPRINT)) return false;
      if (state.holding === `${FINGERPRINT}/Pad` && Date.now() - state.heldSince > FINGER_PATIENCE_MS) {
        await letGo(hand);
        return 'lifting the finger to try again';
      }
      await hold(hand, `${FINGERPRINT}/Pad`);
      return 'holding the fingerprint pad';
    },
    async eye(view, hand) {
      if (!onTop(view, EYE)) return false;
      const scan = button(view, EYE, 'SCAN');
      if (scan) await tap(hand, scan);
      return 'running the eye scan';
    },
    async vaultOpen(view, hand) {
      if (!onTop(view, VAULT_OPEN)) return false;
      const walkIn = button(view, VAULT_OPEN, 'WALK IN');
      if (walkIn) await tap(hand, walkIn);
      return 'walking into the vault';
    },
    async homework(view, hand) {
      if (!shows(view, HOMEWORK)) return false;
      const ok = [`${HOMEWORK}/Ok`, `${HOMEWORK}/Finish`].find((p) => view.interactable.includes(p));
      if (ok) {
        await tap(hand, ok);
        return 'finishing the homework';
      }
      for (const [path, question] of Object.entries(view.texts)) {
        if (!path.startsWith(`${HOMEWORK}/Question`)) continue;
        const row = path.slice(`${HOMEWORK}/Question`.length);
        const answer = answerTo(question);
        for (const option of [`${HOMEWORK}/Right${row}`, `${HOMEWORK}/Wrong${row}`]) {
          // An answer the sheet has taken is locked; one still open is tapped again after a
          // while, as on a loaded machine a tap can land before the sheet takes it. Only a tap
          // made counts as tried: one dropped inside the tap gap is tried at the next look.
          const since = Date.now() - (state.answered.get(option) ?? -Infinity);
          const open = view.interactable.includes(option);
          if (text(view, `${option}/Label`) !== answer || !open || since < ANSWER_AGAIN_MS) continue;
          if (await tap(hand, option)) state.answered.set(option, Date.now());
          return 'answering the homework';
        }
      }
      return 'answering the homework'; // the answers tapped are being counted
    },
  };

  return {
    // The next step of the screen that is up: what was done, or false when none is up.
    async play(view, hand) {
      for (const game of Object.values(games)) {
        const done = await game(view, hand);
        if (done) return done;
      }
      await letGo(hand);
      return false;
    },
    letGo,
  };
}
