// The WebGL renderer under the drawing: made again when anti-aliasing (which a WebGL context
// fixes when it is made) or shadows are switched on or off, sized to the page, and counting
// its draws.
import * as THREE from 'three';
/** @import { Request } from '../snapshot/types.js' */

// The engine's quality levels (0..5) as what the browser draws.
export const QUALITY = {
  low: { shadows: 0, pixelRatio: 0.75, fog: 0.6 },
  medium: { shadows: 1024, pixelRatio: 1.5, fog: 1 },
  high: { shadows: 2048, pixelRatio: 2, fog: 1 },
};
const qualityName = (level) => (level <= 1 ? 'low' : level <= 3 ? 'medium' : 'high');
// Every way WebGL is asked to draw; each call is one draw in stats().
const DRAWS = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements'];

// WebGL's draws counted into `counter.draws` as they are asked for, whoever asks: the shadow
// pass and every other pass of a frame are in the figure.
function countDraws(gl, counter) {
  for (const name of DRAWS) {
    const original = gl[name];
    if (!original) continue;
    gl[name] = (a, b, c, d, e) => {
      counter.draws += 1;
      return original.call(gl, a, b, c, d, e);
    };
  }
}

// `changed(settings)` hears of every change of quality, after the renderer took it.
export function createDevice(container, changed) {
  let renderer = null;
  const settings = { quality: 'medium', antialias: false };
  const size = { width: 1, height: 1 };
  const counter = { draws: 0 };
  const last = { drawCalls: 0, triangles: 0 };

  const pixelRatio = () => Math.min(window.devicePixelRatio || 1, QUALITY[settings.quality].pixelRatio);
  const shadowType = () => (settings.quality === 'high' ? THREE.PCFSoftShadowMap : THREE.PCFShadowMap);

  function makeRenderer() {
    const made = new THREE.WebGLRenderer({ antialias: settings.antialias });
    countDraws(made.getContext(), counter);
    // Figures of a whole frame, whatever passes it draws: reset when the next frame begins.
    made.info.autoReset = false;
    made.toneMapping = THREE.ACESFilmicToneMapping;
    made.toneMappingExposure = 1.05;
    made.shadowMap.enabled = QUALITY[settings.quality].shadows > 0;
    // The shadow map is drawn once a frame, when draw() asks, not for every render() call.
    made.shadowMap.autoUpdate = false;
    made.sortObjects = false;
    made.shadowMap.type = shadowType();
    made.setPixelRatio(pixelRatio());
    made.setSize(size.width, size.height);
    if (renderer) {
      container.replaceChild(made.domElement, renderer.domElement);
      renderer.dispose();
    } else {
      container.appendChild(made.domElement);
    }
    renderer = made;
  }

  /**
   * @param {string} name one of QUALITY's
   * @param {boolean} aa
   */
  function setQuality(name, aa) {
    const wantsNew = aa !== settings.antialias || !renderer;
    const shadowsChange = renderer && QUALITY[name].shadows > 0 !== QUALITY[settings.quality].shadows > 0;
    settings.quality = name;
    settings.antialias = aa;
    if (wantsNew || shadowsChange) makeRenderer();
    renderer.setPixelRatio(pixelRatio());
    renderer.setSize(size.width, size.height);
    renderer.shadowMap.type = shadowType();
    changed(settings);
  }

  /** @param {readonly Request[]} device the snapshot's requests of the device */
  function applyRequests(device) {
    if (!device.length) return;
    let level = null;
    let aa = settings.antialias;
    for (const r of device) {
      if (r.kind === 'quality') level = r.number;
      else if (r.kind === 'antiAliasing') aa = r.number > 0;
    }
    if (level !== null || aa !== settings.antialias)
      setQuality(level !== null ? qualityName(level) : settings.quality, aa);
  }

  makeRenderer();

  return {
    gl: () => renderer,
    size,
    settings,
    // What the quality asks of the drawing: shadow map size (0 none) and fog's reach.
    shadows: () => QUALITY[settings.quality].shadows,
    fog: () => QUALITY[settings.quality].fog,
    setQuality,
    applyRequests,
    resize(w, h) {
      size.width = Math.max(w, 1);
      size.height = Math.max(h, 1);
      renderer.setPixelRatio(pixelRatio());
      renderer.setSize(size.width, size.height);
    },
    // The frame before is complete once the next begins.
    frameBegins() {
      last.drawCalls = counter.draws;
      last.triangles = renderer.info.render.triangles;
      counter.draws = 0;
      renderer.info.reset();
    },
    stats: () => last,
  };
}
