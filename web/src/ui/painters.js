// How each kind of widget looks: the painter of its kind fills in its element, already
// placed at the widget's rectangle.
import { spriteLook } from '../sprites.js';

export const css = (c) => `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`;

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

// A kind the page does not know is drawn as an image.
export function paint(el, w) {
  (painters[w.kind] || drawImage)(el, w);
}
