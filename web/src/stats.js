// How the page keeps up: frames drawn per second, the engine's and the drawing's share of a
// frame, and game speed (run seconds the engine stepped per real second, 1 when the game
// keeps real time). Figures cover the last second or so, so a slow patch shows at once.
const WINDOW_MS = 1000;

export function createStats(renderer, fixedStep) {
  const samples = [];  // { at, steps, engineMs, drawMs }

  function frame(at, steps, engineMs, drawMs) {
    samples.push({ at, steps, engineMs, drawMs });
    while (samples.length > 2 && at - samples[0].at > WINDOW_MS) samples.shift();
  }

  function read() {
    const draws = renderer.stats?.() ?? {};
    const span = samples.length > 1 ? samples.at(-1).at - samples[0].at : 0;
    // The first sample opens the window: its steps were owed from before it.
    const later = samples.slice(1);
    const sum = (key) => later.reduce((total, s) => total + s[key], 0);
    const frames = later.length;
    return {
      fps: span > 0 ? (frames * 1000) / span : 0,
      drawCalls: draws.drawCalls ?? 0,
      triangles: draws.triangles ?? 0,
      engineMs: frames ? sum('engineMs') / frames : 0,
      drawMs: frames ? sum('drawMs') / frames : 0,
      gameSpeed: span > 0 ? (sum('steps') * fixedStep * 1000) / span : 0,
    };
  }

  return { frame, read };
}

// The ?dev corner: the figures above, twice a second.
export function showStats(stats) {
  const panel = document.createElement('pre');
  panel.id = 'dev-stats';
  document.body.appendChild(panel);
  setInterval(() => {
    const s = stats.read();
    panel.textContent = `${s.fps.toFixed(1)} fps  speed ${s.gameSpeed.toFixed(2)}x\n` +
      `engine ${s.engineMs.toFixed(1)} ms  draw ${s.drawMs.toFixed(1)} ms\n` +
      `${s.drawCalls} draws  ${s.triangles} triangles`;
  }, 500);
}
