// The page: loads the game, then one animation loop steps the engine at its fixed rate and
// draws the latest snapshot (world, interface, sound, requests).
import { loadEngine } from './engine.js';
import { createRenderer } from './renderer.js';
import { createUi } from './ui.js';
import { attachInput } from './input.js';
import { createPlatform } from './platform.js';
import { createAudio } from './audio.js';
import { createStats } from './stats.js';

const MAX_DELTA = 0.25;     // a stalled tab catches up at most this much
const MAX_STEPS = 8;        // per drawn frame, so a slow device slows down instead of freezing

async function main() {
  const started = performance.now();
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const engine = await loadEngine();
  const params = new URLSearchParams(location.search);
  const seed = Number(params.get('seed')) || Date.now() % 1000000;
  // ?dev&level=N starts level N at once, whatever the saved progress.
  const level = params.has('dev') ? Number(params.get('level')) || 0 : 0;
  engine.boot(seed, level);

  const renderer = createRenderer(document.getElementById('world'));
  // ?dev&quality=low|medium|high starts at that quality, for measuring the budget.
  if (params.has('dev') && params.get('quality')) renderer.setQuality(params.get('quality'));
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
  const figures = createStats(renderer, params.has('dev'));
  // window.precinct.stats() gives the figures; its fields are the running counters.
  const stats = Object.assign(() => figures.figures(),
                              { frames: 0, steps: 0, engineMs: 0, firstFrameMs: null, snapshot: null });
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
    const engineMs = performance.now() - t0;
    platform.handle(snap);
    const t1 = performance.now();
    renderer.draw(snap);
    figures.frame(t1, engineMs, performance.now() - t1, snap.time);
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
  window.precinct = { engine, stats, seed, renderer };
}

const GAMEPLAY_SCENE = 2;

// A hidden page gets no animation frames, so the back key goes in with one step of its own:
// the game pauses as it would on a phone's back key. Only a running level is paused; in the
// menus the back key would open dialogs the player did not ask for.
function pauseIfPlaying(engine, snap) {
  if (!snap || snap.scene !== GAMEPLAY_SCENE || snap.timeScale === 0) return;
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
