// The way to the goal, drawn by the page over the world and under the game's own widgets:
// an arrow on an ellipse round the middle of the screen pointing along the host's route (up is
// straight ahead of the view): at the next turn, and at the goal itself for the last stretch,
// with the metres left along the route; the speed while driving, with an R while reversing;
// and the health of the goal being rammed or shot. All in the reference canvas, in the layer's
// coordinates.
import { REF_HEIGHT } from './ui/view.js';
/** @import { Snapshot } from './snapshot/types.js' */
// The arrow keeps clear of the corners' controls, the timer above and the action buttons below.
const SIDE_GAP = 400;
const UP_REACH = 215;
const DOWN_REACH = 250;
// Slower than this backwards is standing, not reversing.
const REVERSING_KMH = 0.5;
const ARROW_HALF = 60; // the arrow's box round its point on the track
// Where the speedometer and the target's health sit: [right edge's gap or centre offset, top
// gap, width, height] in the canvas.
const SPEEDOMETER = { right: 30, top: 130, width: 200, height: 96 };
const HEALTH = { top: 92, width: 320, height: 30 };

export function createHud(layer) {
  const root = document.createElement('div');
  root.id = 'hud-extras';
  root.innerHTML =
    '<div class="goal-arrow"><svg viewBox="-50 -50 100 100"><path d="M0,-44 L34,26 L0,10 L-34,26 Z"/></svg>' +
    '<span class="distance"></span></div>' +
    '<div class="speedometer"><em class="gear">R</em><b></b><small>km/h</small></div>' +
    '<div class="target-health"><div class="fill"></div><span>TARGET</span></div>';
  layer.prepend(root);
  const arrow = root.querySelector('.goal-arrow');
  const needle = arrow.querySelector('svg');
  const distance = arrow.querySelector('.distance');
  const speedometer = root.querySelector('.speedometer');
  const speed = speedometer.querySelector('b');
  const health = root.querySelector('.target-health');
  const healthFill = health.querySelector('.fill');
  let width = 1280;

  /** @param {Snapshot} snap */
  function draw(snap, route) {
    // Nothing of it over a paused or finished game, a cutscene or the menus.
    const playing = snap.focus && snap.timeScale > 0.5;
    const goal = playing && route.present ? goalOf(snap, route) : null;
    show(arrow, goal);
    show(speedometer, playing && snap.focus.speedKmh !== undefined);
    show(health, goal && goal.health !== undefined);
    if (!playing) return;
    if (snap.focus.speedKmh !== undefined) {
      write(speed, Math.round(Math.abs(snap.focus.speedKmh)));
      speedometer.classList.toggle('reversing', snap.focus.speedKmh < -REVERSING_KMH);
    }
    if (!goal) return;
    const bearing = bearingTo(snap.camera, snap.focus.position, route.aim);
    const reach = Math.cos(bearing) >= 0 ? UP_REACH : DOWN_REACH;
    place(arrow, width / 2 + Math.sin(bearing) * (width / 2 - SIDE_GAP), REF_HEIGHT / 2 + Math.cos(bearing) * reach);
    turn(needle, bearing);
    write(distance, Math.round(route.remaining), ' m');
    if (goal.health !== undefined) fill(healthFill, goal.health);
  }

  function box(el, left, top, w, h) {
    Object.assign(el.style, { left: `${left}px`, top: `${top}px`, width: `${w}px`, height: `${h}px` });
  }

  // [left, bottom, right, top] in the canvas.
  const speedometerRect = () => [
    width - SPEEDOMETER.right - SPEEDOMETER.width,
    REF_HEIGHT - SPEEDOMETER.top - SPEEDOMETER.height,
    width - SPEEDOMETER.right,
    REF_HEIGHT - SPEEDOMETER.top,
  ];
  const healthRect = () => [
    (width - HEALTH.width) / 2,
    REF_HEIGHT - HEALTH.top - HEALTH.height,
    (width + HEALTH.width) / 2,
    REF_HEIGHT - HEALTH.top,
  ];
  const arrowTrack = () => [
    SIDE_GAP - ARROW_HALF,
    REF_HEIGHT / 2 - DOWN_REACH - ARROW_HALF,
    width - SIDE_GAP + ARROW_HALF,
    REF_HEIGHT / 2 + UP_REACH + ARROW_HALF,
  ];

  return {
    draw,
    layout(canvasWidth) {
      width = canvasWidth;
      const [sl, , , st] = speedometerRect();
      box(speedometer, sl, REF_HEIGHT - st, SPEEDOMETER.width, SPEEDOMETER.height);
      const [hl, , , ht] = healthRect();
      box(health, hl, REF_HEIGHT - ht, HEALTH.width, HEALTH.height);
    },
    // What nothing may cover while it shows, as rectangles of the canvas: the arrow's whole
    // track (it swings round it as the player turns), the speedometer, the target's health.
    reserved() {
      const out = [];
      if (arrow.classList.contains('shown')) out.push(arrowTrack());
      if (speedometer.classList.contains('shown')) out.push(speedometerRect());
      if (health.classList.contains('shown')) out.push(healthRect());
      return out;
    },
  };
}

// Half pixels are as fine as the arrow moves; the page writes the DOM only on a change.
function place(el, x, y) {
  const left = Math.round(x * 2) / 2;
  const top = Math.round((REF_HEIGHT - y) * 2) / 2;
  if (el.shownLeft === left && el.shownTop === top) return;
  el.shownLeft = left;
  el.shownTop = top;
  el.style.left = `${left}px`;
  el.style.top = `${top}px`;
}

// The arrow turned to `bearing` radians, in tenths of a degree.
function turn(needle, bearing) {
  const tenths = Math.round((bearing * 1800) / Math.PI);
  if (needle.shownTenths === tenths) return;
  needle.shownTenths = tenths;
  needle.style.transform = `rotate(${(tenths / 10).toFixed(1)}deg)`;
}

// The health bar filled to `health` (0..1), in whole percent.
function fill(bar, health) {
  const percent = Math.round(health * 100);
  if (bar.shownPercent === percent) return;
  bar.shownPercent = percent;
  bar.style.width = `${percent}%`;
}

function show(el, on) {
  el.classList.toggle('shown', Boolean(on));
}

// A number (with its unit) as an element's text, written only when it changed.
function write(el, value, unit = '') {
  if (el.shownValue === value) return;
  el.shownValue = value;
  el.textContent = `${value}${unit}`;
}

// The snapshot's target the route leads to (the host chose it: the goal of the player's next
// step), or null when it has just gone.
export function goalOf(snap, route) {
  for (let i = 0; i < snap.targets.length; i++) if (snap.targets[i].path === route.goal) return snap.targets[i];
  return null;
}

// Radians from the view's heading on the ground to the goal, clockwise (right is positive).
// Positions and the rotation are the page's (three.js, right-handed: -Z is forward).
function bearingTo(camera, from, to) {
  const [x, y, z, w] = camera.rotation;
  // The view's forward, (0, 0, -1) turned by the rotation, on the ground.
  const fx = -2 * (x * z + w * y);
  const fz = -(1 - 2 * (x * x + y * y));
  const dx = to[0] - from[0];
  const dz = to[2] - from[2];
  // Right of forward (fx, fz) on the ground, seen from above with -Z ahead, is (-fz, fx).
  return Math.atan2(dx * -fz + dz * fx, dx * fx + dz * fz);
}
