// The player's fingers, mouse and keys, sent to the engine as they arrive. The engine does
// the hit-testing, so presses go in as raw pointer events in the reference canvas.
const KEYS = {
  KeyW: 'W',
  KeyA: 'A',
  KeyS: 'S',
  KeyD: 'D',
  ArrowUp: 'Up',
  ArrowDown: 'Down',
  ArrowLeft: 'Left',
  ArrowRight: 'Right',
  Space: 'Space',
  KeyE: 'E',
  KeyF: 'F',
  KeyQ: 'Q',
  Escape: 'Escape',
};

export function attachInput(target, engine, ui, onGesture) {
  const ids = new Map(); // browser pointer id -> our small id
  const freeId = () => {
    for (let i = 0; ; i++) if (![...ids.values()].includes(i)) return i;
  };

  function send(kind, event) {
    const [x, y] = ui.toReference(event.clientX, event.clientY);
    engine[kind](ids.get(event.pointerId), x, y);
  }

  target.addEventListener('pointerdown', (event) => {
    onGesture();
    if (ids.has(event.pointerId)) return;
    ids.set(event.pointerId, freeId());
    target.setPointerCapture?.(event.pointerId);
    send('pointerDown', event);
    event.preventDefault();
  });
  target.addEventListener('pointermove', (event) => {
    if (ids.has(event.pointerId)) send('pointerMove', event);
  });
  const end = (event) => {
    if (!ids.has(event.pointerId)) return;
    send('pointerUp', event);
    ids.delete(event.pointerId);
  };
  target.addEventListener('pointerup', end);
  target.addEventListener('pointercancel', end);
  target.addEventListener('contextmenu', (event) => event.preventDefault());

  const held = new Set();
  window.addEventListener('keydown', (event) => {
    const name = KEYS[event.code];
    if (!name) return;
    onGesture();
    event.preventDefault();
    if (held.has(name)) return; // no auto-repeat: the engine sees one press
    held.add(name);
    engine.keyDown(name);
  });
  window.addEventListener('keyup', (event) => {
    const name = KEYS[event.code];
    if (!name || !held.has(name)) return;
    held.delete(name);
    engine.keyUp(name);
  });
  // Keys held while the window loses focus would otherwise stay down.
  window.addEventListener('blur', () => {
    for (const name of held) engine.keyUp(name);
    held.clear();
  });

  return { pollGamepad: createGamepadPoller(engine) };
}

// A gamepad's left stick, triggers and A button (the handbrake) as driving controls; sent
// only when they change.
function createGamepadPoller(engine) {
  let last = { throttle: 0, brake: 0, handbrake: 0, steer: 0 };
  return () => {
    const pad = navigator.getGamepads ? [...navigator.getGamepads()].find((p) => p) : null;
    if (!pad) return;
    const dead = (v) => (Math.abs(v) < 0.15 ? 0 : Math.round(v * 100) / 100);
    const now = {
      throttle: dead(pad.buttons[7]?.value ?? 0),
      brake: dead(pad.buttons[6]?.value ?? 0),
      handbrake: dead(pad.buttons[0]?.value ?? 0),
      steer: dead(pad.axes[0] ?? 0),
    };
    for (const name of Object.keys(now)) if (now[name] !== last[name]) engine.control(name, now[name]);
    last = now;
  };
}
