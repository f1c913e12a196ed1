// The snapshot's records, read where the engine wrote them: a record's numbers are read when
// asked for, its vectors (a matrix, a colour, a position) are views of the memory, made again
// only when the record moves, and its strings come from a table the page decodes once per
// string.
/** @import { Layout } from './types.js' */

/**
 * The module's memory as typed arrays; `epoch` counts the times it grew (and moved).
 * @typedef {{ buffer: ArrayBufferLike | null, epoch: number, f32: Float32Array, i32: Int32Array,
 *   u32: Uint32Array, u8: Uint8Array, f64: Float64Array }} Heap
 * A field: [kind, offset in words, extra]. 'vec' fields are views of `extra` floats; 'text'
 * reads '' for none, 'optional' undefined for none (as a field left out); 'name' reads the
 * name `extra` gives the number.
 * @typedef {['float' | 'int' | 'bool' | 'text' | 'optional', number] | ['vec', number, number] |
 *   ['name', number, string[]]} Field
 * @typedef {{ at: number, epoch: number, place(at: number): any }} Placed
 * @typedef {{ new(): any, words: number }} RecordClass
 * @typedef {'view' | 'focus' | 'sky' | 'renderable' | 'light' | 'target' | 'particles' | 'widget' | 'sound'} RecordName
 */

/**
 * A class whose instances read one kind of record, `words` long, with the fields `fields`.
 * @param {Heap} heap
 * @param {string[]} strings
 * @param {string} type the record's name, for the fault when the engine has no such field
 * @param {number} words
 * @param {Record<string, Field>} fields
 * @returns {RecordClass}
 */
export function recordType(heap, strings, type, words, fields) {
  const scalars = {};
  const vectors = [];
  for (const [name, [kind, offset, extra]] of Object.entries(fields)) {
    // A page built against other records than the engine writes would read noise.
    if (typeof offset !== 'number') throw new Error(`the snapshot's ${type} record has no field for '${name}'`);
    if (kind === 'vec') vectors.push([name, offset, extra]);
    else scalars[name] = [kind, offset, extra];
  }
  class Record {
    constructor() {
      this.at = -1;
      this.epoch = -1;
    }

    // Points the record at the words from `at`; vectors follow when it moved.
    place(at) {
      if (at === this.at && this.epoch === heap.epoch) return this;
      this.at = at;
      this.epoch = heap.epoch;
      for (const [name, offset, length] of vectors) {
        Object.defineProperty(this, name, {
          value: heap.f32.subarray(at + offset, at + offset + length),
          writable: false,
          enumerable: true,
          configurable: true,
        });
      }
      return this;
    }
  }
  for (const [name, [kind, offset, extra]] of Object.entries(scalars)) {
    const get = {
      float() {
        return heap.f32[this.at + offset];
      },
      int() {
        return heap.i32[this.at + offset];
      },
      bool() {
        return heap.i32[this.at + offset] !== 0;
      },
      text() {
        return strings[heap.i32[this.at + offset]] ?? '';
      },
      optional() {
        const id = heap.i32[this.at + offset];
        return id ? strings[id] : undefined;
      },
      name() {
        return extra[heap.i32[this.at + offset]];
      },
    }[kind];
    Object.defineProperty(Record.prototype, name, { get, enumerable: true });
  }
  return Object.assign(Record, { words });
}

// Each record's fields as the page names them (snapshot/types.js), from where the layout
// says they are.
/** @type {{ [K in RecordName]: (r: Layout[K], L: Layout) => Record<string, Field> }} */
const FIELDS = {
  view: (v) => ({
    present: ['bool', v.present],
    position: ['vec', v.position, 3],
    rotation: ['vec', v.rotation, 4],
    fov: ['float', v.fieldOfView],
    near: ['float', v.nearClip],
    far: ['float', v.farClip],
    orthographic: ['bool', v.orthographic],
    orthographicSize: ['float', v.orthographicSize],
    viewport: ['vec', v.viewport, 4],
  }),
  focus: (f) => ({
    path: ['text', f.path],
    position: ['vec', f.position, 3],
    forward: ['vec', f.forward, 3],
    vehicle: ['bool', f.vehicle],
    kmh: ['float', f.speedKmh],
  }),
  sky: (s) => ({ name: ['text', s.name], texture: ['text', s.texture], colour: ['vec', s.colour, 4] }),
  renderable: (r, L) => ({
    matrix: ['vec', r.matrix, 16],
    colour: ['vec', r.colour, 4],
    size: ['vec', r.size, 3],
    shape: ['name', r.shape, L.shapes],
    path: ['text', r.path],
    model: ['text', r.model],
    label: ['text', r.label],
    texture: ['text', r.texture],
  }),
  light: (l, L) => ({
    type: ['name', l.type, L.lightTypes],
    colour: ['vec', l.colour, 4],
    intensity: ['float', l.intensity],
    range: ['float', l.range],
    position: ['vec', l.position, 3],
    forward: ['vec', l.forward, 3],
  }),
  target: (t) => ({
    path: ['text', t.path],
    position: ['vec', t.position, 3],
    priority: ['int', t.priority],
    bars: ['float', t.health],
  }),
  particles: (p) => ({
    path: ['text', p.path],
    colour: ['vec', p.colour, 4],
    size: ['float', p.size],
    first: ['int', p.first],
    count: ['int', p.count],
  }),
  widget: (w, L) => ({
    kind: ['name', w.kind, L.widgetKinds],
    path: ['text', w.path],
    rect: ['vec', w.rect, 4],
    colour: ['vec', w.colour, 4],
    sprite: ['optional', w.sprite],
    filled: ['bool', w.filled],
    fillMethod: ['text', w.fillMethod],
    fillAmount: ['float', w.fill],
    text: ['optional', w.text],
    fontSize: ['int', w.fontSize],
    alignment: ['optional', w.alignment],
    value: ['float', w.value],
    stick: ['vec', w.stick, 2],
    radius: ['float', w.radius],
    interactable: ['bool', w.interactable],
    outlined: ['bool', w.outline],
    outlineColour: ['vec', w.outlineColour, 4],
    outlineDistance: ['vec', w.outlineDistance, 2],
  }),
  sound: (s) => ({
    path: ['text', s.path],
    clip: ['text', s.clip],
    volume: ['float', s.volume],
    loop: ['bool', s.loop],
    time: ['float', s.time],
  }),
};

// What some records read besides their fields.
function addReadings(types, heap) {
  // Read as it was written out before: speed only for a vehicle.
  Object.defineProperty(types.focus.prototype, 'speedKmh', {
    get() {
      return this.vehicle ? this.kmh : undefined;
    },
  });
  Object.defineProperty(types.target.prototype, 'health', {
    get() {
      const h = this.bars;
      return h >= 0 ? h : undefined;
    },
  });
  // A copy of the record's words, and whether the record differs from such a copy (which then
  // takes its words): the page draws a widget again only when it changed.
  const Widget = types.widget;
  Widget.prototype.record = function () {
    return heap.i32.slice(this.at, this.at + Widget.words);
  };
  Widget.prototype.changed = function (copy) {
    const i32 = heap.i32;
    let changed = false;
    for (let k = 0; k < Widget.words; k++) {
      const word = i32[this.at + k];
      if (copy[k] !== word) {
        copy[k] = word;
        changed = true;
      }
    }
    return changed;
  };
}

/**
 * The classes of every record the layout describes, by the layout's names.
 * @param {Heap} heap
 * @param {string[]} strings
 * @param {Layout} layout
 * @returns {Record<RecordName, RecordClass>}
 */
export function recordTypes(heap, strings, layout) {
  const made = Object.entries(FIELDS).map(([name, fields]) => {
    if (!layout[name]) throw new Error(`the snapshot has no ${name} records`);
    return [name, recordType(heap, strings, name, layout[name].words, fields(layout[name], layout))];
  });
  const types = /** @type {Record<RecordName, RecordClass>} */ (Object.fromEntries(made));
  addReadings(types, heap);
  return types;
}
