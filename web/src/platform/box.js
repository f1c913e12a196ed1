// A banner or notice as a box in the interface's canvas, and its laying out there: at the
// first spot where it covers nothing it must leave clear, smaller on a small screen, or
// hidden where nothing fits (web/src/placement.js finds the spot).
import { findSpot } from '../placement.js';
import { REF_HEIGHT } from '../ui/view.js';

// `look` gives the size in the reference canvas; `spots` says where it may go, the first first.
export function addBox(canvasLayer, className, html, look, spots = look.spots) {
  const el = document.createElement('div');
  el.className = `placed ${className}`;
  el.innerHTML = html;
  el.style.width = `${look.size[0]}px`;
  el.style.height = `${look.size[1]}px`;
  canvasLayer.appendChild(el);
  return { el, look, spots, at: '' };
}

// Puts one where it covers nothing in `clear`, or hides it; its style is touched only when
// the spot changed.
export function layBox(box, clear, canvasWidth) {
  const spot = findSpot(box.look.size, box.spots, clear, canvasWidth);
  const at = spot ? spot.rect.map((v) => v.toFixed(1)).join(',') : 'none';
  if (at === box.at) return;
  box.at = at;
  box.el.style.display = spot ? '' : 'none';
  if (!spot) return;
  const [left, , , top] = spot.rect;
  box.el.style.left = `${left}px`;
  box.el.style.top = `${REF_HEIGHT - top}px`;
  box.el.style.transform = `scale(${spot.scale})`;
}

// The rectangle a box was laid at, or null when it is hidden.
export function laidRect(box) {
  return box.el.style.display === 'none' ? null : box.at.split(',').map(Number);
}
