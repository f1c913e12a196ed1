// People of the kit: figures 1.8 m tall built from a torso, a head, two arms and two legs,
// each its own geometry so the pose can swing them. The shirt takes the scene's colour;
// trousers are a darker shade of it (vertex grey times the paint).
import * as THREE from 'three';
import { build } from './kit.js';

const SKIN = '#e0b48c';
export const FIGURE_HEIGHT = 1.8;
export const HIP = { x: 0.1, y: 0.9 };
export const SHOULDER = { x: 0.29, y: 1.45 };

function leg(b) {
  b.box(0, -0.4, 0, 0.17, 0.8, 0.2, '#555555', 1);
  b.box(0, -0.86, -0.05, 0.18, 0.08, 0.3, '#151515');
}

function arm(b) {
  b.box(0, -0.26, 0, 0.13, 0.52, 0.14, '#ffffff', 1);
  b.ball(0, -0.6, 0, 0.065, 0.08, 0.065, SKIN);
}

const TORSOS = {
  person: (b) => b.taper(0, 1.18, 0, 0.46, 0.58, 0.25, '#ffffff', 1, { side: -0.02 }),
  officer: (b) => {
    b.taper(0, 1.18, 0, 0.48, 0.58, 0.26, '#ffffff', 1, { side: -0.02 });
    b.box(0, 0.93, 0, 0.5, 0.07, 0.28, '#1a1a1a'); // belt
    b.box(-0.12, 1.34, -0.135, 0.07, 0.08, 0.02, '#ffd21e'); // badge
    b.box(0.13, 1.36, -0.135, 0.1, 0.03, 0.02, '#d0d0d0');
  },
  firefighter: (b) => {
    b.taper(0, 1.16, 0, 0.54, 0.64, 0.3, '#ffffff', 1, { side: -0.02 });
    for (const y of [0.98, 1.28]) b.box(0, y, 0, 0.56, 0.05, 0.32, '#e8f070'); // reflective bands
    b.box(0, 1.2, 0.18, 0.36, 0.44, 0.08, '#606060'); // air tank
  },
  mum: (b) => {
    b.taper(0, 1.2, 0, 0.42, 0.56, 0.24, '#ffffff', 1, { side: -0.02 });
    b.taper(0, 0.72, 0, 0.58, 0.5, 0.36, '#ffffff', 1, { side: 0.09, front: 0.05, back: 0.05 }); // skirt
  },
  thief: (b) => {
    b.taper(0, 1.18, 0, 0.46, 0.58, 0.25, '#ffffff', 1, { side: -0.02 });
    b.box(0, 1.22, 0.2, 0.34, 0.42, 0.16, '#3d2b1f'); // backpack
  },
};

const HEADS = {
  person: (b) => {
    b.box(0, 1.53, 0, 0.1, 0.08, 0.1, SKIN);
    b.ball(0, 1.66, 0, 0.12, 0.14, 0.13, SKIN, 0, 1);
    b.ball(0, 1.72, 0.02, 0.125, 0.1, 0.13, '#3b2a1a', 0, 1);
  },
  officer: (b) => {
    b.box(0, 1.53, 0, 0.1, 0.08, 0.1, SKIN);
    b.ball(0, 1.66, 0, 0.12, 0.14, 0.13, SKIN, 0, 1);
    b.cylinder(0, 1.78, 0, 0.14, 0.09, 'y', '#14285a', 0, 10, 0.15);
    b.box(0, 1.74, -0.13, 0.22, 0.02, 0.1, '#0b0b0b'); // visor
    b.box(0, 1.79, -0.14, 0.05, 0.05, 0.01, '#ffd21e');
  },
  firefighter: (b) => {
    b.box(0, 1.53, 0, 0.1, 0.08, 0.1, SKIN);
    b.ball(0, 1.66, 0, 0.12, 0.14, 0.13, SKIN, 0, 1);
    b.ball(0, 1.76, 0.01, 0.16, 0.1, 0.17, '#c0281e', 0, 1);
    b.box(0, 1.71, 0.12, 0.3, 0.03, 0.14, '#c0281e'); // brim at the back
  },
  mum: (b) => {
    b.box(0, 1.53, 0, 0.09, 0.08, 0.09, SKIN);
    b.ball(0, 1.66, 0, 0.115, 0.135, 0.125, SKIN, 0, 1);
    b.ball(0, 1.7, 0.04, 0.14, 0.16, 0.14, '#6b3a1e', 0, 1);
  },
  thief: (b) => {
    b.box(0, 1.53, 0, 0.1, 0.08, 0.1, SKIN);
    b.ball(0, 1.66, 0, 0.12, 0.14, 0.13, SKIN, 0, 1);
    b.ball(0, 1.73, 0.01, 0.13, 0.11, 0.14, '#111111', 0, 1);
    b.box(0, 1.655, -0.12, 0.2, 0.05, 0.02, '#111111'); // mask
  },
};

// kind -> { torso, head, arm, leg } geometries in metres, feet at the origin, front -z.
export function figureModels() {
  const shared = { arm: build(arm, 'metres'), leg: build(leg, 'metres') };
  const out = {};
  for (const kind of Object.keys(TORSOS)) {
    out[kind] = { ...shared, torso: build(TORSOS[kind], 'metres'), head: build(HEADS[kind], 'metres') };
  }
  return out;
}

const pivot = new THREE.Matrix4();
const turn = new THREE.Matrix4();

// The pose of one limb: its pivot, then its swing about x.
export function limb(out, base, x, y, angle) {
  return out
    .copy(base)
    .multiply(pivot.makeTranslation(x, y, 0))
    .multiply(turn.makeRotationX(angle));
}

// Gait from ground speed (m/s): swing of the limbs, bounce and lean; standing breathes.
// Written into `out` when given, so a renderer posing every figure each frame can keep one.
export function gait(speed, phase, time, out = {}) {
  const walk = Math.min(speed / 2.5, 1);
  const run = Math.max(0, Math.min((speed - 2.5) / 2.5, 1));
  const swing = Math.sin(phase) * (0.55 * walk + 0.35 * run);
  const idle = speed < 0.15 ? Math.sin(time * 1.7) * 0.04 : 0;
  out.leg = swing;
  out.arm = -swing * (0.8 + 0.4 * run) + idle;
  out.bounce = Math.abs(Math.sin(phase)) * (0.03 * walk + 0.05 * run) + idle * 0.1;
  out.lean = -0.18 * run;
  out.elbow = run;
  return out;
}

// Metres a stride takes, walking and running, so the feet keep up with the ground.
export const strideFor = (speed) => (speed < 2.5 ? 0.75 : 1.25);
