// The mini-map: the scene's inset camera (a second view of the same world) drawn in its own
// rectangle over the full-screen view, with the player's heading and the current goal marked
// on top. The rectangle is the camera's viewport in the interface's canvas, so it keeps to
// the same corner and safe area as the HUD.
import * as THREE from 'three';
import { currentGoal } from './hud.js';

const REF_HEIGHT = 720;

export function createMiniMap(renderer, ui, layer) {
  const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.3, 1000);
  const frame = document.createElement('div');
  frame.className = 'minimap';
  frame.innerHTML = '<div class="goal-dot"></div><div class="player-dot"><svg viewBox="-10 -10 20 20">' +
    '<path d="M0,-9 L7,7 L0,3 L-7,7 Z"/></svg></div>';
  layer.querySelector('#hud-extras').appendChild(frame);
  const playerDot = frame.querySelector('.player-dot');
  const goalDot = frame.querySelector('.goal-dot');
  let canvasWidth = 1280;

  // The view's rectangle in the reference canvas: [left, bottom, width, height].
  function rectOf(view) {
    const [ox, oy, sx, sy] = view.viewport;
    return [ox * canvasWidth, oy * REF_HEIGHT, sx * canvasWidth, sy * REF_HEIGHT];
  }

  function drawView(view, rect) {
    const { gl, scene, sky } = renderer.three();
    const [left, top, w, h] = ui.toWindow(rect);
    const height = gl.domElement.clientHeight;
    camera.position.fromArray(view.position);
    camera.quaternion.fromArray(view.rotation);
    camera.near = view.near;
    camera.far = view.far;
    const half = view.orthographicSize;
    camera.top = half;
    camera.bottom = -half;
    camera.left = -half * (w / h);
    camera.right = half * (w / h);
    camera.updateProjectionMatrix();
    const skyShown = sky.visible;
    sky.visible = false;  // the dome round the main view would hide the city from above
    gl.setScissorTest(true);
    gl.setViewport(left, height - top - h, w, h);
    gl.setScissor(left, height - top - h, w, h);
    gl.clearDepth();
    gl.render(scene, camera);
    gl.setScissorTest(false);
    gl.setViewport(0, 0, gl.domElement.clientWidth, height);
    sky.visible = skyShown;
  }

  // A world point (the page's frame) to the map's own pixels from its top left.
  function onMap(view, rect, point) {
    const scale = rect[3] / (2 * view.orthographicSize);
    return [rect[2] / 2 + (point[0] - view.position[0]) * scale, rect[3] / 2 + (point[2] - view.position[2]) * scale];
  }

  function mark(el, view, rect, point) {
    const [x, y] = onMap(view, rect, point);
    const inside = x >= 0 && y >= 0 && x <= rect[2] && y <= rect[3];
    el.style.display = inside ? '' : 'none';
    el.style.left = `${x}px`;
    el.style.top = `${y}px`;
  }

  return {
    layout(width) { canvasWidth = width; },
    draw(snap) {
      const view = snap.insets.find((v) => v.orthographic);
      const shown = Boolean(view && snap.camera.present);
      frame.classList.toggle('shown', shown);
      if (!shown) return;
      const rect = rectOf(view);
      frame.style.left = `${rect[0]}px`;
      frame.style.top = `${REF_HEIGHT - rect[1] - rect[3]}px`;
      frame.style.width = `${rect[2]}px`;
      frame.style.height = `${rect[3]}px`;
      drawView(view, rect);
      const goal = snap.focus ? currentGoal(snap) : null;
      playerDot.style.display = snap.focus ? '' : 'none';
      goalDot.style.display = goal ? '' : 'none';
      if (goal) mark(goalDot, view, rect, goal.position);
      if (snap.focus) {
        mark(playerDot, view, rect, snap.focus.position);
        // North up: the heading on the map from the forward in the page's frame (-Z north).
        const [fx, , fz] = snap.focus.forward;
        playerDot.style.transform = `translate(-50%, -50%) rotate(${Math.atan2(fx, -fz)}rad)`;
      }
    },
  };
}
