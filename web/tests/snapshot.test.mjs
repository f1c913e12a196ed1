// The page reads the snapshot's records by the offsets the engine's layout gives: a layout
// without a field the page reads stops the boot instead of reading noise every frame.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { recordTypes } from '../src/snapshot/records.js';

const words = (names) => ({ words: names.length, ...Object.fromEntries(names.map((n, i) => [n, i])) });
const LAYOUT = {
  view: words([
    'present',
    'position',
    'rotation',
    'fieldOfView',
    'nearClip',
    'farClip',
    'orthographic',
    'orthographicSize',
    'viewport',
  ]),
  focus: words(['present', 'path', 'position', 'forward', 'vehicle', 'speedKmh']),
  sky: words(['present', 'name', 'texture', 'colour']),
  renderable: words(['matrix', 'colour', 'size', 'shape', 'path', 'model', 'label', 'texture']),
  light: words(['type', 'colour', 'intensity', 'range', 'position', 'forward']),
  target: words(['path', 'position', 'priority', 'health']),
  particles: words(['path', 'colour', 'size', 'first', 'count']),
  widget: words([
    'kind',
    'path',
    'rect',
    'colour',
    'sprite',
    'filled',
    'fillMethod',
    'fill',
    'text',
    'fontSize',
    'alignment',
    'value',
    'stick',
    'radius',
    'interactable',
    'outline',
    'outlineColour',
    'outlineDistance',
  ]),
  sound: words(['path', 'clip', 'volume', 'loop', 'time']),
  shapes: ['box', 'sphere'],
  lightTypes: ['directional', 'point'],
  widgetKinds: ['image', 'text'],
};

const without = (object, key) => Object.fromEntries(Object.entries(object).filter(([k]) => k !== key));

function heapOf(ints) {
  const i32 = new Int32Array(ints);
  return { buffer: i32.buffer, epoch: 1, i32, f32: new Float32Array(i32.buffer) };
}

test('a sound record reads its strings, numbers and flags where the layout puts them', () => {
  const heap = heapOf([2, 1, 0, 1, 0]);
  heap.f32[2] = 0.5;
  const types = recordTypes(heap, ['', 'siren_loop', '/Car/Siren'], LAYOUT);
  const sound = new types.sound().place(0);
  assert.deepEqual(
    { ...sound, path: sound.path, clip: sound.clip, volume: sound.volume, loop: sound.loop },
    { at: 0, epoch: 1, path: '/Car/Siren', clip: 'siren_loop', volume: 0.5, loop: true },
  );
});

test('a layout without a field the page reads stops the reader being made', () => {
  const cases = [
    ['view', 'farClip', /view record has no field for 'far'/],
    ['widget', 'outline', /widget record has no field for 'outlined'/],
  ];
  for (const [record, field, fault] of cases) {
    assert.throws(() => recordTypes(heapOf([0]), [''], { ...LAYOUT, [record]: without(LAYOUT[record], field) }), fault);
  }
  assert.throws(() => recordTypes(heapOf([0]), [''], without(LAYOUT, 'sound')), /no sound records/);
});
