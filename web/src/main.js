// The page: loads the game, then one animation loop steps the engine at its fixed rate and
// draws the latest snapshot (world, interface, sound, requests).
import { loadEngine } from './engine.js';
import { createRenderer } from './renderer.js';
import { createUi } from './ui.js';
import { attachInput } from './input.js';
import { createPlatform } from './platform.js';
import { createAudio } from './audio.js';
import { createStats, showStats } from './stats.js';
import { createHud } from './hud.js';
import { createMiniMap } from './minimap.js';
import { createEffects } from './effects.js';

const MAX_DELTA = 0.25; // a stalled tab catches up at most this much
// `?dev` shows the figures, the log and "save this run"; players get a quiet page.
const DEV = new URLSearchParams(location.search).has('dev');

async function main() {
  const started = performance.now();
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const engine = await loadEngine();
  engine.setLog(DEV);
  const params = new URLSearchParams(location.search);
  const seed = Number(params.get('seed')) || Date.now() % 1000000;
  // ?dev&level=N starts level N at once, whatever the saved progress.
  const level = DEV ? Number(params.get('level')) || 0 : 0;
  engine.boot(seed, level);

  const renderer = createRenderer(document.getElementById('world'));
  // ?dev&quality=low|medium|high starts at that quality, for measuring the budget.
  if (DEV && params.get('quality')) renderer.setQuality(params.get('quality'));
  const ui = createUi(document.getElementById('ui'));
  const hud = createHud(document.getElementById('ui'));
  const miniMap = createMiniMap(ui, document.getElementById('ui'));
  const platform = createPlatform(document.getElementById('overlays'), document.getElementById('ui'), engine);
  const audio = createAudio();
  const input = attachInput(stage, engine, ui, () => audio.start());
  const effects = createEffects(renderer, audio);

  function resize() {
    renderer.resize(window.innerWidth, window.innerHeight);
    const canvasWidth = ui.layout(window.innerWidth, window.innerHeight);
    hud.layout(canvasWidth);
    miniMap.layout(canvasWidth);
    platform.layout(canvasWidth);
    engine.screen(canvasWidth);
  }
  window.addEventListener('resize', resize);
  resize();

  const fixedStep = engine.fixedStep();
  // Enough steps per drawn frame to keep real time down to 1 / MAX_DELTA frames per second.
  const maxSteps = Math.ceil(MAX_DELTA / fixedStep);
  const loop = { frames: 0, steps: 0, engineMs: 0, firstFrameMs: null, snapshot: null };
  const stats = createStats(renderer, fixedStep);
  if (DEV) {
    showStats(stats);
    addSaveRunButton(engine);
  }
  let last = performance.now();
  let owed = 0;

  function tick(now) {
    // Whatever goes wrong in one frame, the next one still comes.
    requestAnimationFrame(tick);
    const delta = Math.min((now - last) / 1000, MAX_DELTA);
    last = now;
    owed += delta;
    const steps = Math.min(Math.floor(owed / fixedStep), maxSteps);
    owed = Math.min(owed - steps * fixedStep, fixedStep);
    input.pollGamepad();
    const t0 = performance.now();
    const ran = loop.frames === 0 ? Math.max(steps, 1) : steps;
    engine.step(ran);
    const snap = engine.snapshot();
    const t1 = performance.now();
    loop.engineMs += t1 - t0;
    loop.steps += ran;
    platform.handle(snap);
    effects.update(snap, t1);
    renderer.draw(snap);
    const route = engine.route();
    miniMap.draw(snap, route);
    hud.draw(snap, route);
    ui.draw(snap.widgets);
    platform.place(snap, keptByHud(hud, miniMap));
    audio.update(snap);
    const t2 = performance.now();
    stats.frame(t2, ran, t1 - t0, t2 - t1);
    loop.snapshot = snap;
    loop.frames += 1;
    if (loop.firstFrameMs === null) {
      loop.firstFrameMs = performance.now() - started;
      status.remove();
    }
  }
  requestAnimationFrame(tick);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) pauseIfPlaying(engine, loop.snapshot);
  });
  // For the browser tests and for anyone curious in the console.
  window.precinct = { engine, loop, seed, stats: () => stats.read(), audio, effects, renderer, miniMap };
  if (DEV) window.precinct.dev = { call: engine.devCall };
}

// What the HUD shows that banners and notices must leave clear.
function keptByHud(hud, miniMap) {
  const kept = hud.reserved();
  const map = miniMap.rect();
  if (map) kept.push(map);
  return kept;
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

// Downloads the run's input as a replay script; a tool for finding faults, so only in ?dev.
function addSaveRunButton(engine) {
  const button = document.createElement('button');
  button.id = 'save-run';
  button.title = "Download this run's input as a replay script";
  button.textContent = 'save this run';
  button.addEventListener('click', () => saveRun(engine.recording()));
  document.body.appendChild(button);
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
  navigator.serviceWorker.register('sw.js').catch(() => {
    /* offline play is a bonus */
  });
}
