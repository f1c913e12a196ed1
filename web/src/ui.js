// The interface as DOM elements over the canvas: every widget of the snapshot at its
// rectangle in the reference canvas, scaled to the window inside its safe area. The canvas
// is 720 high and as wide as the screen's shape (at least 1280, at most 4:1), so what the
// scenes anchor to an edge sits at that edge on any phone; narrower screens letterbox it.
import { spriteLook } from './sprites.js';
/** @import { Widget } from './snapshot/types.js' */

export const REF_WIDTH = 1280;
export const REF_HEIGHT = 720;
const WIDEST = REF_HEIGHT * 4;

const css = (c) => `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`;

export function createUi(layer) {
  const pool = [];
  let view = { scale: 1, left: 0, top: 0 };

  // Lays the canvas out in the window; returns the canvas's width for the engine.
  function layout(width, height) {
    const inset = safeArea();
    const w = Math.max(width - inset.left - inset.right, 1);
    const h = Math.max(height - inset.top - inset.bottom, 1);
    const scale = Math.min(w / REF_WIDTH, h / REF_HEIGHT);
    const canvasWidth = Math.round(Math.min(Math.max(w / scale, REF_WIDTH), WIDEST));
    view = {
      scale,
      canvasWidth,
      left: inset.left + (w - canvasWidth * scale) / 2,
      top: inset.top + (h - REF_HEIGHT * scale) / 2,
    };
    layer.style.width = `${canvasWidth}px`;
    layer.style.transform = `translate(${view.left}px, ${view.top}px) scale(${scale})`;
    return canvasWidth;
  }

  // Window pixels to the reference canvas (origin bottom left), as the engine hit-tests.
  function toReference(clientX, clientY) {
    return [(clientX - view.left) / view.scale, REF_HEIGHT - (clientY - view.top) / view.scale];
  }

  // A rectangle of the reference canvas ([left, bottom, width, height]) in window pixels
  // ([left, top, width, height]).
  function toWindow([x, y, w, h]) {
    return [view.left + x * view.scale, view.top + (REF_HEIGHT - y - h) * view.scale, w * view.scale, h * view.scale];
  }

  function element(i) {
    while (pool.length <= i) {
      const el = document.createElement('div');
      el.className = 'widget';
      layer.appendChild(el);
      pool.push({ el, drawn: null }); // drawn: the widget's record as last drawn
    }
    return pool[i];
  }

  function place(el, rect) {
    const [x0, y0, x1, y1] = rect;
    el.style.left = `${x0}px`;
    el.style.top = `${REF_HEIGHT - y1}px`;
    el.style.width = `${x1 - x0}px`;
    el.style.height = `${y1 - y0}px`;
  }

  // The fill of an image as a background: a bar from the left or bottom, or round the clock.
  function fillBackground(w) {
    const colour = css(w.colour);
    if (!w.filled) return colour;
    const pct = Math.max(0, Math.min(1, w.fillAmount)) * 100;
    if (w.fillMethod === 'radial') return `conic-gradient(${colour} ${pct}%, transparent ${pct}%)`;
    const side = w.fillMethod === 'vertical' ? 'to top' : 'to right';
    return `linear-gradient(${side}, ${colour} ${pct}%, transparent ${pct}%)`;
  }

  function drawImage(el, w) {
    el.style.background = fillBackground(w);
    // Round sprites (rings, knobs, dots) as circles; the rest as rounded cards.
    el.style.borderRadius =
      /ring|circle|round|dot|knob/i.test(w.sprite || '') || (w.filled && w.fillMethod === 'radial') ? '50%' : '6px';
    el.textContent = '';
    const look = spriteLook(w.sprite);
    if (!look) return;
    Object.assign(el.style, look.style);
    if (look.round) el.style.borderRadius = '50%';
    if (look.className) el.classList.add(look.className);
    if (look.vivid) el.classList.remove('disabled');
    if (look.text) el.textContent = look.text;
  }

  function drawText(el, w) {
    el.style.color = css(w.colour);
    el.style.fontSize = `${w.fontSize || 24}px`;
    const [vertical, horizontal] = (w.alignment || 'middle-center').split('-');
    el.style.alignItems =
      { upper: 'flex-start', top: 'flex-start', lower: 'flex-end', bottom: 'flex-end' }[vertical] || 'center';
    el.style.justifyContent = { left: 'flex-start', right: 'flex-end' }[horizontal] || 'center';
    el.style.textAlign = horizontal || 'center';
    el.textContent = w.text || '';
  }

  function drawSlider(el, w) {
    const pct = Math.max(0, Math.min(1, w.value)) * 100;
    // A slider the player cannot move shows a value: a meter that fills.
    if (!w.interactable) {
      el.classList.remove('disabled');
      el.classList.add('meter');
      el.innerHTML = `<div class="fill" style="width:${pct}%"></div>`;
      return;
    }
    el.innerHTML =
      `<div class="track"><div class="bar" style="width:${pct}%"></div></div>` +
      `<div class="knob" style="left:calc(${pct}% - 14px)"></div>`;
  }

  function drawInput(el, w) {
    el.style.color = '#111';
    el.textContent = w.text || '';
  }

  function drawJoystick(el, w) {
    const r = w.radius || 60;
    el.innerHTML = `<div class="knob" style="transform:translate(${w.stick[0] * r}px, ${-w.stick[1] * r}px)"></div>`;
  }

  const painters = { image: drawImage, text: drawText, slider: drawSlider, input: drawInput, joystick: drawJoystick };

  // Only a widget whose record changed since it was drawn is drawn again.
  /** @param {Widget[]} widgets */
  function draw(widgets) {
    for (let i = 0; i < widgets.length; i++) {
      const w = widgets[i];
      const slot = element(i);
      if (slot.drawn && !w.changed(slot.drawn)) continue;
      slot.drawn ??= w.record();
      const el = slot.el;
      el.className = `widget ${w.kind}${w.interactable ? '' : ' disabled'}`;
      el.removeAttribute('style');
      el.dataset.path = w.path;
      if (w.text !== undefined) el.dataset.text = w.text;
      else delete el.dataset.text;
      place(el, w.rect);
      if (w.outlined)
        el.style.outline = `${Math.max(1, Math.abs(w.outlineDistance[0]))}px solid ${css(w.outlineColour)}`;
      (painters[w.kind] || drawImage)(el, w);
    }
    for (let i = widgets.length; i < pool.length; i++) {
      if (!pool[i].drawn) continue;
      pool[i].drawn = null;
      pool[i].el.className = 'widget hidden';
      pool[i].el.textContent = '';
      delete pool[i].el.dataset.path;
      delete pool[i].el.dataset.text;
    }
  }

  return { layout, toReference, toWindow, draw };
}

// The screen's safe area (notches, rounded corners, the home bar) as insets in CSS pixels.
function safeArea() {
  let probe = document.getElementById('safe-area');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'safe-area';
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const px = (side) => parseFloat(style[`padding${side}`]) || 0;
  return { left: px('Left'), right: px('Right'), top: px('Top'), bottom: px('Bottom') };
}
