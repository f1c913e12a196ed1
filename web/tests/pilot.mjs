// Plays level 1 on a touch screen as a person would: looks at what the page draws (where
// the player, the car and the glowing goals stand; which buttons show) and answers with
// fingers only: the joystick dragged, dialog and HUD buttons tapped, the driving buttons
// held. Several fingers are down at once, as on a phone.
import { fingers as touchScreen, widgetBox } from './browser.mjs';

const WALKER = '/Player/CivilClothes';
const CAR = '/PoliceCar/Body';
// Where level 1 wants the player, in order: the glowing beacons the page draws.
const WALK_GOALS = ['/Levels/Level1/BriefingStage/CarPark/Beacon', '/PoliceCar/EntryVolume/Glow'];
const DRIVE_GOALS = ['/Levels/Level1/PrecinctParking/Beacon', '/Levels/Level1/RadioZone/Beacon'];
// Buttons to press whenever they show: the briefing's and objectives' OK, ANSWER RADIO.
const RADIO = '/Levels/Level1/Level1UI/Radio';
const TAP = ['/Dialogs/BriefingDialog/OK', '/Dialogs/ObjectiveDialog/OK', RADIO];
const JOYSTICK = '/HUD/Controls/WalkingControls/JoystickHolder/Joystick';
const DRIVING = '/HUD/Controls/DrivingControls';
const PARKING_RING = '/HUD/ParkingRing';
export const RESULT = '/Dialogs/LevelCompleteDialog/Next';
export const OBJECTIVE_TEXT = '/Dialogs/ObjectiveDialog/Body/Text';

const finger = { stick: 0, pedal: 1, steer: 2, tap: 3 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a player sees, read from the page's last snapshot. Positions and directions are the
// engine's (left-handed, +Z forward); the page's matrices are mirrored in Z.
export function look(page, names = [WALKER, CAR, ...WALK_GOALS, ...DRIVE_GOALS]) {
  return page.evaluate(({ names }) => {
    const s = window.precinct.stats.snapshot;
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
    return { frame: s.frame, time: s.time, camera: s.camera, found, widgets: s.widgets.map((w) => w.path), texts, advert };
  }, { names });
}

// The camera's forward on the ground, in the engine's frame.
function cameraAhead(camera) {
  const [x, y, z, w] = camera.rotation;
  // The quaternion applied to three.js's forward (0, 0, -1).
  const v = [0, 0, -1];
  const t = [2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])];
  const f = [v[0] + w * t[0] + (y * t[2] - z * t[1]), v[1] + w * t[1] + (z * t[0] - x * t[2]),
             v[2] + w * t[2] + (x * t[1] - y * t[0])];
  return flat(f[0], -f[2]);
}

function flat(x, z) {
  const n = Math.hypot(x, z) || 1;
  return { x: x / n, z: z / n };
}

// Right of a ground direction, in the left-handed frame (forward +Z, right +X).
const rightOf = (d) => ({ x: d.z, z: -d.x });
const shows = (view, suffix) => view.widgets.some((p) => p.endsWith(suffix));

// `onStep(what)` hears of each change of what the pilot does, before it does it.
export function playLevelOneByTouch(page, { timeoutMs = 150000, log = () => {}, onStep = async () => {} } = {}) {
  let radioAnswered = false;
  return playByTouch(page, {
    what: 'level 1', timeoutMs, log, onStep, walkGoals: WALK_GOALS, taps: TAP,
    // The radio first (its zone is on the way), then the parking place.
    driveGoals: () => DRIVE_GOALS.slice(radioAnswered ? 0 : 1),
    tapped: (button) => { if (button === RADIO) radioAnswered = true; },
    done: (view) => shows(view, RESULT),
  });
}

// Plays toward a plan by touch: taps the plan's buttons whenever they show, walks to the
// first walking goal drawn, drives to the first driving goal drawn, until `done(view)`.
export async function playByTouch(page, { what, walkGoals, driveGoals, taps, done, tapped = () => {},
                                          timeoutMs = 150000, log = () => {}, onStep = async () => {} }) {
  const hand = await touchScreen(page);
  const seen = { objective: null, fingersAtOnce: 0, steps: [] };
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

  async function walk(view, goal) {
    const me = view.found[WALKER];
    const box = await widgetBox(page, JOYSTICK);
    if (!me || !box) return letGo();
    const to = flat(goal.x - me.x, goal.z - me.z);
    const ahead = cameraAhead(view.camera);
    const side = rightOf(ahead);
    const push = flat(to.x * side.x + to.z * side.z, to.x * ahead.x + to.z * ahead.z);
    // The stick's reach is 80 reference pixels; the finger goes most of the way.
    const reach = 70 * box.scale;
    await hand.press(finger.stick, box.x, box.y);
    await hand.move(finger.stick, box.x + push.x * reach, box.y - push.z * reach);
  }

  async function drive(view, goal, dt) {
    const car = view.found[CAR];
    if (!car) return letGo();
    await hand.lift(finger.stick);
    const distance = Math.hypot(goal.x - car.x, goal.z - car.z);
    const ahead = flat(car.fx, car.fz);
    // Forward speed in km/h; below zero the car rolls backwards (the brake reverses it).
    const speed = last?.found[CAR] && dt > 0
      ? ((car.x - last.found[CAR].x) * ahead.x + (car.z - last.found[CAR].z) * ahead.z) / dt * 3.6 : 0;
    const side = rightOf(ahead);
    const to = flat(goal.x - car.x, goal.z - car.z);
    const angle = Math.atan2(to.x * side.x + to.z * side.z, to.x * ahead.x + to.z * ahead.z);
    const parking = shows(view, PARKING_RING);
    const wanted = parking || distance < 1.5 ? 0 : Math.min(22, 5 + distance);
    if (Math.floor(view.time) !== Math.floor(last?.time ?? -1))
      log(`pilot: car at ${car.x.toFixed(1)} ${car.z.toFixed(1)}, ${speed.toFixed(0)} km/h, ${distance.toFixed(1)} m to go, ` +
          `angle ${angle.toFixed(2)}`);
    await steer(distance < 1.5 || Math.abs(angle) < 0.12 ? 0 : Math.sign(angle));
    if (wanted === 0 ? speed > 1 : speed > wanted + 4) await pressPedal('Brake');
    else if (wanted > 0 && speed < wanted - 2) await pressPedal('Throttle');
    else await pressPedal('');
  }

  const started = Date.now();
  while (Date.now() - started < timeoutMs) {
    const view = await look(page, [WALKER, CAR, ...walkGoals, ...driveGoals()]);
    if (done(view)) {
      await letGo();
      await note('done');
      seen.fingersAtOnce = hand.most();
      return seen;
    }
    if (view.texts[OBJECTIVE_TEXT]) seen.objective = view.texts[OBJECTIVE_TEXT];
    const dt = last ? view.time - last.time : 0;
    if (last && view.frame === last.frame) {
      await sleep(40);  // no new frame drawn yet
      continue;
    }
    const button = taps.find((suffix) => shows(view, suffix));
    const driving = shows(view, `${DRIVING}/Throttle`);
    const walkGoal = walkGoals.find((p) => view.found[p]);
    const driveGoal = driveGoals().find((p) => view.found[p]);
    if (view.advert) {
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
      tapped(button);
      await sleep(300);
    } else if (driving && driveGoal) {
      await note(`driving to ${driveGoal}`);
      await drive(view, view.found[driveGoal], dt);
    } else if (shows(view, JOYSTICK) && walkGoal) {
      await note(`walking to ${walkGoal}`);
      await walk(view, view.found[walkGoal]);
    } else {
      await note('watching');
      await letGo();
    }
    last = view;
    await sleep(60);
  }
  throw new Error(`${what} not reached by touch in ${timeoutMs} ms; last: ${doing}`);
}
