// The game in WebAssembly, behind the C API of web/main.cpp.
import createPrecinct from '../precinct.mjs';

export async function loadEngine() {
  const module = await createPrecinct();
  const call = (name, ret, args) => module.cwrap(name, ret, args);
  const api = {
    boot: call('precinct_boot', 'number', ['number', 'number']),
    errors: call('precinct_errors', 'string', []),
    fixedStep: call('precinct_fixed_step', 'number', []),
    snapshotLayout: call('precinct_snapshot_layout', 'string', []),
    pointer: call('precinct_pointer', null, ['number', 'number', 'number', 'number']),
    key: call('precinct_key', null, ['number', 'string']),
    control: call('precinct_control', null, ['string', 'number']),
    screen: call('precinct_screen', null, ['number']),
    videoDone: call('precinct_video_done', null, []),
    advertClosed: call('precinct_advert_closed', null, []),
    rewardedShown: call('precinct_rewarded_shown', null, []),
    rewardedCompleted: call('precinct_rewarded_completed', null, []),
    recording: call('precinct_recording', 'string', []),
    devCall: call('precinct_dev_call', 'number', ['string', 'string', 'string']),
    setLog: call('precinct_set_log', null, ['number']),
    routePlan: call('precinct_route', 'string', []),
  };
  let reader = null;
  const route = { version: 0, present: false, goal: '', points: [], next: 0, aim: [0, 0, 0], remaining: 0,
                  goalPosition: [0, 0, 0] };

  return {
    // The game's log in the console (on) or nowhere (off, the default).
    setLog: (on) => api.setLog(on ? 1 : 0),
    boot(seed, level = 0) {
      if (!api.boot(seed, level)) throw new Error('the game did not start:\n' + api.errors());
      reader = snapshotReader(module, JSON.parse(api.snapshotLayout()));
    },
    fixedStep: () => api.fixedStep(),
    // Called every drawn frame, so straight to the export: cwrap's wrapper makes garbage.
    step: (count) => module._precinct_step(count),
    // The last frame, read in place: the same object every call, its records views of the
    // module's memory, valid until the next call.
    snapshot: () => reader.read(module._precinct_snapshot()),
    // The way to the player's next goal (engine/host/Route.h) after the last frame: the goal's
    // path and the route's points (fetched again only when the plan changes), the point the
    // arrow aims at, the metres left along the route and where the goal is now; positions in
    // the snapshot's frame. The same object every call.
    route() {
      const at = module._precinct_route_progress() >> 3;
      if (!at) return route;
      const f64 = module.HEAPF64;
      if (f64[at] !== route.version) {
        route.version = f64[at];
        const plan = JSON.parse(api.routePlan());
        route.goal = plan.goal ?? '';
        route.points = plan.points ?? [];
      }
      route.present = f64[at + 1] !== 0;
      route.next = f64[at + 2];
      for (let k = 0; k < 3; k++) {
        route.aim[k] = f64[at + 3 + k];
        route.goalPosition[k] = f64[at + 7 + k];
      }
      route.remaining = f64[at + 6];
      return route;
    },
    pointerDown: (id, x, y) => api.pointer(0, id, x, y),
    pointerMove: (id, x, y) => api.pointer(1, id, x, y),
    pointerUp: (id, x, y) => api.pointer(2, id, x, y),
    keyDown: (name) => api.key(1, name),
    keyUp: (name) => api.key(0, name),
    control: (name, value) => api.control(name, value),
    // The width of the 720-high reference canvas the page lays the interface out in.
    screen: (canvasWidth) => api.screen(canvasWidth),
    videoDone: () => api.videoDone(),
    advertClosed: () => api.advertClosed(),
    rewardedShown: () => api.rewardedShown(),
    rewardedCompleted: () => api.rewardedCompleted(),
    recording: () => api.recording(),
    // Debug aid (?dev only): a registered method called by name, as a scene binding would.
    devCall: (path, component, method) => api.devCall(path, component, method) === 1,
  };
}

// ---- The snapshot read in place (engine/host/FlatSnapshot.h).
//
// Records are read where the engine wrote them: a record's numbers are read when asked for,
// its vectors (a matrix, a colour, a position) are views of the memory, made again only when
// the record moves, and its strings come from a table the page decodes once per string. The
// snapshot keeps the shape the page has always read (meshes, widgets, sounds, ...), so its
// readers need not know where it lives.

const NONE = Object.freeze([]);

// Field kinds: [kind, extra]. 'vec' fields are views; 'text' reads '' for none, 'optional'
// undefined for none (as a field left out).
function recordType(heap, strings, words, fields) {
  const scalars = {};
  const vectors = [];
  for (const [name, [kind, offset, extra]] of Object.entries(fields)) {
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
        Object.defineProperty(this, name, { value: heap.f32.subarray(at + offset, at + offset + length),
                                            writable: false, enumerable: true, configurable: true });
      }
      return this;
    }
  }
  for (const [name, [kind, offset, extra]] of Object.entries(scalars)) {
    const get = {
      float() { return heap.f32[this.at + offset]; },
      int() { return heap.i32[this.at + offset]; },
      bool() { return heap.i32[this.at + offset] !== 0; },
      text() { return strings[heap.i32[this.at + offset]] ?? ''; },
      optional() { const id = heap.i32[this.at + offset]; return id ? strings[id] : undefined; },
      name() { return extra[heap.i32[this.at + offset]]; },
    }[kind];
    Object.defineProperty(Record.prototype, name, { get, enumerable: true });
  }
  Record.words = words;
  return Record;
}

function snapshotReader(module, layout) {
  const at = Object.fromEntries(layout.directory.map((name, i) => [name, i]));
  const heap = { buffer: null, epoch: 0, f32: null, i32: null, u32: null, u8: null, f64: null };
  const strings = [];
  let generation = -1;
  const decoder = new TextDecoder();
  const L = layout;
  const type = (name, fields) => recordType(heap, strings, L[name].words, fields(L[name]));

  const View = type('view', (v) => ({
    present: ['bool', v.present], position: ['vec', v.position, 3], rotation: ['vec', v.rotation, 4],
    fov: ['float', v.fieldOfView], near: ['float', v.nearClip], far: ['float', v.farClip],
    orthographic: ['bool', v.orthographic], orthographicSize: ['float', v.orthographicSize],
    viewport: ['vec', v.viewport, 4],
  }));
  const Focus = type('focus', (f) => ({
    path: ['text', f.path], position: ['vec', f.position, 3], forward: ['vec', f.forward, 3],
    vehicle: ['bool', f.vehicle], kmh: ['float', f.speedKmh],
  }));
  // Read as it was written out before: speed only for a vehicle.
  Object.defineProperty(Focus.prototype, 'speedKmh', { get() { return this.vehicle ? this.kmh : undefined; } });
  const Sky = type('sky', (s) => ({ name: ['text', s.name], texture: ['text', s.texture], colour: ['vec', s.colour, 4] }));
  const Mesh = type('renderable', (r) => ({
    matrix: ['vec', r.matrix, 16], colour: ['vec', r.colour, 4], size: ['vec', r.size, 3],
    shape: ['name', r.shape, L.shapes], path: ['text', r.path], model: ['text', r.model],
    label: ['text', r.label], texture: ['text', r.texture],
  }));
  const Light = type('light', (l) => ({
    type: ['name', l.type, L.lightTypes], colour: ['vec', l.colour, 4], intensity: ['float', l.intensity],
    range: ['float', l.range], position: ['vec', l.position, 3], forward: ['vec', l.forward, 3],
  }));
  const Target = type('target', (t) => ({
    path: ['text', t.path], position: ['vec', t.position, 3], priority: ['int', t.priority], bars: ['float', t.health],
  }));
  Object.defineProperty(Target.prototype, 'health', { get() { const h = this.bars; return h >= 0 ? h : undefined; } });
  const Particles = type('particles', (p) => ({
    path: ['text', p.path], colour: ['vec', p.colour, 4], size: ['float', p.size], first: ['int', p.first],
    count: ['int', p.count],
  }));
  const Widget = type('widget', (w) => ({
    kind: ['name', w.kind, L.widgetKinds], path: ['text', w.path], rect: ['vec', w.rect, 4],
    colour: ['vec', w.colour, 4], sprite: ['optional', w.sprite], filled: ['bool', w.filled],
    fillMethod: ['text', w.fillMethod], fillAmount: ['float', w.fill], text: ['optional', w.text],
    fontSize: ['int', w.fontSize], alignment: ['optional', w.alignment], value: ['float', w.value],
    stick: ['vec', w.stick, 2], radius: ['float', w.radius], interactable: ['bool', w.interactable],
    outlined: ['bool', w.outline], outlineColour: ['vec', w.outlineColour, 4],
    outlineDistance: ['vec', w.outlineDistance, 2],
  }));
  // A copy of the record's words, and whether the record differs from such a copy (which then
  // takes its words): the page draws a widget again only when it changed.
  Widget.prototype.record = function () { return heap.i32.slice(this.at, this.at + Widget.words); };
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
  const Sound = type('sound', (s) => ({
    path: ['text', s.path], clip: ['text', s.clip], volume: ['float', s.volume], loop: ['bool', s.loop],
    time: ['float', s.time],
  }));

  const camera = new View();
  const focus = new Focus();
  const sky = new Sky();
  const pools = new Map();  // list -> its records, reused frame to frame
  const snap = {
    frame: 0, time: 0, timeScale: 1, paused: false, scene: -1, listenerVolume: 1, camera, insets: [], focus: null,
    targets: [], meshes: [], lights: [], particles: [], points: new Float32Array(0), sky: null, widgets: [],
    sounds: [], device: NONE, ads: NONE,
  };

  function refreshHeap() {
    if (module.HEAPU8.buffer === heap.buffer) return;
    heap.buffer = module.HEAPU8.buffer;
    heap.epoch += 1;
    heap.f32 = module.HEAPF32;
    heap.i32 = module.HEAP32;
    heap.u32 = module.HEAPU32;
    heap.u8 = module.HEAPU8;
    heap.f64 = module.HEAPF64;
  }

  function readStrings(dir) {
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
  }

  function readList(list, Type, dir, name, countName) {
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

  // Requests are seldom: plain objects, made when there are any.
  function readRequests(dir, name, countName, kinds) {
    const count = heap.u32[dir + at[countName]];
    if (!count) return NONE;
    const base = heap.u32[dir + at[name]] >> 2;
    const r = L.request;
    const out = [];
    for (let i = 0; i < count; i++) {
      const w = base + i * r.words;
      out.push({ kind: kinds[heap.i32[w + r.kind]], text: strings[heap.i32[w + r.text]] ?? '',
                 number: heap.i32[w + r.number] });
    }
    return out;
  }

  function readPoints(dir) {
    const base = heap.u32[dir + at.points] >> 2;
    const floats = heap.u32[dir + at.pointFloats];
    const p = snap.points;
    if (p.buffer !== heap.buffer || p.byteOffset !== base * 4 || p.length !== floats) {
      snap.points = heap.f32.subarray(base, base + floats);
    }
  }

  return {
    read(address) {
      if (!address) return snap;
      refreshHeap();
      const dir = address >> 2;
      readStrings(dir);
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
      readList(snap.insets, View, dir, 'insets', 'insetCount');
      readList(snap.meshes, Mesh, dir, 'renderables', 'renderableCount');
      readList(snap.lights, Light, dir, 'lights', 'lightCount');
      readList(snap.targets, Target, dir, 'targets', 'targetCount');
      readList(snap.particles, Particles, dir, 'particles', 'particleCount');
      readList(snap.widgets, Widget, dir, 'widgets', 'widgetCount');
      readList(snap.sounds, Sound, dir, 'sounds', 'soundCount');
      readPoints(dir);
      snap.device = readRequests(dir, 'deviceRequests', 'deviceRequestCount', L.deviceKinds);
      snap.ads = readRequests(dir, 'adRequests', 'adRequestCount', L.adKinds);
      return snap;
    },
  };
}
