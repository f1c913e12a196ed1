// How the page keeps up: frames drawn per second, the engine's and the drawing's share of a
// frame, and game speed (run seconds the engine stepped per real second, 1 when the game
// keeps real time). Figures cover the last second or so, so a slow patch shows at once.
const WINDOW_MS = 1000;

export function createStats(renderer, fixedStep) {
  // The samples of the window in a ring of records reused frame after frame.
  const CAPACITY = 1024;
  const ring = Array.from({ length: CAPACITY }, () => ({ at: 0, steps: 0, engineMs: 0, drawMs: 0 }));
  let first = 0;
  let count = 0;
  const sample = (i) => ring[(first + i) % CAPACITY];
  const drop = () => {
    first = (first + 1) % CAPACITY;
    count -= 1;
  };

  function frame(at, steps, engineMs, drawMs) {
    if (count === CAPACITY) drop();
    const s = sample(count);
    s.at = at;
    s.steps = steps;
    s.engineMs = engineMs;
    s.drawMs = drawMs;
    count += 1;
    while (count > 2 && at - sample(0).at > WINDOW_MS) drop();
  }

  function read() {
    const draws = renderer.stats?.() ?? {};
    const span = count > 1 ? sample(count - 1).at - sample(0).at : 0;
    // The first sample opens the window: its steps were owed from before it.
    const frames = Math.max(count - 1, 0);
    const sum = (key) => {
      let total = 0;
      for (let i = 1; i < count; i++) total += sample(i)[key];
      return total;
    };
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
    panel.textContent =
      `${s.fps.toFixed(1)} fps  speed ${s.gameSpeed.toFixed(2)}x\n` +
      `engine ${s.engineMs.toFixed(1)} ms  draw ${s.drawMs.toFixed(1)} ms\n` +
      `${s.drawCalls} draws  ${s.triangles} triangles`;
  }, 500);
}
