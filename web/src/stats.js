// The page's figures for the budget: frames drawn per second, the renderer's draw calls and
// triangles of the last frame, engine and drawing milliseconds per drawn frame, and game
// seconds per real second, over the last second. `?dev` shows them in a corner.
const WINDOW_MS = 1000;

export function createStats(renderer, dev) {
  const samples = [];  // { at, engineMs, drawMs, gameTime }
  let overlay = null;
  let drawn = 0;
  if (dev) {
    overlay = document.createElement('div');
    overlay.id = 'dev-stats';
    document.body.appendChild(overlay);
  }

  function figures() {
    const { drawCalls, triangles } = renderer.stats();
    const first = samples[0];
    const lastSample = samples[samples.length - 1];
    const seconds = first && lastSample !== first ? (lastSample.at - first.at) / 1000 : 0;
    const frames = Math.max(samples.length - 1, 0);
    const sum = (key) => samples.slice(1).reduce((total, s) => total + s[key], 0);
    return {
      fps: seconds > 0 ? frames / seconds : 0,
      drawCalls,
      triangles,
      engineMs: frames ? sum('engineMs') / frames : 0,
      drawMs: frames ? sum('drawMs') / frames : 0,
      gameSpeed: seconds > 0 ? (lastSample.gameTime - first.gameTime) / seconds : 0,
    };
  }

  return {
    figures,
    // One drawn frame: its time, what the engine and the drawing took, the game's clock.
    frame(at, engineMs, drawMs, gameTime) {
      samples.push({ at, engineMs, drawMs, gameTime });
      while (samples.length > 2 && at - samples[0].at > WINDOW_MS) samples.shift();
      if (overlay && ++drawn % 15 === 0) {
        const f = figures();
        overlay.textContent = `${f.fps.toFixed(0)} fps  ${f.drawCalls} draws  ${(f.triangles / 1000).toFixed(0)}k tris  ` +
          `engine ${f.engineMs.toFixed(1)} ms  draw ${f.drawMs.toFixed(1)} ms  speed ${f.gameSpeed.toFixed(2)}`;
      }
    },
  };
}
