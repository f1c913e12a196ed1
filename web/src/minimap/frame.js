// The map's frame on screen: the rectangle of the scene's map camera (its viewport in the
// interface's canvas, so it keeps to the HUD's corner and safe area), and a canvas inside with
// as many pixels as the screen shows of it.
import { REF_HEIGHT } from '../ui/view.js';

// The frame and its canvas, in the layer's HUD extras; `placed` is its rectangle in the
// interface's canvas (left, top, width, height; top down).
export function createFrame(ui, layer) {
  const frame = document.createElement('div');
  frame.className = 'minimap';
  const canvas = document.createElement('canvas');
  frame.appendChild(canvas);
  layer.querySelector('#hud-extras').appendChild(frame);
  const placed = { left: NaN, top: NaN, width: NaN, height: NaN };
  let canvasWidth = 1280;
  let laidOut = false; // the canvas's pixels match the screen's

  // The frame put at the view's rectangle ([left, bottom, width, height] in the interface's
  // canvas), when it moved.
  function place(view) {
    const v = view.viewport;
    const left = v[0] * canvasWidth;
    const width = v[2] * canvasWidth;
    const height = v[3] * REF_HEIGHT;
    const top = REF_HEIGHT - v[1] * REF_HEIGHT - height;
    if (laidOut && placed.left === left && placed.top === top && placed.width === width && placed.height === height)
      return;
    Object.assign(placed, { left, top, width, height });
    laidOut = true;
    frame.style.left = `${left}px`;
    frame.style.top = `${top}px`;
    frame.style.width = `${width}px`;
    frame.style.height = `${height}px`;
    // As many canvas pixels as the screen shows of it.
    const [, , w, h] = ui.toWindow([left, v[1] * REF_HEIGHT, width, height]);
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(w * ratio));
    canvas.height = Math.max(1, Math.round(h * ratio));
  }

  return {
    canvas,
    placed,
    place,
    layout(width) {
      canvasWidth = width;
      laidOut = false;
    },
    show(shown) {
      frame.classList.toggle('shown', shown);
    },
    // Its rectangle in the canvas ([left, bottom, right, top]) while it shows, else null.
    rect() {
      if (!frame.classList.contains('shown')) return null;
      const bottom = REF_HEIGHT - placed.top - placed.height;
      return [placed.left, bottom, placed.left + placed.width, bottom + placed.height];
    },
  };
}
