// Plays a level on a touch screen as a person would: finds the way by the goal arrow the page
// draws alone (its direction, along the route to the next turn, and the metres left under it),
// reads the speedometer and which buttons show, and answers with fingers only: the joystick
// dragged, dialog, HUD and the level's own buttons tapped, the driving buttons held, BRAKE held
// at a standstill to back out of a wall. Several fingers are down at once, as on a phone.
import { fingers as touchScreen, widgetBox } from './browser.mjs';
import { createMiniGames } from './minigames.mjs';

const WALKER = '/Player/CivilClothes';
// Buttons to press whenever they show: the briefing's and objectives' OK, ANSWER RADIO.
const RADIO = '/Levels/Level1/Level1UI/Radio';
const TAP = ['/Dialogs/BriefingDialog/OK', '/Dialogs/ObjectiveDialog/OK', RADIO];
const JOYSTICK = '/HUD/Controls/WalkingControls/JoystickHolder/Joystick';
const DRIVING = '/HUD/Controls/DrivingControls';
const PARKING_RING = '/HUD/ParkingRing';
export const RESULT = '/Dialogs/LevelCompleteDialog/Next';
const FAILED = '/Dialogs/LevelFailDialog';
export const OBJECTIVE_TEXT = '/Dialogs/ObjectiveDialog/Body/Text';

const finger = { stick: 0, pedal: 1, steer: 2, tap: 3, hold: 4 };
// Seconds of game time: a car that stands or crawls this long with GO held is stuck against
// something and backs out for the next; a goal that has got this much farther away over the
// last is driving off, and is chased.
const STUCK_SECONDS = 1.5;
const BACKING_SECONDS = 1.6;
const CHASE_SECONDS = 2;
const CHASE_METRES = 1;
const CHASE_KMH = 25;
const CRAWL_KMH = 3;
const NEW_GOAL_METRES = 20;
// How a driver's hands feel the car: about how fast a held button turns it (radians a second)
// and GO adds speed (km/h a second). At a few frames a second one look's press turns it by a
// good part of this, so the pilot presses only for errors larger than half of that.
const TURN_RATE = 1.3;
const SPEED_UP_KMH = 25;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a player sees, read from the page's last snapshot. Positions and directions are the
// engine's (left-handed, +Z forward); the page's matrices are mirrored in Z.
export function look(page, names = [WALKER]) {
  return page.evaluate(
    ({ names }) => {
      const s = window.precinct.loop.snapshot;
      const meshes = new Map(s.meshes.map((m) => [m.path, m]));
      const at = (path) => {
        const m = meshes.get(path);
        return m ? { x: m.matrix[12], y: m.matrix[13], z: -m.matrix[14], fx: -m.matrix[8], fz: m.matrix[10] } : null;
      };
      const found = {};
      for (const name of names) found[name] = at(name);
      const texts = Object.fromEntries(s.widgets.filter((w) => w.text !== undefined).map((w) => [w.path, w.text]));
      // The house advert's close button, when the game shows one.
      const close = document.querySelector('.overlay.advert .close')?.getBoundingClientRect();
      const advert = close ? { x: close.left + close.width / 2, y: close.top + close.height / 2 } : null;
      // The goal arrow as drawn: its needle's turn (0 straight ahead, clockwise) and distance.
      const arrow = document.querySelector('#hud-extras .goal-arrow.shown');
      const turn = arrow && /rotate\((-?[\d.]+)deg\)/.exec(arrow.querySelector('svg').style.transform);
      const goal = turn
        ? {
            bearing: (Number(turn[1]) * Math.PI) / 180,
            distance: parseFloat(arrow.querySelector('.distance').textContent),
          }
        : null;
      const speedometer = document.querySelector('#hud-extras .speedometer.shown');
      const speed = speedometer ? Number(speedometer.querySelector('b').textContent) : null;
      // The red R before the speed: the car is going backwards.
      const reversing = Boolean(speedometer?.classList.contains('reversing'));
      const colours = {};
      const interactable = [];
      for (const w of s.widgets) {
        if (w.path.endsWith('/CodeBox')) colours[w.path] = { red: w.colour[0] > 0.9 && w.colour[1] < 0.1 };
        if (w.interactable) interactable.push(w.path);
      }
      return {
        frame: s.frame,
        time: s.time,
        found,
        widgets: s.widgets.map((w) => w.path),
        texts,
        advert,
        goal,
        speed,
        reversing,
        colours,
        interactable,
        view: Array.from(s.camera.rotation),
      };
    },
    { names },
  );
}

const shows = (view, suffix) => view.widgets.some((p) => p.endsWith(suffix));

// `onStep(what)` hears of each change of what the pilot does, before it does it.
export function playLevelOneByTouch(page, { timeoutMs = 150000, log = () => {}, onStep = async () => {} } = {}) {
  return playByTouch(page, { what: 'level 1', taps: TAP, done: (view) => shows(view, RESULT), timeoutMs, log, onStep });
}

// The way from the walker to a point of the ground (engine frame, [x, z]) as the goal arrow
// would show it: bearing clockwise from the view's heading, and distance.
function wayTo(view, [x, z]) {
  const from = view.found[WALKER];
  if (!from) return null;
  const [qx, qy, qz, qw] = view.view;
  // The view's forward on the ground in the engine's frame (the page's rotation, Z mirrored).
  const fx = -2 * (qx * qz + qw * qy);
  const fz = 1 - 2 * (qx * qx + qy * qy);
  const dx = x - from.x;
  const dz = z - from.z;
  return { bearing: Math.atan2(dx * fz - dz * fx, dx * fx + dz * fz), distance: Math.hypot(dx, dz) };
}

// The buttons a level offers on its own layer (an action zone's, the radio, the way into a
// building), by path, whichever show.
function levelButtons(view, level) {
  if (!level) return [];
  const ui = `/Levels/Level${level}/Level${level}UI/`;
  return view.widgets.filter(
    (p) =>
      p.startsWith(ui) &&
      !p.slice(ui.length).includes('/') &&
      view.texts[`${p}/Label`] !== undefined &&
      view.interactable.includes(p),
  );
}

// Plays toward a goal by touch: taps the given buttons (and, given its `level`, the level's own
// buttons) whenever they show, plays the mini-game screen that is up, and otherwise walks or
// drives where the drawn goal arrow points, until `done(view)`. A `route` (points of the
// ground, engine frame) is walked first, point by point, where the arrow shows another goal.
// `check(view)`, when given, looks at the screen about once a second.
export async function playByTouch(
  page,
  {
    what,
    taps,
    done,
    timeoutMs = 150000,
    log = () => {},
    onStep = async () => {},
    route = [],
    level = 0,
    check = null,
  },
) {
  const ahead = [...route];
  const hand = await touchScreen(page);
  const games = createMiniGames(page, widgetBox, finger);
  const seen = { objective: null, fingersAtOnce: 0, steps: [], reversed: false };
  let checkedAt = 0;
  let stuckSince = null;
  let backingUntil = -1;
  let chasing = false;
  const distances = []; // [game time, metres to go] of the last seconds
  let last = null;
  let doing = '';
  let steerSide = 0;
  let pedal = '';
  const note = async (what) => {
    if (what === doing) return;
    doing = what;
    seen.steps.push(what);
    log(`pilot: ${what}`);
    await onStep(what);
  };

  async function pressPedal(name) {
    if (pedal === name) return;
    await hand.lift(finger.pedal);
    pedal = name;
    if (!name) return;
    const box = await widgetBox(page, `${DRIVING}/${name}`);
    if (box) await hand.press(finger.pedal, box.x, box.y);
  }

  async function steer(side) {
    if (side === steerSide) return;
    await hand.lift(finger.steer);
    steerSide = side;
    if (!side) return;
    const box = await widgetBox(page, `${DRIVING}/${side < 0 ? 'SteerLeft' : 'SteerRight'}`);
    if (box) await hand.press(finger.steer, box.x, box.y);
  }

  async function letGo() {
    await hand.lift(finger.stick);
    await pressPedal('');
    await steer(0);
  }

  async function tapWidget(suffix) {
    const box = await widgetBox(page, suffix);
    if (!box) return;
    await hand.tap(finger.tap, box.x, box.y);
  }

  // The thumb pushes the stick the way the arrow points: up is ahead of the view.
  async function walk(goal) {
    const box = await widgetBox(page, JOYSTICK);
    if (!box) return letGo();
    // The stick's reach is 80 reference pixels; the finger goes most of the way.
    const reach = 70 * box.scale;
    await hand.press(finger.stick, box.x, box.y);
    await hand.move(finger.stick, box.x + Math.sin(goal.bearing) * reach, box.y - Math.cos(goal.bearing) * reach);
  }

  // Steers toward the arrow and keeps to a speed by the speedometer, slower into a turn; stops
  // in a parking ring. Standing with GO held, it backs out: BRAKE held at a standstill reverses,
  // the wheel turned the other way.
  async function drive(view, goal) {
    await hand.lift(finger.stick);
    const speed = view.speed ?? 0;
    const now = view.time;
    if (view.reversing) seen.reversed = true;
    if (now < backingUntil) {
      await steer(-Math.sign(goal.bearing) || 1);
      return pressPedal('Brake');
    }
    distances.push([now, goal.distance]);
    while (distances.length > 1 && distances[0][0] < now - CHASE_SECONDS) distances.shift();
    if (speed > 5 && goal.distance > distances[0][1] + CHASE_METRES) chasing = true;
    // A goal that jumps far off is another goal: not the one being chased.
    if (last?.goal && Math.abs(goal.distance - last.goal.distance) > NEW_GOAL_METRES) chasing = false;
    const parking = shows(view, PARKING_RING);
    // A slow screen shows the car less often: it is driven slower, so each look turns it less.
    const seconds = last ? Math.max(view.time - last.time, 1 / 60) : 1 / 60;
    const cap = Math.max(10, Math.min(24, 2.4 / seconds));
    let wanted = Math.min(cap, 4 + 1.2 * goal.distance);
    // A moving goal is kept at its own pace (about 25 km/h): faster when it draws away.
    if (chasing) wanted = Math.max(8, Math.min(34, CHASE_KMH + 3 * (goal.distance - 5)));
    if (parking || (!chasing && goal.distance < 1.5)) wanted = 0;
    // Into a turn the car is slowed; behind a moving goal GO is only eased off, or it falls back.
    if (Math.abs(goal.bearing) > 0.35) wanted = Math.min(wanted, chasing ? Math.max(wanted - 8, 18) : 14);
    if (Math.abs(goal.bearing) > 0.8) wanted = Math.min(wanted, chasing ? 14 : 8);
    if (Math.floor(view.time) !== Math.floor(last?.time ?? -1))
      log(
        `pilot: ${view.reversing ? 'R ' : ''}${speed} km/h, ${goal.distance} m to go, the arrow at ` +
          `${((goal.bearing * 180) / Math.PI).toFixed(0)} deg`,
      );
    // Crawling along a wall with GO held is as stuck as standing against it.
    stuckSince = pedal === 'Throttle' && speed < CRAWL_KMH && wanted > CRAWL_KMH ? (stuckSince ?? now) : null;
    if (stuckSince !== null && now - stuckSince > STUCK_SECONDS) {
      log('pilot: stuck, backing out');
      stuckSince = null;
      backingUntil = now + BACKING_SECONDS;
      return;
    }
    // Each press lasts until the next look: it is made only for an error larger than half the
    // turn (or speed) one look's press gives, so a slow screen does not swing the car about.
    const turnDeadband = Math.max(0.1, 0.5 * TURN_RATE * seconds);
    // A press that has swung the arrow this far since the last look would swing it past
    // straight ahead by the next: let go now.
    const swing = last?.goal ? goal.bearing - last.goal.bearing : 0;
    const overshoots = steerSide === Math.sign(goal.bearing) && Math.sign(goal.bearing + swing) !== steerSide;
    const side =
      goal.distance < 1.5 || overshoots || Math.abs(goal.bearing) < turnDeadband ? 0 : Math.sign(goal.bearing);
    await steer(side);
    const speedDeadband = Math.max(3, 0.5 * SPEED_UP_KMH * seconds);
    // A moving goal is lost by braking hard: behind one, BRAKE is only for a clear overspeed.
    const brakeAbove = wanted === 0 ? 1 : wanted + (chasing ? 2 * speedDeadband : speedDeadband);
    if (view.reversing)
      await pressPedal('Throttle'); // still rolling back: GO stops it
    else if (speed > brakeAbove) await pressPedal('Brake');
    else if (wanted > 0 && speed < wanted - speedDeadband) await pressPedal('Throttle');
    else if (speed >= wanted || pedal === 'Brake') await pressPedal('');
  }

  const started = Date.now();
  while (Date.now() - started < timeoutMs) {
    const view = await look(page);
    if (done(view)) {
      await letGo();
      await games.letGo(hand);
      await note('done');
      seen.fingersAtOnce = hand.most();
      return seen;
    }
    if (view.texts[OBJECTIVE_TEXT]) seen.objective = view.texts[OBJECTIVE_TEXT];
    if (last && view.frame === last.frame) {
      await sleep(40); // no new frame drawn yet
      continue;
    }
    // A failed level ends the play: no touch would bring its result now.
    if (shows(view, FAILED)) throw new Error(`${what} failed; last: ${doing}`);
    if (check && Date.now() - checkedAt > 1000) {
      checkedAt = Date.now();
      await check(view);
    }
    const button = taps.find((suffix) => shows(view, suffix)) ?? levelButtons(view, level)[0];
    const driving = shows(view, `${DRIVING}/Throttle`);
    if (view.goal) seen.arrowSeen = true;
    const game = view.advert ? false : await games.play(view, hand);
    if (game) {
      await note(game);
      await hand.lift(finger.stick);
      await steer(0);
      if (driving) await pressPedal('');
    } else if (view.advert) {
      await note('closing an advert');
      await letGo();
      await hand.tap(finger.tap, view.advert.x, view.advert.y);
      await sleep(300);
    } else if (button) {
      await note(`tapping ${button}`);
      // Hands off the stick, the wheel and the pedals first, so the car stands for the tap.
      await hand.lift(finger.stick);
      await steer(0);
      if (driving) await pressPedal('');
      await tapWidget(button);
      await sleep(300);
    } else if (driving && view.goal) {
      await note('driving where the arrow points');
      await drive(view, view.goal);
    } else if (shows(view, JOYSTICK) && ahead.length) {
      let way = wayTo(view, ahead[0]);
      if (way && way.distance < 1.5) {
        ahead.shift();
        way = ahead.length ? wayTo(view, ahead[0]) : null;
      }
      if (way) {
        await note(`walking the route to ${ahead[0].join(', ')}`);
        await walk(way);
      }
    } else if (shows(view, JOYSTICK) && view.goal) {
      await note('walking where the arrow points');
      await walk(view.goal);
    } else {
      await note('watching');
      await letGo();
    }
    last = view;
    await sleep(60);
  }
  throw new Error(`${what} not reached by touch in ${timeoutMs} ms; last: ${doing}`);
}
