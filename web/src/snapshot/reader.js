// The snapshot read in place (engine/host/FlatSnapshot.h, through web/main.cpp's directory).
// The snapshot keeps the shape the page has always read (snapshot/types.js), so its readers
// need not know where it lives: the same object every frame, its lists' records reused.
import { recordTypes } from './records.js';
/** @import { Layout, Request, Snapshot } from './types.js' */
/** @import { Heap, RecordClass } from './records.js' */

/** @type {readonly Request[]} */
const NONE = Object.freeze([]);

/**
 * The module's memory, seen again whenever it grew.
 * @param {{ HEAPU8: Uint8Array, HEAPF32: Float32Array, HEAP32: Int32Array, HEAPU32: Uint32Array,
 *   HEAPF64: Float64Array }} module
 */
function heapOf(module) {
  /** @type {Heap} */
  const heap = { buffer: null, epoch: 0, f32: null, i32: null, u32: null, u8: null, f64: null };
  return {
    heap,
    refresh() {
      if (module.HEAPU8.buffer === heap.buffer) return;
      heap.buffer = module.HEAPU8.buffer;
      heap.epoch += 1;
      heap.f32 = module.HEAPF32;
      heap.i32 = module.HEAP32;
      heap.u32 = module.HEAPU32;
      heap.u8 = module.HEAPU8;
      heap.f64 = module.HEAPF64;
    },
  };
}

/**
 * The string table, decoding only the strings it has not seen in this generation.
 * @param {Heap} heap
 * @param {Record<string, number>} at the directory's entries by name
 */
function stringTable(heap, at) {
  /** @type {string[]} */
  const strings = [];
  let generation = -1;
  const decoder = new TextDecoder();
  return {
    strings,
    /** @param {number} dir */
    read(dir) {
      const u32 = heap.u32;
      if (u32[dir + at.stringGeneration] !== generation) {
        generation = u32[dir + at.stringGeneration];
        strings.length = 0;
      }
      const count = u32[dir + at.stringCount];
      const spans = u32[dir + at.stringSpans] >> 2;
      const bytes = u32[dir + at.stringBytes];
      for (let id = strings.length; id < count; id++) {
        const start = bytes + heap.i32[spans + 2 * id];
        strings.push(decoder.decode(heap.u8.subarray(start, start + heap.i32[spans + 2 * id + 1])));
      }
    },
  };
}

/**
 * The lists of records, each record kept from frame to frame, and the requests.
 * @param {Heap} heap
 * @param {Record<string, number>} at the directory's entries by name
 * @param {string[]} strings
 * @param {Layout['request']} r
 */
function listReader(heap, at, strings, r) {
  const pools = new Map(); // list -> its records, reused frame to frame

  /**
   * @param {any[]} list
   * @param {RecordClass} Type
   * @param {number} dir
   * @param {string} name
   * @param {string} countName
   */
  function read(list, Type, dir, name, countName) {
    const base = heap.u32[dir + at[name]] >> 2;
    const count = heap.u32[dir + at[countName]];
    let pool = pools.get(list);
    if (!pool) pools.set(list, (pool = []));
    for (let i = 0; i < count; i++) {
      if (i === pool.length) pool.push(new Type());
      list[i] = pool[i].place(base + i * Type.words);
    }
    list.length = count;
  }

  /**
   * Requests are seldom: plain objects, made when there are any.
   * @param {number} dir
   * @param {string} name
   * @param {string} countName
   * @param {string[]} kinds
   * @returns {readonly Request[]}
   */
  function requests(dir, name, countName, kinds) {
    const count = heap.u32[dir + at[countName]];
    if (!count) return NONE;
    const base = heap.u32[dir + at[name]] >> 2;
    const out = [];
    for (let i = 0; i < count; i++) {
      const w = base + i * r.words;
      out.push({
        kind: kinds[heap.i32[w + r.kind]],
        text: strings[heap.i32[w + r.text]] ?? '',
        number: heap.i32[w + r.number],
      });
    }
    return out;
  }

  return { read, requests };
}

/**
 * Reads the snapshot at a directory's address, as web/main.cpp hands it out.
 * @param {Parameters<typeof heapOf>[0]} module
 * @param {Layout} layout
 * @returns {{ read(address: number): Snapshot }}
 */
export function snapshotReader(module, layout) {
  const at = Object.fromEntries(layout.directory.map((name, i) => [name, i]));
  const memory = heapOf(module);
  const heap = memory.heap;
  const table = stringTable(heap, at);
  const strings = table.strings;
  const L = layout;
  const types = recordTypes(heap, strings, layout);
  const camera = new types.view();
  const focus = new types.focus();
  const sky = new types.sky();
  const lists = listReader(heap, at, strings, layout.request);
  /** @type {Snapshot} */
  const snap = {
    frame: 0,
    time: 0,
    timeScale: 1,
    paused: false,
    scene: -1,
    listenerVolume: 1,
    camera,
    insets: [],
    focus: null,
    targets: [],
    meshes: [],
    lights: [],
    particles: [],
    points: new Float32Array(0),
    sky: null,
    widgets: [],
    sounds: [],
    device: NONE,
    ads: NONE,
  };

  /** @param {number} dir */
  function readPoints(dir) {
    const base = heap.u32[dir + at.points] >> 2;
    const floats = heap.u32[dir + at.pointFloats];
    const p = snap.points;
    if (p.buffer !== heap.buffer || p.byteOffset !== base * 4 || p.length !== floats) {
      snap.points = heap.f32.subarray(base, base + floats);
    }
  }

  /** @param {number} dir */
  function readHeader(dir) {
    const h = heap.u32[dir + at.header] >> 2;
    const H = L.header;
    snap.time = heap.f64[h >> 1];
    snap.frame = heap.f64[(h >> 1) + 1];
    snap.timeScale = heap.f32[h + H.timeScale];
    snap.paused = heap.i32[h + H.paused] !== 0;
    snap.scene = heap.i32[h + H.scene];
    snap.listenerVolume = heap.f32[h + H.listenerVolume];
    camera.place(h + H.camera);
    focus.place(h + H.focus);
    snap.focus = heap.i32[h + H.focus + L.focus.present] ? focus : null;
    sky.place(h + H.sky);
    snap.sky = heap.i32[h + H.sky + L.sky.present] ? sky : null;
  }

  return {
    read(address) {
      if (!address) return snap;
      memory.refresh();
      const dir = address >> 2;
      table.read(dir);
      readHeader(dir);
      lists.read(snap.insets, types.view, dir, 'insets', 'insetCount');
      lists.read(snap.meshes, types.renderable, dir, 'renderables', 'renderableCount');
      lists.read(snap.lights, types.light, dir, 'lights', 'lightCount');
      lists.read(snap.targets, types.target, dir, 'targets', 'targetCount');
      lists.read(snap.particles, types.particles, dir, 'particles', 'particleCount');
      lists.read(snap.widgets, types.widget, dir, 'widgets', 'widgetCount');
      lists.read(snap.sounds, types.sound, dir, 'sounds', 'soundCount');
      readPoints(dir);
      snap.device = lists.requests(dir, 'deviceRequests', 'deviceRequestCount', L.deviceKinds);
      snap.ads = lists.requests(dir, 'adRequests', 'adRequestCount', L.adKinds);
      return snap;
    },
  };
}
