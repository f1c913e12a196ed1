// Where the interface's canvas sits in the window: 720 high and as wide as the screen's shape
// (at least 1280, at most 4:1), scaled to fit inside the safe area and centred there, so what
// the scenes anchor to an edge sits at that edge on any phone; narrower screens letterbox it.
export const REF_WIDTH = 1280;
export const REF_HEIGHT = 720;
const WIDEST = REF_HEIGHT * 4;

export function createView(layer) {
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

  return { layout, toReference, toWindow };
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
