// The full-screen cards over the page (the splash film, the house adverts, the rewarded video)
// and the escaping of what the game puts in them.

// A card of `className` (besides "overlay") holding `html`, added to `layer`.
export function addCard(layer, className, html) {
  const el = document.createElement('div');
  el.className = `overlay ${className}`;
  el.innerHTML = html;
  layer.appendChild(el);
  return el;
}

export function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}
