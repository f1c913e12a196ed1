// The mini-map: the city from above, north up, in the rectangle of the scene's map camera
// (minimap/frame.js). It is a 2D picture, not a second view of the 3D world: the ground and the
// buildings are painted once from the snapshot's meshes of those kinds (minimap/picture.js),
// and each frame shows the camera's part of that picture (minimap/transform.js) under the live
// marks: the overlays added (minimap/overlays.js), the route still ahead to the goal, the goal
// and the player's heading (minimap/marks.js).
//
// Overlays: `miniMap.overlay(name, { points: [[x, z], ...], colour, width, dots })` sets or
// replaces one (null removes it); points are on the ground in the snapshot's frame.
import { goalOf } from './hud.js';
import { createFrame } from './minimap/frame.js';
import { createPicture } from './minimap/picture.js';
import { createTransform } from './minimap/transform.js';
import { createOverlays } from './minimap/overlays.js';
import { drawRoute, drawGoal, drawHeading } from './minimap/marks.js';
/** @import { Snapshot } from './snapshot/types.js' */

const OUTSIDE = '#41703a'; // beyond the city's ground

export function createMiniMap(ui, layer) {
  const frame = createFrame(ui, layer);
  const canvas = frame.canvas;
  const ctx = canvas.getContext('2d');
  const { picture, update } = createPicture();
  const toMap = createTransform(canvas);
  const overlays = createOverlays(ctx, toMap);

  // The camera's part of the city's picture, on the ground beyond it.
  function drawCity() {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = OUTSIDE;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const k = toMap.perMetre / picture.scale;
    ctx.setTransform(k, 0, 0, k, toMap.x(picture.left), toMap.y(picture.top));
    ctx.drawImage(picture.canvas, 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  }

  function draw(snap, view, route) {
    update(snap.meshes);
    toMap.aim(view, frame.placed.height);
    drawCity();
    overlays.draw();
    const goal = snap.focus && route.present ? goalOf(snap, route) : null;
    if (goal) {
      drawRoute(ctx, toMap, snap.focus.position, route);
      drawGoal(ctx, toMap, route.goalPosition);
    }
    if (snap.focus) drawHeading(ctx, toMap, snap.focus);
  }

  return {
    layout: frame.layout,
    draw(snap, route) {
      const view = mapView(snap);
      const shown = Boolean(view && snap.camera.present);
      frame.show(shown);
      if (!shown) return;
      frame.place(view);
      draw(snap, view, route);
    },
    rect: frame.rect,
    overlay: overlays.set,
  };
}

// The scene's map camera: its one orthographic inset, if it has one.
/** @param {Snapshot} snap */
function mapView(snap) {
  for (let i = 0; i < snap.insets.length; i++) if (snap.insets[i].orthographic) return snap.insets[i];
  return null;
}
