// The lines and dots added on the ground by name: `set(name, { points: [[x, z], ...], colour,
// width, dots })` sets or replaces one (null removes it). Points are in the snapshot's frame
// (x east, z south); a line joins them, `width` map pixels wide, or with `dots` each is a dot.
export function createOverlays(ctx, toMap) {
  const overlays = new Map();
  // Made once, so drawing them each frame makes no new function.
  const drawOne = (shape) => drawOverlay(ctx, toMap, shape);
  return {
    set(name, shape) {
      if (shape) overlays.set(name, shape);
      else overlays.delete(name);
    },
    draw() {
      overlays.forEach(drawOne);
    },
  };
}

function drawOverlay(ctx, toMap, shape) {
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
