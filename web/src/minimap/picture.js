// The city from above, north up: the ground and the buildings painted once from the
// snapshot's meshes of those kinds into a canvas of its own, and again only when they change,
// so a frame only copies its part of the picture.
const PICTURE_PIXELS_PER_METRE = 3;
const PICTURE_MOST_PIXELS = 2048;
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

// The picture's canvas, and where it lies on the ground: its top left corner (the snapshot's
// x and z) and its pixels per metre.
export function createPicture() {
  const picture = { canvas: document.createElement('canvas'), left: 0, top: 0, scale: 1 };
  let signature = NaN; // of the meshes painted
  return {
    picture,
    // Paints the picture again when the meshes it is made of have changed.
    update(meshes) {
      const now = signatureOf(meshes);
      if (now === signature) return;
      signature = now;
      paint(picture, meshes);
    },
  };
}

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
function paint(picture, meshes) {
  const parts = meshes.filter((m) => LOOKS[m.model]);
  const [minX, minZ, maxX, maxZ] = parts.length ? boundsOf(parts) : [0, 0, 1, 1];
  const scale = Math.min(PICTURE_PIXELS_PER_METRE, PICTURE_MOST_PIXELS / Math.max(maxX - minX, maxZ - minZ));
  Object.assign(picture, { left: minX, top: minZ, scale });
  const c = picture.canvas;
  c.width = Math.ceil((maxX - minX) * scale);
  c.height = Math.ceil((maxZ - minZ) * scale);
  const g = c.getContext('2d');
  parts.sort(
    (p, q) => LOOKS[p.model].layer - LOOKS[q.model].layer || p.matrix[13] + p.size[1] - (q.matrix[13] + q.size[1]),
  );
  for (const m of parts) paintPart(g, picture, m);
}

// [minX, minZ, maxX, maxZ] of the ground the meshes' footprints cover.
function boundsOf(parts) {
  let [minX, minZ, maxX, maxZ] = [Infinity, Infinity, -Infinity, -Infinity];
  for (const m of parts) {
    const a = m.matrix;
    const reach = (Math.hypot(a[0], a[2]) * m.size[0] + Math.hypot(a[8], a[10]) * m.size[2]) / 2;
    minX = Math.min(minX, a[12] - reach);
    maxX = Math.max(maxX, a[12] + reach);
    minZ = Math.min(minZ, a[14] - reach);
    maxZ = Math.max(maxZ, a[14] + reach);
  }
  return [minX, minZ, maxX, maxZ];
}

// One mesh's footprint: the unit square (a tree's circle), turned and stretched as the mesh is.
function paintPart(g, picture, m) {
  const look = LOOKS[m.model];
  const a = m.matrix;
  const scale = picture.scale;
  g.setTransform(
    a[0] * m.size[0] * scale,
    a[2] * m.size[0] * scale,
    a[8] * m.size[2] * scale,
    a[10] * m.size[2] * scale,
    (a[12] - picture.left) * scale,
    (a[14] - picture.top) * scale,
  );
  g.fillStyle = look.roof ? roof(m.colour) : look.colour;
  g.beginPath();
  if (look.round) g.arc(0, 0, 0.5, 0, Math.PI * 2);
  else g.rect(-0.5, -0.5, 1, 1);
  g.fill();
}

// A roof: the mesh's colour (0..1 each) halfway to a light grey.
function roof(c) {
  const channel = (v) => Math.round((v * 0.5 + 0.78 * 0.5) * 255);
  return `rgb(${channel(c[0])},${channel(c[1])},${channel(c[2])})`;
}
