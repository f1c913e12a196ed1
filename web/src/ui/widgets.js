// The snapshot's widgets as a pool of DOM elements in the interface's canvas, one a widget in
// its order; only a widget whose record changed since it was drawn is drawn again, and the
// elements left over are hidden.
import { REF_HEIGHT } from './view.js';
import { css, paint } from './painters.js';
/** @import { Widget } from '../snapshot/types.js' */

// A rectangle of the reference canvas ([left, bottom, right, top]) as the element's box.
function place(el, rect) {
  const [x0, y0, x1, y1] = rect;
  el.style.left = `${x0}px`;
  el.style.top = `${REF_HEIGHT - y1}px`;
  el.style.width = `${x1 - x0}px`;
  el.style.height = `${y1 - y0}px`;
}

/**
 * @param {HTMLElement} el
 * @param {Widget} w
 */
function drawWidget(el, w) {
  el.className = `widget ${w.kind}${w.interactable ? '' : ' disabled'}`;
  el.removeAttribute('style');
  el.dataset.path = w.path;
  if (w.text !== undefined) el.dataset.text = w.text;
  else delete el.dataset.text;
  place(el, w.rect);
  if (w.outlined) el.style.outline = `${Math.max(1, Math.abs(w.outlineDistance[0]))}px solid ${css(w.outlineColour)}`;
  paint(el, w);
}

function hide(slot) {
  slot.drawn = null;
  slot.el.className = 'widget hidden';
  slot.el.textContent = '';
  delete slot.el.dataset.path;
  delete slot.el.dataset.text;
}

export function createWidgets(layer) {
  const pool = [];

  function element(i) {
    while (pool.length <= i) {
      const el = document.createElement('div');
      el.className = 'widget';
      layer.appendChild(el);
      pool.push({ el, drawn: null }); // drawn: the widget's record as last drawn
    }
    return pool[i];
  }

  /** @param {Widget[]} widgets */
  function draw(widgets) {
    for (let i = 0; i < widgets.length; i++) {
      const w = widgets[i];
      const slot = element(i);
      if (slot.drawn && !w.changed(slot.drawn)) continue;
      slot.drawn ??= w.record();
      drawWidget(slot.el, w);
    }
    for (let i = widgets.length; i < pool.length; i++) if (pool[i].drawn) hide(pool[i]);
  }

  return { draw };
}
