// The mini-map: the city from above, north up, in the rectangle of the scene's map camera (its
// viewport in the interface's canvas, so it keeps to the HUD's corner and safe area). It is a
// 2D picture, not a second view of the 3D world: the ground and the buildings are painted once
// from the snapshot's meshes of those kinds (again only when they change), and each frame
// shows the camera's part of that picture under the live marks: the overlays added (lines and
// dots on the ground), the route still ahead to the goal, the goal and the player's heading.
//
// Overlays: `miniMap.overlay(name, { points: [[x, z], ...], colour, width, dots })` sets or
// replaces one (null removes it). Points are on the ground in the snapshot's frame (x east,
// z south); a line joins them, `width` map pixels wide, or with `dots` each is a dot.
import { goalOf } from './hud.js';
/** @import { Snapshot } from './snapshot/types.js' */

const REF_HEIGHT = 720;
const PICTURE_PIXELS_PER_METRE = 3;
const PICTURE_MOST_PIXELS = 2048;
const OUTSIDE = '#41703a'; // beyond the city's ground
// How the kinds of things the city is made of look from above, painted from the lowest layer
// up; a roof takes the mesh's own colour, lightened as the sun lights roofs.
const LOOKS = {
  grass: { layer: 0, colour: '#4e8a3b' },
  water: { layer: 1, colour: '#2f6fae' },
  pavement: { layer: 1, colour: '#b9b7ae' },
  parking_bay: { layer: 2, colour: '#6d7076' },
  road: { layer: 2, colour: '#3a3d43' },
  junction: { layer: 2, colour: '#3a3d43' },
  block: { layer: 3, roof: true },
  building: { layer: 3, roof: true },
  tree: { layer: 4, colour: '#2f6b2a', round: true },
};
const PLAYER = new Path2D('M0,-9 L7,7 L0,3 L-7,7 Z');
const ROUTE = { colour: '#ffd21e', width: 5, casing: '#10203a' };

export function createMiniMap(ui, layer) {
  const frame = document.createElement('div');
  frame.className = 'minimap';
  const canvas = document.createElement('canvas');
  frame.appendChild(canvas);
  layer.querySelector('#hud-extras').appendChild(frame);
  const ctx = canvas.getContext('2d');
  const picture = { canvas: document.createElement('canvas'), signature: NaN, left: 0, top: 0, scale: 1 };
  const overlays = new Map();
  const placed = { left: NaN, top: NaN, width: NaN, height: NaN };
  let canvasWidth = 1280;
  let laidOut = false; // the canvas's pixels match the screen's

  // The meshes the picture is made of, as a number that changes when any of them does.
  function signatureOf(meshes) {
    let sum = 0;
    for (let i = 0; i < meshes.length; i++) {
      const m = meshes[i];
      if (!LOOKS[m.model]) continue;
      const a = m.matrix;
      sum += i + 1 + a[0] * 3 + a[2] * 5 + a[12] * 7 + a[14] * 11 + m.size[0] * 13 + m.size[2] * 17 + m.colour[0] * 19;
    }
    return sum;
  }

  // The city's ground and buildings from above, into the picture.
  function paint(meshes) {
    const parts = meshes.filter((m) => LOOKS[m.model]);
    let [minX, minZ, maxX, maxZ] = [Infinity, Infinity, -Infinity, -Infinity];
    for (const m of parts) {
      const a = m.matrix;
      const reach = (Math.hypot(a[0], a[2]) * m.size[0] + Math.hypot(a[8], a[10]) * m.size[2]) / 2;
      minX = Math.min(minX, a[12] - reach);
      maxX = Math.max(maxX, a[12] + reach);
      minZ = Math.min(minZ, a[14] - reach);
      maxZ = Math.max(maxZ, a[14] + reach);
    }
    if (!parts.length) [minX, minZ, maxX, maxZ] = [0, 0, 1, 1];
    const scale = Math.min(PICTURE_PIXELS_PER_METRE, PICTURE_MOST_PIXELS / Math.max(maxX - minX, maxZ - minZ));
    Object.assign(picture, { left: minX, top: minZ, scale });
    const c = picture.canvas;
    c.width = Math.ceil((maxX - minX) * scale);
    c.height = Math.ceil((maxZ - minZ) * scale);
    const g = c.getContext('2d');
    parts.sort(
      (p, q) => LOOKS[p.model].layer - LOOKS[q.model].layer || p.matrix[13] + p.size[1] - (q.matrix[13] + q.size[1]),
    );
    for (const m of parts) {
      const look = LOOKS[m.model];
      const a = m.matrix;
      // The unit square of the mesh's footprint, turned and stretched as the mesh is.
      g.setTransform(
        a[0] * m.size[0] * scale,
        a[2] * m.size[0] * scale,
        a[8] * m.size[2] * scale,
        a[10] * m.size[2] * scale,
        (a[12] - minX) * scale,
        (a[14] - minZ) * scale,
      );
      g.fillStyle = look.roof ? roof(m.colour) : look.colour;
      g.beginPath();
      if (look.round) g.arc(0, 0, 0.5, 0, Math.PI * 2);
      else g.rect(-0.5, -0.5, 1, 1);
      g.fill();
    }
  }

  // The rectangle of the view in the interface's canvas ([left, bottom, width, height]), and the
  // frame put there when it moved.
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

  function drawOverlay(shape) {
    const points = shape.points || [];
    ctx.fillStyle = ctx.strokeStyle = shape.colour || '#4aa3ff';
    ctx.lineWidth = (shape.width || 4) * toMap.pixel;
    ctx.lineJoin = ctx.lineCap = 'round';
    ctx.beginPath();
    for (let i = 0; i < points.length; i++) {
      const x = toMap.x(points[i][0]);
      const y = toMap.y(points[i][1]);
      if (shape.dots) {
        ctx.moveTo(x + ctx.lineWidth, y);
        ctx.arc(x, y, ctx.lineWidth, 0, Math.PI * 2);
      } else if (i === 0) {
        ctx.moveTo(x, y);
      } else {
        ctx.lineTo(x, y);
      }
    }
    if (shape.dots) ctx.fill();
    else ctx.stroke();
  }

  // From the ground (the snapshot's x and z) to the map canvas's pixels, for the view now.
  const toMap = {
    centreX: 0,
    centreZ: 0,
    perMetre: 1,
    pixel: 1,
    x(x) {
      return canvas.width / 2 + (x - this.centreX) * this.perMetre;
    },
    y(z) {
      return canvas.height / 2 + (z - this.centreZ) * this.perMetre;
    },
  };

  function draw(snap, view, route) {
    const s = picture.signature;
    const now = signatureOf(snap.meshes);
    if (now !== s) {
      picture.signature = now;
      paint(snap.meshes);
    }
    toMap.centreX = view.position[0];
    toMap.centreZ = view.position[2];
    toMap.perMetre = canvas.height / (2 * view.orthographicSize);
    toMap.pixel = canvas.height / placed.height;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = OUTSIDE;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const k = toMap.perMetre / picture.scale;
    ctx.setTransform(k, 0, 0, k, toMap.x(picture.left), toMap.y(picture.top));
    ctx.drawImage(picture.canvas, 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    overlays.forEach(drawOverlay);

    const goal = snap.focus && route.present ? goalOf(snap, route) : null;
    if (goal) drawRoute(snap.focus.position, route);
    if (goal) {
      ctx.beginPath();
      ctx.arc(toMap.x(route.goalPosition[0]), toMap.y(route.goalPosition[2]), 9.5 * toMap.pixel, 0, Math.PI * 2);
      ctx.fillStyle = '#ffd21e';
      ctx.strokeStyle = '#10203a';
      ctx.lineWidth = 3 * toMap.pixel;
      ctx.fill();
      ctx.stroke();
    }
    if (snap.focus) {
      // North up: the heading on the map from the forward in the snapshot's frame (-Z north).
      const f = snap.focus.forward;
      const k2 = 1.5 * toMap.pixel;
      const turn = Math.atan2(f[0], -f[2]);
      const cos = Math.cos(turn) * k2;
      const sin = Math.sin(turn) * k2;
      ctx.setTransform(cos, sin, -sin, cos, toMap.x(snap.focus.position[0]), toMap.y(snap.focus.position[2]));
      ctx.fillStyle = '#4aa3ff';
      ctx.strokeStyle = '#ffffff';
      ctx.lineWidth = 2;
      ctx.fill(PLAYER);
      ctx.stroke(PLAYER);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    }
  }

  // What is left of the route: from the player to the point headed for, then on along the
  // plan to the goal where it is now; a dark casing under a gold line, as roads are marked.
  function drawRoute(from, route) {
    const p = route.points;
    ctx.beginPath();
    ctx.moveTo(toMap.x(from[0]), toMap.y(from[2]));
    for (let i = route.next; i < p.length - 1; i++) ctx.lineTo(toMap.x(p[i][0]), toMap.y(p[i][2]));
    ctx.lineTo(toMap.x(route.goalPosition[0]), toMap.y(route.goalPosition[2]));
    ctx.lineJoin = ctx.lineCap = 'round';
    ctx.strokeStyle = ROUTE.casing;
    ctx.lineWidth = (ROUTE.width + 3) * toMap.pixel;
    ctx.stroke();
    ctx.strokeStyle = ROUTE.colour;
    ctx.lineWidth = ROUTE.width * toMap.pixel;
    ctx.stroke();
  }

  /** @param {Snapshot} snap */
  function mapView(snap) {
    for (let i = 0; i < snap.insets.length; i++) if (snap.insets[i].orthographic) return snap.insets[i];
    return null;
  }

  return {
    layout(width) {
      canvasWidth = width;
      laidOut = false;
    },
    draw(snap, route) {
      const view = mapView(snap);
      const shown = Boolean(view && snap.camera.present);
      frame.classList.toggle('shown', shown);
      if (!shown) return;
      place(view);
      draw(snap, view, route);
    },
    // Its rectangle in the canvas ([left, bottom, right, top]) while it shows, else null.
    rect() {
      if (!frame.classList.contains('shown')) return null;
      const bottom = REF_HEIGHT - placed.top - placed.height;
      return [placed.left, bottom, placed.left + placed.width, bottom + placed.height];
    },
    overlay(name, shape) {
      if (shape) overlays.set(name, shape);
      else overlays.delete(name);
    },
  };
}

// A roof: the mesh's colour (0..1 each) halfway to a light grey.
function roof(c) {
  const channel = (v) => Math.round((v * 0.5 + 0.78 * 0.5) * 255);
  return `rgb(${channel(c[0])},${channel(c[1])},${channel(c[2])})`;
}
