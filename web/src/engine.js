// The game in WebAssembly, behind the C API of web/main.cpp.
import createPrecinct from '../precinct.mjs';
import { snapshotReader } from './snapshot/reader.js';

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
  /** @type {ReturnType<typeof snapshotReader>} */
  let reader = null;
  const route = {
    version: 0,
    present: false,
    goal: '',
    points: [],
    next: 0,
    aim: [0, 0, 0],
    remaining: 0,
    goalPosition: [0, 0, 0],
  };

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
