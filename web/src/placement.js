// Where the page may put what the game does not lay out itself (house banners, notices): in
// the reference canvas (the safe area), on a spot that covers no control, no text and nothing
// the HUD keeps (the arrow's track, the speedometer, the map). Rectangles are
// [left, bottom, right, top] in the reference canvas, origin bottom left, as the snapshot's
// widgets have them.
import { REF_HEIGHT } from './ui/view.js';

const EDGE = 6; // kept from the canvas's edges
// Tried in turn when the full size fits nowhere: a small screen gets a smaller banner.
const SCALES = [1, 0.85, 0.7, 0.55];

export function overlaps(a, b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// The rectangles of what a finger presses (a button or control: the owner of a text named
// Label, a joystick) and of every text drawn.
export function controlRects(widgets) {
  const byPath = new Map();
  for (let i = 0; i < widgets.length; i++) if (!byPath.has(widgets[i].path)) byPath.set(widgets[i].path, widgets[i]);
  const out = [];
  for (let i = 0; i < widgets.length; i++) {
    const w = widgets[i];
    if (w.kind === 'joystick') out.push(w.rect);
    if (w.kind !== 'text') continue;
    out.push(w.rect);
    if (!w.path.endsWith('/Label')) continue;
    const owner = byPath.get(w.path.slice(0, -'/Label'.length));
    if (owner) out.push(owner.rect);
  }
  return out;
}

// Spots by name: where a box of width w and height h goes on a canvas `width` wide.
const SPOTS = {
  bottom: (width, w, h) => [(width - w) / 2, EDGE, (width + w) / 2, EDGE + h],
  top: (width, w, h) => [(width - w) / 2, REF_HEIGHT - EDGE - h, (width + w) / 2, REF_HEIGHT - EDGE],
  right: (width, w, h) => [width - EDGE - w, (REF_HEIGHT - h) / 2, width - EDGE, (REF_HEIGHT + h) / 2],
  left: (width, w, h) => [EDGE, (REF_HEIGHT - h) / 2, EDGE + w, (REF_HEIGHT + h) / 2],
};

// The first of the spots (names, in order of preference) where the box, at the largest scale
// that fits anywhere, covers none of `clear`; null when it fits nowhere.
export function findSpot(size, spots, clear, canvasWidth) {
  for (const scale of SCALES) {
    for (const name of spots) {
      const r = SPOTS[name](canvasWidth, size[0] * scale, size[1] * scale);
      if (!clear.some((c) => overlaps(r, c))) return { rect: r, scale };
    }
  }
  return null;
}
