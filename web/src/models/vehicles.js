// Vehicles of the kit. One parametric car covers the saloons, coupes, hatchbacks, SUVs and
// vans; the fire truck, the motorbike, wheels, light bars and guns have builders of their own.
// Paint (weight 1) is the scene's colour for the vehicle; the rest keeps its own colours.
// The light bar's beacons and the front wheels also move on the page's side (vehicleAnimations).
import * as THREE from 'three';
import { build } from './kit.js';

const GLASS = '#1d2b3a';
const TRIM = '#1a1a1a';
const CHROME = '#b8bec4';
const HEAD = '#fff6d0';
const TAIL = '#c0141c';
const LIVERY = '#12306e';

// A car body from the ground clearance up (its wheels are objects of their own).
// Lengths in metres; the cabin's start and end are counted from the front.
function car(b, s) {
  const {
    L,
    cabin: [c0, c1],
  } = s;
  const cabinLen = c1 - c0;
  const d = {
    front: -L / 2,
    cabinLen,
    cz: -L / 2 + (c0 + c1) / 2,
    slopeF: s.screen ?? cabinLen * 0.3,
    slopeB: s.rear ?? cabinLen * 0.22,
    side: s.tumble ?? 0.12,
  };
  shell(b, s, d);
  trim(b, s, d);
  for (const [flag, extra] of Object.entries(EXTRAS)) if (s[flag]) extra(b, s, d);
}

function shell(b, s, { cabinLen, cz, slopeF, slopeB, side }) {
  const { W, bodyH, cabinH } = s;
  // Lower body: the hood and the boot slope a little toward their ends.
  b.taper(0, bodyH / 2, 0, W, bodyH, s.L, '#ffffff', 1, { front: s.nose ?? 0.25, back: s.tail ?? 0.15, side: 0.04 });
  // Cabin glass with the windscreen and rear window sloped, and a painted roof.
  b.taper(0, bodyH + cabinH / 2, cz, W - 0.08, cabinH, cabinLen, GLASS, 0, { front: slopeF, back: slopeB, side });
  b.box(
    0,
    bodyH + cabinH + 0.03,
    cz + (slopeF - slopeB) / 2,
    W - 0.08 - 2 * side,
    0.06,
    cabinLen - slopeF - slopeB,
    '#ffffff',
    1,
  );
  // Door pillars between the windows.
  b.box(0, bodyH + cabinH * 0.45, cz + (slopeF - slopeB) / 2, W - 0.04, cabinH * 0.9, 0.12, '#ffffff', 1);
}

// Bumpers, grille and lights, wheel arches and mirrors.
function trim(b, { L, W, bodyH, axles, cabin: [c0] }, { front }) {
  b.box(0, 0.16, front - 0.04, W + 0.04, 0.24, 0.16, TRIM);
  b.box(0, 0.16, L / 2 + 0.04, W + 0.04, 0.24, 0.16, TRIM);
  b.box(0, bodyH * 0.6, front + 0.01, W * 0.4, bodyH * 0.3, 0.06, TRIM);
  for (const x of [-1, 1]) {
    b.box(x * (W / 2 - 0.28), bodyH * 0.68, front + 0.03, 0.38, 0.14, 0.06, HEAD);
    b.box(x * (W / 2 - 0.24), bodyH * 0.7, L / 2 - 0.02, 0.32, 0.14, 0.06, TAIL);
    // Wheel arches: dark wells the wheel objects turn in.
    for (const z of axles) b.box(x * (W / 2 + 0.01), 0.22, front + z, 0.06, 0.5, 0.95, TRIM);
    b.box(x * (W / 2 + 0.05), bodyH + 0.05, front + c0 + 0.35, 0.1, 0.1, 0.2, TRIM); // mirror
  }
}

// What a spec's flags add to the car, in this order.
const EXTRAS = {
  // The police band along the doors.
  livery(b, { L, W, bodyH }, { front }) {
    for (const x of [-1, 1]) b.box(x * (W / 2 + 0.005), bodyH * 0.55, front + L * 0.52, 0.02, 0.16, L * 0.5, LIVERY);
  },
  pushBar(b, { W }, { front }) {
    b.box(0, 0.35, front - 0.18, W * 0.7, 0.4, 0.08, TRIM);
  },
  spoiler(b, { L, W, bodyH }) {
    b.box(0, bodyH + 0.25, L / 2 - 0.2, W - 0.1, 0.05, 0.3, '#ffffff', 1);
    for (const x of [-1, 1]) b.box(x * (W / 2 - 0.3), bodyH + 0.12, L / 2 - 0.2, 0.05, 0.2, 0.1, TRIM);
  },
  // A pickup's open bed behind the cab.
  bed(b, { L, W, bodyH, cabin: [, c1] }, { front }) {
    b.box(0, bodyH + 0.01, front + (c1 + L) / 2, W - 0.2, 0.02, L - c1 - 0.15, TRIM);
    for (const x of [-1, 1])
      b.box(x * (W / 2 - 0.05), bodyH + 0.18, front + (c1 + L) / 2, 0.08, 0.36, L - c1, '#ffffff', 1);
    b.box(0, bodyH + 0.18, L / 2 - 0.04, W, 0.36, 0.08, '#ffffff', 1);
  },
  // Plates over the windows and a ram at the front.
  armour(b, { W, bodyH, cabinH }, { front, cabinLen, cz, side }) {
    for (const x of [-1, 1])
      b.box(x * (W / 2 - side), bodyH + cabinH * 0.45, cz + 0.2, 0.05, cabinH * 0.35, cabinLen * 0.6, '#3a3a32');
    b.box(0, 0.4, front - 0.22, W + 0.1, 0.5, 0.12, '#3a3a32');
  },
  roofSign(b, { bodyH, cabinH }, { cz }) {
    b.box(0, bodyH + cabinH + 0.16, cz, 0.7, 0.2, 0.3, '#ffd21e');
  },
};

const SPECS = {
  // The player's patrol car and the garage's line-up.
  car_police: {
    L: 4.7,
    W: 2.0,
    bodyH: 0.72,
    cabinH: 0.55,
    cabin: [1.55, 3.75],
    axles: [0.95, 3.8],
    livery: true,
    pushBar: true,
  },
  car_interceptor: {
    L: 4.6,
    W: 2.0,
    bodyH: 0.62,
    cabinH: 0.48,
    cabin: [1.7, 3.5],
    axles: [0.9, 3.75],
    livery: true,
    spoiler: true,
    nose: 0.35,
  },
  car_cruiser: { L: 5.0, W: 2.05, bodyH: 0.74, cabinH: 0.56, cabin: [1.6, 4.0], axles: [1.0, 4.0], livery: true },
  car_suv: {
    L: 4.8,
    W: 2.1,
    bodyH: 0.95,
    cabinH: 0.7,
    cabin: [1.3, 4.6],
    axles: [0.95, 3.9],
    livery: true,
    pushBar: true,
    rear: 0.1,
    nose: 0.15,
  },
  car_armoured: {
    L: 5.2,
    W: 2.2,
    bodyH: 1.1,
    cabinH: 0.8,
    cabin: [0.9, 5.0],
    axles: [1.0, 4.2],
    armour: true,
    screen: 0.5,
    rear: 0.05,
    nose: 0.2,
  },
  car_pursuit: {
    L: 4.5,
    W: 2.0,
    bodyH: 0.58,
    cabinH: 0.45,
    cabin: [1.8, 3.4],
    axles: [0.9, 3.65],
    livery: true,
    spoiler: true,
    nose: 0.4,
    screen: 0.7,
  },
  car_minigun: {
    L: 4.7,
    W: 2.1,
    bodyH: 0.95,
    cabinH: 0.62,
    cabin: [1.4, 4.4],
    axles: [0.95, 3.8],
    armour: true,
    rear: 0.1,
    nose: 0.15,
  },
  // Gangsters, the convoy and the getaway car.
  car_getaway: {
    L: 4.3,
    W: 1.95,
    bodyH: 0.66,
    cabinH: 0.55,
    cabin: [1.5, 3.9],
    axles: [0.85, 3.5],
    rear: 0.45,
    spoiler: true,
  },
  car_gang: { L: 4.8, W: 2.05, bodyH: 0.66, cabinH: 0.5, cabin: [1.9, 3.8], axles: [1.0, 3.9], nose: 0.3 },
  car_sedan: { L: 4.6, W: 1.95, bodyH: 0.7, cabinH: 0.55, cabin: [1.5, 3.7], axles: [0.95, 3.75] },
  car_coupe: {
    L: 4.4,
    W: 1.95,
    bodyH: 0.62,
    cabinH: 0.48,
    cabin: [1.7, 3.3],
    axles: [0.9, 3.6],
    rear: 0.6,
    spoiler: true,
  },
  car_van: {
    L: 5.0,
    W: 2.1,
    bodyH: 1.2,
    cabinH: 0.9,
    cabin: [0.4, 4.9],
    axles: [0.9, 4.1],
    screen: 0.5,
    rear: 0.02,
    nose: 0.35,
  },
  // Traffic and parked cars.
  car_hatch: { L: 3.9, W: 1.85, bodyH: 0.7, cabinH: 0.6, cabin: [1.3, 3.7], axles: [0.75, 3.15], rear: 0.15 },
  car_taxi: { L: 4.6, W: 1.95, bodyH: 0.7, cabinH: 0.55, cabin: [1.5, 3.7], axles: [0.95, 3.75], roofSign: true },
  car_pickup: { L: 5.0, W: 2.0, bodyH: 0.85, cabinH: 0.6, cabin: [1.4, 2.8], axles: [1.0, 4.0], bed: true, rear: 0.05 },
};

function fireTruck(b) {
  const L = 8,
    W = 2.5;
  // Cab at the front, the pump body with its lockers behind it.
  b.box(0, 0.7, -L / 2 + 1.1, W, 1.4, 2.2, '#ffffff', 1);
  b.taper(0, 1.75, -L / 2 + 1.2, W - 0.1, 0.7, 2.0, GLASS, 0, { front: 0.25, side: 0.05 });
  b.box(0, 2.15, -L / 2 + 1.3, W - 0.2, 0.1, 1.7, '#ffffff', 1);
  b.box(0, 1.2, 1.1, W, 2.4, L - 2.2, '#ffffff', 1);
  for (const x of [-1, 1]) {
    for (let k = 0; k < 3; k++) b.box(x * (W / 2 + 0.01), 1.25, -1.3 + 1.8 * k, 0.02, 1.4, 1.5, '#d8d8d8');
    b.box(x * (W / 2 + 0.02), 0.3, 0.8, 0.03, 0.12, L - 1.6, '#f2f2f2'); // the white stripe
    b.box(x * (W / 2 - 0.35), 1.0, -L / 2 + 0.02, 0.45, 0.2, 0.05, HEAD);
    b.box(x * (W / 2 - 0.25), 0.6, L / 2 - 0.02, 0.3, 0.2, 0.05, TAIL);
    for (const z of [1.2, 5.6, 6.8]) b.box(x * (W / 2 + 0.01), 0.2, -L / 2 + z, 0.05, 0.45, 1.0, TRIM);
  }
  b.box(0, 0.2, -L / 2 - 0.05, W + 0.05, 0.3, 0.15, CHROME);
  b.box(0, 0.75, -L / 2 + 0.01, W * 0.5, 0.45, 0.04, CHROME); // grille
  // Beacons on the cab roof.
  b.box(0, 2.27, -L / 2 + 1.0, 1.6, 0.14, 0.3, '#e02020');
}

// A motorbike with its rider, seen as one shape.
function motorbike(b) {
  b.cylinder(0, 0.35, -0.75, 0.33, 0.14, 'x', TRIM, 0, 10);
  b.cylinder(0, 0.35, 0.75, 0.33, 0.14, 'x', TRIM, 0, 10);
  b.taper(0, 0.62, 0, 0.35, 0.35, 1.3, '#ffffff', 1, { front: 0.2, back: 0.3 }); // tank and seat
  b.box(0, 0.5, -0.6, 0.12, 0.5, 0.1, CHROME); // forks
  b.box(0, 0.9, -0.62, 0.7, 0.05, 0.05, TRIM); // bars
  b.box(0, 0.75, -0.75, 0.2, 0.12, 0.06, HEAD);
  // The rider: legs, body leaning forward, helmet.
  for (const x of [-1, 1]) b.box(x * 0.2, 0.7, 0.05, 0.14, 0.5, 0.4, '#202020');
  b.taper(0, 1.15, -0.05, 0.45, 0.55, 0.3, '#3a3a3a', 0, { front: -0.15, back: 0.15 });
  b.ball(0, 1.55, -0.25, 0.16, 0.17, 0.17, '#111111');
}

function wheel(b) {
  // Along y: the scene turns the wheel object so that y is its axle.
  b.cylinder(0, 0, 0, 0.5, 0.36, 'y', '#151515', 0, 12);
  for (const y of [-1, 1]) {
    b.cylinder(0, y * 0.185, 0, 0.3, 0.02, 'y', '#9aa0a6', 0, 10);
    // A spoke bar, so the turning shows.
    b.box(0, y * 0.2, 0, 0.56, 0.02, 0.1, '#5a5f64');
  }
}

function lightBar(b) {
  b.box(0, 0.05, 0, 1.4, 0.1, 0.36, '#2a2a2a');
  b.box(-0.38, 0.16, 0, 0.6, 0.14, 0.3, '#5a1010');
  b.box(0.38, 0.16, 0, 0.6, 0.14, 0.3, '#101a5a');
}

function beacon(b) {
  b.box(0, 0, 0, 0.6, 0.16, 0.32, '#ffffff', 1);
}

// The minigun's housing with its ammunition box; the barrels turn as an object of their own.
function minigun(b) {
  b.box(0, 0.05, 0, 0.5, 0.35, 0.8, '#3c3c3c');
  b.box(0.32, -0.02, 0.15, 0.18, 0.25, 0.35, '#4b5320');
  b.cylinder(0, -0.18, 0.1, 0.12, 0.12, 'y', '#2a2a2a', 0, 8);
}

// Six barrels round the aim (-z), held by two rings.
function gunBarrels(b) {
  for (let k = 0; k < 6; k++) {
    const a = (k / 6) * Math.PI * 2;
    b.cylinder(Math.cos(a) * 0.09, Math.sin(a) * 0.09, 0, 0.035, 1.3, 'z', '#1a1a1a', 0, 5);
  }
  for (const z of [-0.55, 0.4]) b.cylinder(0, 0, z, 0.15, 0.06, 'z', '#555555', 0, 8);
}

function ladder(b) {
  for (const x of [-1, 1]) b.box(x * 0.35, 0, 0, 0.08, 0.12, 6, '#c8ccd0');
  for (let k = 0; k < 15; k++) b.box(0, 0, -2.8 + k * 0.4, 0.7, 0.05, 0.05, '#aab0b5');
  b.box(0, -0.12, 2.6, 0.9, 0.12, 0.6, '#7a7f84'); // the turntable it rests on
}

function hoseReel(b) {
  b.cylinder(0, 0, 0, 0.45, 0.6, 'x', '#8a1010', 0, 12);
  b.cylinder(0, 0, 0, 0.3, 0.62, 'x', '#d4c08a', 0, 12);
  for (const x of [-1, 1]) b.box(x * 0.33, -0.3, 0, 0.06, 0.6, 0.1, CHROME);
}

export function vehicleModels() {
  const out = {};
  for (const [name, spec] of Object.entries(SPECS)) out[name] = build((b) => car(b, spec));
  out.fire_truck = build(fireTruck);
  out.motorbike = build(motorbike);
  out.wheel = build(wheel);
  out.wheel_front = out.wheel;
  out.lightbar = build(lightBar);
  out.beacon_a = build(beacon);
  out.beacon_b = out.beacon_a;
  out.minigun = build(minigun);
  out.gun_barrels = build(gunBarrels);
  out.ladder = build(ladder);
  out.hose_reel = build(hoseReel);
  return out;
}

const shift = new THREE.Matrix4();
const turn = new THREE.Matrix4();

// The beacons of a light bar flash red and blue in turn while the siren objects are on.
const flash = (half) => (placed, m, now) => (Math.floor(now * 5) % 2 === half ? 2.2 : 0.15);

// Front wheels turn with the car's rate of turn at its speed, each about its own centre.
function steer(placed, m, now, motion) {
  const t = motion.track(m.path, m.matrix, now, 4);
  const angle = t.speed > 0.5 ? Math.atan((t.turn * 2.8) / t.speed) : t.steer * 0.9;
  t.steer = Math.max(-0.55, Math.min(0.55, angle));
  const x = m.matrix[12],
    y = m.matrix[13],
    z = m.matrix[14];
  placed
    .premultiply(shift.makeTranslation(-x, -y, -z))
    .premultiply(turn.makeRotationY(t.steer))
    .premultiply(shift.makeTranslation(x, y, z));
  return 1;
}

// What the page does to a model's instance each drawn frame, after placing it (`placed`, the
// mesh's matrix and size) from the snapshot's mesh `m`: it may move the instance, and gives
// the brightness its colour is drawn at. `motion` tracks how things moved (render/motion.js).
export const vehicleAnimations = { beacon_a: flash(0), beacon_b: flash(1), wheel_front: steer };
