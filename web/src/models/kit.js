// The procedural model kit: low-poly shapes written as lists of flat-shaded parts, merged
// into one geometry per model with a colour per vertex and a `paint` weight that says how
// much of the instance's colour (the scene's mesh colour) a part takes: 1 for the body
// paint, 0 for glass, tyres and lights. Models are built in metres with the front toward
// -z (the engine's +z once the shell mirrors the world), then fitted to the unit box the
// primitives fill, so the scene's mesh size decides the drawn size.
import * as THREE from 'three';

export const rgb = (hex) => {
  const c = new THREE.Color(hex);
  return [c.r, c.g, c.b];
};

// Eight corners, bottom face then top face, each in the order (x0,z0) (x1,z0) (x1,z1)
// (x0,z1) with z1 > z0 (the back). Faces listed clockwise seen from outside, and drawn
// reversed. Flat normals, two triangles a face.
const FACES = [
  [0, 3, 2, 1],
  [4, 5, 6, 7],
  [0, 1, 5, 4],
  [1, 2, 6, 5],
  [2, 3, 7, 6],
  [3, 0, 4, 7],
];

export class Builder {
  constructor() {
    this.positions = [];
    this.colours = [];
    this.paints = [];
  }

  triangle(a, b, c, colour, paint) {
    for (const p of [a, b, c]) {
      this.positions.push(p[0], p[1], p[2]);
      this.colours.push(colour[0], colour[1], colour[2]);
      this.paints.push(paint);
    }
  }

  quad(a, b, c, d, colour, paint) {
    this.triangle(a, b, c, colour, paint);
    this.triangle(a, c, d, colour, paint);
  }

  hexahedron(corners, colour, paint = 0) {
    const col = typeof colour === 'string' ? rgb(colour) : colour;
    for (const [a, b, c, d] of FACES) this.quad(corners[d], corners[c], corners[b], corners[a], col, paint);
    return this;
  }

  // An axis-aligned box from its centre and size.
  box(cx, cy, cz, w, h, d, colour, paint = 0) {
    return this.taper(cx, cy, cz, w, h, d, colour, paint, {});
  }

  // A box whose top face is narrowed or slid: `front`/`back` move the top's -z/+z edges
  // inward (windscreens, hoods), `side` narrows the top on x (a cabin's tumblehome).
  taper(cx, cy, cz, w, h, d, colour, paint = 0, { front = 0, back = 0, side = 0 } = {}) {
    const x0 = cx - w / 2,
      x1 = cx + w / 2,
      y0 = cy - h / 2,
      y1 = cy + h / 2,
      z0 = cz - d / 2,
      z1 = cz + d / 2;
    return this.hexahedron(
      [
        [x0, y0, z0],
        [x1, y0, z0],
        [x1, y0, z1],
        [x0, y0, z1],
        [x0 + side, y1, z0 + front],
        [x1 - side, y1, z0 + front],
        [x1 - side, y1, z1 - back],
        [x0 + side, y1, z1 - back],
      ],
      colour,
      paint,
    );
  }

  // A prism around an axis ('x', 'y' or 'z') with `sides` faces: wheels, poles, barrels.
  cylinder(cx, cy, cz, radius, length, axis, colour, paint = 0, sides = 8, topRadius = radius) {
    const col = typeof colour === 'string' ? rgb(colour) : colour;
    const at = (r, angle, t) => {
      const u = Math.cos(angle) * r,
        v = Math.sin(angle) * r,
        s = (t * length) / 2;
      if (axis === 'x') return [cx + s, cy + u, cz + v];
      if (axis === 'z') return [cx + u, cy + v, cz + s];
      return [cx + u, cy + s, cz + v];
    };
    const flip = axis === 'y';
    for (let k = 0; k < sides; k++) {
      const a0 = (k / sides) * Math.PI * 2,
        a1 = ((k + 1) / sides) * Math.PI * 2;
      const p = [at(radius, a0, -1), at(radius, a1, -1), at(topRadius, a1, 1), at(topRadius, a0, 1)];
      if (flip) this.quad(p[0], p[3], p[2], p[1], col, paint);
      else this.quad(p[0], p[1], p[2], p[3], col, paint);
      const c0 = at(0, 0, -1),
        c1 = at(0, 0, 1);
      if (flip) {
        this.triangle(c0, p[0], p[1], col, paint);
        this.triangle(c1, p[2], p[3], col, paint);
      } else {
        this.triangle(c0, p[1], p[0], col, paint);
        this.triangle(c1, p[3], p[2], col, paint);
      }
    }
    return this;
  }

  // A low sphere (tree crowns, heads, lamps).
  ball(cx, cy, cz, rx, ry, rz, colour, paint = 0, detail = 0) {
    const col = typeof colour === 'string' ? rgb(colour) : colour;
    const g = new THREE.IcosahedronGeometry(1, detail);
    const p = g.attributes.position;
    for (let i = 0; i < p.count; i += 3) {
      const v = [0, 1, 2].map((k) => [cx + p.getX(i + k) * rx, cy + p.getY(i + k) * ry, cz + p.getZ(i + k) * rz]);
      this.triangle(v[0], v[1], v[2], col, paint);
    }
    g.dispose();
    return this;
  }

  // The finished geometry. `anchor` 'centre' fits it to the unit box round the origin;
  // 'base' fits it with the origin at the bottom centre; 'metres' leaves it as built (the
  // parts of a figure, placed by the pose).
  geometry(anchor = 'centre') {
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.Float32BufferAttribute(this.positions, 3));
    g.setAttribute('color', new THREE.Float32BufferAttribute(this.colours, 3));
    g.setAttribute('paint', new THREE.Float32BufferAttribute(this.paints, 1));
    if (anchor === 'metres') {
      g.computeVertexNormals();
      g.computeBoundingSphere();
      return g;
    }
    g.computeBoundingBox();
    const box = g.boundingBox;
    const size = box.getSize(new THREE.Vector3());
    const centre = box.getCenter(new THREE.Vector3());
    if (anchor === 'centre') g.translate(-centre.x, -centre.y, -centre.z);
    else g.translate(-centre.x, -box.min.y, -centre.z);
    g.scale(1 / Math.max(size.x, 1e-3), 1 / Math.max(size.y, 1e-3), 1 / Math.max(size.z, 1e-3));
    g.computeVertexNormals();
    g.computeBoundingSphere();
    return g;
  }
}

export const build = (make, anchor) => {
  const b = new Builder();
  make(b);
  return b.geometry(anchor);
};
