// Surfaces drawn by a shader on a plain box instead of by geometry: facades with windows,
// doors and roofs, roads with their markings, junctions with crossings, pavements with
// kerbs, water and grass. Each pattern is laid out in metres on the box's own faces (the
// instance's scale), so one draw serves every building or road of the city.
import * as THREE from 'three';

const VERTEX_HEAD = `
varying vec3 vLocal;
varying vec3 vSize;
varying vec3 vFaceNormal;
varying vec3 vWorld;
varying vec2 vOrigin;
`;
const VERTEX_BODY = `
#include <begin_vertex>
vec3 sScale = vec3(length(instanceMatrix[0].xyz), length(instanceMatrix[1].xyz), length(instanceMatrix[2].xyz));
vSize = sScale;
vLocal = transformed * sScale;
vFaceNormal = normal;
vWorld = (modelMatrix * instanceMatrix * vec4(transformed, 1.0)).xyz;
vOrigin = instanceMatrix[3].xz;
`;

const HASH = `
float hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
`;

// Each pattern changes diffuseColor after the instance colour is applied.
const PATTERNS = {
  // vLocal.y runs from 0 at the ground to the height (the box is anchored at its base).
  building: `
  vec3 an = abs(vFaceNormal);
  float along = an.x > 0.5 ? vLocal.z : vLocal.x;
  float halfLen = an.x > 0.5 ? vSize.z * 0.5 : vSize.x * 0.5;
  float y = vLocal.y;
  if (an.y > 0.5) {
    float edge = min(vSize.x * 0.5 - abs(vLocal.x), vSize.z * 0.5 - abs(vLocal.z));
    diffuseColor.rgb = edge < 0.5 ? diffuseColor.rgb * 0.8 : vec3(0.32, 0.33, 0.35) + hash2(floor(vLocal.xz * 2.0)) * 0.03;
  } else {
    float floorH = 3.2;
    float bay = 3.0;
    float level = floor(y / floorH);
    float fy = fract(y / floorH);
    float fx = fract(along / bay + 0.5);
    float inside = step(0.9, halfLen - abs(along));
    vec3 glass = mix(vec3(0.10, 0.16, 0.24), vec3(0.45, 0.58, 0.72), fy);
    float lit = step(0.86, hash2(vec2(floor(along / bay + 0.5), level) + floor(vOrigin * 0.37)));
    glass = mix(glass, vec3(1.0, 0.86, 0.55), lit * 0.8);
    if (y < floorH) {
      // The ground floor: a door in the middle of each face, shop windows either side.
      float door = step(abs(along), 0.8) * step(y, 2.4);
      float shop = step(0.12, fy) * step(fy, 0.72) * step(0.1, fx) * step(fx, 0.9) * inside;
      diffuseColor.rgb = mix(diffuseColor.rgb * 0.85, glass, shop * (1.0 - door));
      diffuseColor.rgb = mix(diffuseColor.rgb, vec3(0.25, 0.16, 0.1), door);
      diffuseColor.rgb = mix(diffuseColor.rgb, diffuseColor.rgb * 0.6, step(2.95, y));
    } else {
      float win = step(0.28, fy) * step(fy, 0.8) * step(0.22, fx) * step(fx, 0.78) * inside;
      diffuseColor.rgb = mix(diffuseColor.rgb, glass, win);
      diffuseColor.rgb *= 1.0 - 0.1 * step(0.94, fy);  // floor ledges
    }
    diffuseColor.rgb *= 1.0 - 0.25 * step(vSize.y - 0.45, y);  // the cornice
  }`,
  // A road segment: asphalt, a dashed centre line and solid edge lines along its length.
  road: `
  bool alongX = vSize.x > vSize.z;
  float along = alongX ? vLocal.x : vLocal.z;
  float across = alongX ? vLocal.z : vLocal.x;
  float halfW = (alongX ? vSize.z : vSize.x) * 0.5;
  float grain = hash2(floor(vLocal.xz * 3.0)) * 0.05;
  diffuseColor.rgb = diffuseColor.rgb * (0.95 + grain);
  float dash = step(abs(across), 0.12) * step(fract(along / 6.0), 0.55);
  float edge = step(halfW - 0.45, abs(across)) * step(abs(across), halfW - 0.25);
  diffuseColor.rgb = mix(diffuseColor.rgb, vec3(0.92), max(dash, edge) * step(0.5, vFaceNormal.y));`,
  // A junction: plain asphalt with a zebra crossing on each of its four sides.
  junction: `
  float grain = hash2(floor(vLocal.xz * 3.0)) * 0.05;
  diffuseColor.rgb = diffuseColor.rgb * (0.95 + grain);
  float hx = vSize.x * 0.5, hz = vSize.z * 0.5;
  float bandX = step(hx - 2.6, abs(vLocal.x)) * step(abs(vLocal.x), hx - 0.4) * step(abs(vLocal.z), hz - 1.2);
  float bandZ = step(hz - 2.6, abs(vLocal.z)) * step(abs(vLocal.z), hz - 0.4) * step(abs(vLocal.x), hx - 1.2);
  float zebra = bandX * step(fract(vLocal.z / 1.2), 0.5) + bandZ * step(fract(vLocal.x / 1.2), 0.5);
  diffuseColor.rgb = mix(diffuseColor.rgb, vec3(0.93), clamp(zebra, 0.0, 1.0) * step(0.5, vFaceNormal.y));`,
  // A block's pavement: paving slabs and a kerb round its edge.
  pavement: `
  float kerb = step(min(vSize.x * 0.5 - abs(vLocal.x), vSize.z * 0.5 - abs(vLocal.z)), 0.35);
  vec2 slab = fract(vLocal.xz / 1.5);
  float joint = 1.0 - step(0.04, slab.x) * step(0.04, slab.y);
  diffuseColor.rgb *= 1.0 - 0.12 * joint + hash2(floor(vLocal.xz / 1.5)) * 0.05;
  diffuseColor.rgb = mix(diffuseColor.rgb, vec3(0.78, 0.78, 0.76), max(kerb, 1.0 - step(0.5, vFaceNormal.y)));`,
  water: `
  float w = sin(vWorld.x * 0.35 + uTime * 1.3) * sin(vWorld.z * 0.5 - uTime * 0.9)
          + 0.5 * sin((vWorld.x + vWorld.z) * 1.1 + uTime * 2.1);
  diffuseColor.rgb = mix(diffuseColor.rgb * 0.8, diffuseColor.rgb * 1.25 + vec3(0.05, 0.08, 0.1), 0.5 + 0.25 * w);`,
  grass: `
  float grassy = hash2(floor(vWorld.xz / 6.0)) * 0.5 + hash2(floor(vWorld.xz / 1.3)) * 0.5;
  diffuseColor.rgb *= 0.85 + 0.22 * grassy;`,
};

export const SURFACES = Object.keys(PATTERNS);

export function surfaceMaterial(kind, time) {
  const material = new THREE.MeshStandardMaterial({
    color: 0xffffff,
    roughness: kind === 'water' ? 0.25 : 0.9,
    metalness: 0,
  });
  material.onBeforeCompile = (shader) => {
    shader.uniforms.uTime = time;
    shader.vertexShader = VERTEX_HEAD + shader.vertexShader.replace('#include <begin_vertex>', VERTEX_BODY);
    shader.fragmentShader =
      VERTEX_HEAD +
      'uniform float uTime;\n' +
      HASH +
      shader.fragmentShader.replace('#include <color_fragment>', `#include <color_fragment>\n{${PATTERNS[kind]}\n}`);
  };
  material.customProgramCacheKey = () => `surface-${kind}`;
  return material;
}

// The box each surface is drawn on: buildings stand on their base, the flat ones are
// centred, and the grass is the ground plane itself.
export function surfaceGeometry(kind) {
  if (kind === 'grass') return new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2);
  const g = new THREE.BoxGeometry(1, 1, 1);
  if (kind === 'building') g.translate(0, 0.5, 0);
  return g;
}
