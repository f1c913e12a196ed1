// The page: loads the game, then one animation loop steps the engine at its fixed rate and
// draws the latest snapshot (world, interface, sound, requests).
import { loadEngine } from './engine.js';
import { createRenderer } from './renderer.js';
import { createUi } from './ui.js';
import { attachInput } from './input.js';
import { createPlatform } from './platform.js';
import { createAudio } from './audio.js';

const MAX_DELTA = 0.25;     // a stalled tab catches up at most this much
const MAX_STEPS = 8;        // per drawn frame, so a slow device slows down instead of freezing

async function main() {
  const started = performance.now();
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const engine = await loadEngine();
  const seed = Number(new URLSearchParams(location.search).get('seed')) || Date.now() % 1000000;
  engine.boot(seed);

  const renderer = createRenderer(document.getElementById('world'));
  const ui = createUi(document.getElementById('ui'));
  const platform = createPlatform(document.getElementById('overlays'), engine);
  const audio = createAudio();
  const input = attachInput(stage, engine, ui, () => audio.start());

  function resize() {
    renderer.resize(window.innerWidth, window.innerHeight);
    ui.layout(window.innerWidth, window.innerHeight);
  }
  window.addEventListener('resize', resize);
  resize();

  document.getElementById('save-run').addEventListener('click', () => saveRun(engine.recording()));

  const fixedStep = engine.fixedStep();
  const stats = { frames: 0, steps: 0, engineMs: 0, firstFrameMs: null, snapshot: null };
  let last = performance.now();
  let owed = 0;

  function tick(now) {
    // Whatever goes wrong in one frame, the next one still comes.
    requestAnimationFrame(tick);
    const delta = Math.min((now - last) / 1000, MAX_DELTA);
    last = now;
    owed += delta;
    const steps = Math.min(Math.floor(owed / fixedStep), MAX_STEPS);
    owed = Math.min(owed - steps * fixedStep, fixedStep);
    input.pollGamepad();
    const t0 = performance.now();
    engine.step(stats.frames === 0 ? Math.max(steps, 1) : steps);
    const snap = engine.snapshot();
    stats.engineMs += performance.now() - t0;
    stats.steps += steps;
    platform.handle(snap);
    renderer.draw(snap);
    ui.draw(snap.widgets);
    audio.update(snap);
    stats.snapshot = snap;
    stats.frames += 1;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now() - started;
      status.remove();
    }
  }
  requestAnimationFrame(tick);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) pauseIfPlaying(engine, stats.snapshot);
  });
  // For the browser tests and for anyone curious in the console.
  window.precinct = { engine, stats, seed };
  if (new URLSearchParams(location.search).has('dev')) window.precinct.dev = { call: engine.devCall };
}

const GAMEPLAY_SCENE = 2;

// A hidden page gets no animation frames, so the back key goes in with one step of its own:
// the game pauses as it would on a phone's back key. Only a running level is paused; in the
// menus the back key would open dialogs the player did not ask for, and over a pause or
// result dialog it would press back again (a frozen game's time scale is not 0, so the
// snapshot says when the game is paused).
function pauseIfPlaying(engine, snap) {
  if (!snap || snap.scene !== GAMEPLAY_SCENE || snap.paused) return;
  engine.keyDown('Escape');
  engine.step(1);
  engine.keyUp('Escape');
}

function saveRun(text) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = `precinct-run-${new Date().toISOString().replace(/[:.]/g, '-')}.txt`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

main().catch((error) => {
  document.getElementById('status').textContent = String(error.message || error);
  console.error(error);
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(() => { /* offline play is a bonus */ });
}
