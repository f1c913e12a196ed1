// The live marks over the city's picture: the route still ahead to the goal, the goal and the
// player's heading. Each is drawn in the map canvas's pixels (`toMap`, transform.js).
const PLAYER = new Path2D('M0,-9 L7,7 L0,3 L-7,7 Z');
const ROUTE = { colour: '#ffd21e', width: 5, casing: '#10203a' };
const GOAL = { colour: '#ffd21e', radius: 9.5, edge: '#10203a', edgeWidth: 3 };

// What is left of the route: from the player to the point headed for, then on along the
// plan to the goal where it is now; a dark casing under a gold line, as roads are marked.
export function drawRoute(ctx, toMap, from, route) {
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

// The goal: a gold dot with a dark edge where it is now.
export function drawGoal(ctx, toMap, at) {
  ctx.beginPath();
  ctx.arc(toMap.x(at[0]), toMap.y(at[2]), GOAL.radius * toMap.pixel, 0, Math.PI * 2);
  ctx.fillStyle = GOAL.colour;
  ctx.strokeStyle = GOAL.edge;
  ctx.lineWidth = GOAL.edgeWidth * toMap.pixel;
  ctx.fill();
  ctx.stroke();
}

// The player: an arrowhead where they are, turned to their heading.
export function drawHeading(ctx, toMap, focus) {
  // North up: the heading on the map from the forward in the snapshot's frame (-Z north).
  const f = focus.forward;
  const k = 1.5 * toMap.pixel;
  const turn = Math.atan2(f[0], -f[2]);
  const cos = Math.cos(turn) * k;
  const sin = Math.sin(turn) * k;
  ctx.setTransform(cos, sin, -sin, cos, toMap.x(focus.position[0]), toMap.y(focus.position[2]));
  ctx.fillStyle = '#4aa3ff';
  ctx.strokeStyle = '#ffffff';
  ctx.lineWidth = 2;
  ctx.fill(PLAYER);
  ctx.stroke(PLAYER);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
}
