// Street furniture, the kitchen and small props of the kit.
import { build } from './kit.js';

function tree(b) {
  b.cylinder(0, 1.2, 0, 0.18, 2.4, 'y', '#6b4a2b', 0, 6, 0.12);
  // Crown colours take the scene's green, so each tree can differ a little.
  b.ball(0, 3.4, 0, 1.5, 1.4, 1.5, '#ffffff', 1, 1);
  b.ball(0.5, 4.3, 0.3, 1.0, 0.9, 1.0, '#dddddd', 1, 0);
}

function lamp(b) {
  b.cylinder(0, 0.15, 0, 0.2, 0.3, 'y', '#2e3338', 0, 6);
  b.cylinder(0, 2.6, 0, 0.07, 5.2, 'y', '#3a4046', 0, 6, 0.05);
  b.box(0, 5.15, -0.7, 0.08, 0.08, 1.4, '#3a4046');
  b.box(0, 5.05, -1.35, 0.35, 0.12, 0.55, '#2e3338');
  b.box(0, 4.98, -1.35, 0.28, 0.04, 0.45, '#fff3c4');
}

function bench(b) {
  b.box(0, 0.45, 0, 1.8, 0.06, 0.45, '#8b5a2b');
  b.box(0, 0.75, 0.2, 1.8, 0.35, 0.05, '#8b5a2b');
  for (const x of [-0.8, 0.8]) b.box(x, 0.22, 0, 0.06, 0.45, 0.4, '#2e3338');
}

function stall(b) {
  b.box(0, 0.5, 0, 4.6, 1.0, 3.4, '#8b5a2b');
  for (let k = 0; k < 5; k++)
    b.ball(-1.8 + k * 0.9, 1.12, -0.6, 0.35, 0.2, 0.35, ['#e74c3c', '#f39c12', '#27ae60', '#f1c40f', '#8e44ad'][k]);
  for (const x of [-2.2, 2.2]) for (const z of [-1.6, 1.6]) b.box(x, 1.5, z, 0.1, 3, 0.1, '#5a3a1e');
  // Striped awning in the stall's own colour and white.
  for (let k = 0; k < 6; k++)
    b.taper(-2.08 + k * 0.833, 3.05, 0, 0.833, 0.15, 3.8, k % 2 ? '#ffffff' : '#ffffff', k % 2 ? 0 : 1);
}

function stove(b) {
  b.box(0, 0.45, 0, 1.0, 0.9, 0.9, '#e8e8e8');
  b.box(0, 0.45, -0.46, 0.8, 0.5, 0.02, '#202020'); // oven door glass
  b.box(0, 0.91, 0, 1.0, 0.02, 0.9, '#2b2b2b');
  for (const x of [-0.25, 0.25]) for (const z of [-0.2, 0.2]) b.cylinder(x, 0.93, z, 0.13, 0.02, 'y', '#444444', 0, 10);
  b.box(0, 1.05, 0.42, 1.0, 0.25, 0.06, '#d0d0d0'); // back panel with knobs
}

function fridge(b) {
  b.box(0, 1.0, 0, 0.9, 2.0, 0.8, '#f4f6f7');
  b.box(0, 1.32, -0.41, 0.86, 0.02, 0.02, '#a0a4a8');
  for (const y of [0.6, 1.6]) b.box(0.34, y, -0.43, 0.04, 0.35, 0.04, '#8a8f94');
}

function counter(b) {
  b.box(0, 0.44, 0, 1, 0.88, 1, '#ffffff', 1);
  b.box(0, 0.9, 0, 1.02, 0.04, 1.04, '#e8e2d6');
}

function table(b) {
  b.box(0, 0.76, 0, 1.6, 0.06, 1.0, '#ffffff', 1);
  for (const x of [-0.7, 0.7]) for (const z of [-0.4, 0.4]) b.box(x, 0.37, z, 0.07, 0.74, 0.07, '#5a3a1e');
}

function chair(b) {
  b.box(0, 0.45, 0, 0.45, 0.05, 0.45, '#ffffff', 1);
  b.box(0, 0.75, 0.2, 0.45, 0.55, 0.05, '#ffffff', 1);
  for (const x of [-0.19, 0.19]) for (const z of [-0.19, 0.19]) b.box(x, 0.22, z, 0.04, 0.45, 0.04, '#3a2a1a');
}

function sofa(b) {
  b.box(0, 0.25, 0, 2.0, 0.5, 0.9, '#ffffff', 1);
  b.box(0, 0.6, 0.35, 2.0, 0.7, 0.2, '#ffffff', 1);
  for (const x of [-0.95, 0.95]) b.box(x, 0.45, 0, 0.15, 0.5, 0.9, '#dddddd', 1);
}

function cupboard(b) {
  b.box(0, 0, 0, 1, 1, 1, '#ffffff', 1);
  b.box(0, 0, -0.51, 0.02, 0.9, 0.02, '#6b5a45');
  b.box(0.3, 0, -0.52, 0.1, 0.04, 0.03, '#b8bec4');
}

function plate(b) {
  b.cylinder(0, 0.02, 0, 0.5, 0.04, 'y', '#ffffff', 0, 14, 0.5);
  b.ball(-0.12, 0.09, 0, 0.17, 0.07, 0.13, '#f5d76e'); // eggs and toast
  b.ball(-0.12, 0.12, 0, 0.06, 0.04, 0.06, '#f39c12');
  b.box(0.18, 0.08, 0.02, 0.26, 0.05, 0.22, '#c68642');
}

function milk(b) {
  b.box(0, 0.4, 0, 0.6, 0.8, 0.6, '#ffffff');
  b.taper(0, 0.9, 0, 0.6, 0.2, 0.6, '#ffffff', 0, { front: 0.28, back: 0.28 });
  b.box(0, 0.45, -0.31, 0.5, 0.3, 0.02, '#2f6fd0');
}

function toyBox(b) {
  b.box(0, 0.4, 0, 1.5, 0.8, 1.0, '#ffffff', 1);
  b.box(0, 0.85, 0.05, 1.55, 0.1, 1.05, '#c0392b');
  b.ball(-0.4, 1.0, 0, 0.2, 0.2, 0.2, '#3498db');
  b.box(0.3, 1.0, 0.1, 0.3, 0.3, 0.3, '#f1c40f');
}

function basket(b) {
  b.taper(0, 0.4, 0, 2.6, 0.8, 1.2, '#ffffff', 1, { side: -0.2, front: -0.1, back: -0.1 });
  b.box(0, 0.82, 0, 2.4, 0.06, 1.0, '#5a3414');
}

function appleTree(b) {
  b.ball(0, 0, 0, 11, 1.25, 1, '#ffffff', 1, 1);
  for (let k = 0; k < 9; k++) b.ball(-9 + k * 2.25, -0.9 + (k % 2) * 0.3, -0.6, 0.35, 0.35, 0.3, '#c0392b');
}

function barrier(b) {
  b.box(0, 0.5, 0, 1, 1, 1, '#ffffff', 1);
}

function parkingBay(b) {
  for (const x of [-1.3, 1.3]) b.box(x, 0, 0, 0.12, 0.02, 5, '#f2f2f2');
  b.box(0, 0, 2.45, 2.7, 0.02, 0.12, '#f2f2f2');
}

export function propModels() {
  return {
    tree: build(tree, 'base'),
    street_lamp: build(lamp, 'base'),
    bench: build(bench, 'base'),
    stall: build(stall, 'base'),
    stove: build(stove, 'base'),
    fridge: build(fridge, 'base'),
    counter: build(counter, 'base'),
    table: build(table, 'base'),
    chair: build(chair, 'base'),
    sofa: build(sofa, 'base'),
    cupboard: build(cupboard),
    plate: build(plate),
    milk: build(milk),
    toy_box: build(toyBox, 'base'),
    basket: build(basket),
    apple_tree: build(appleTree),
    barrier: build(barrier, 'base'),
    parking_bay: build(parkingBay),
  };
}
