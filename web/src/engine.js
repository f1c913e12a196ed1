// The game in WebAssembly, behind the C API of web/main.cpp.
import createPrecinct from '../precinct.mjs';

export async function loadEngine() {
  const module = await createPrecinct();
  const call = (name, ret, args) => module.cwrap(name, ret, args);
  const api = {
    boot: call('precinct_boot', 'number', ['number', 'number']),
    errors: call('precinct_errors', 'string', []),
    fixedStep: call('precinct_fixed_step', 'number', []),
    step: call('precinct_step', null, ['number']),
    snapshotText: call('precinct_snapshot', 'string', []),
    matrices: call('precinct_matrices', 'number', []),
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
  };

  return {
    // The game's log in the console (on) or nowhere (off, the default).
    setLog: (on) => api.setLog(on ? 1 : 0),
    boot(seed, level = 0) {
      if (!api.boot(seed, level)) throw new Error('the game did not start:\n' + api.errors());
    },
    fixedStep: () => api.fixedStep(),
    step: (count) => api.step(count),
    // The last frame as plain data; each mesh gets a view of its 16 matrix floats, valid
    // until the next call (wasm memory may move when it grows).
    snapshot() {
      const snap = JSON.parse(api.snapshotText());
      const base = api.matrices() >> 2;
      const heap = module.HEAPF32;
      snap.meshes.forEach((mesh, i) => {
        mesh.matrix = heap.subarray(base + i * 16, base + i * 16 + 16);
      });
      return snap;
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
