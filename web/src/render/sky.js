// The sky: a dome round the eye shading from the horizon's colour up to the top's, with the
// background and the fog in the horizon's colour so the far city melts into it.
import * as THREE from 'three';
/** @import { Sky, View } from '../snapshot/types.js' */

// Top and horizon colours of the sky materials the content names; others get the first.
const SKIES = {
  sky_city: [
    [0.25, 0.5, 0.86],
    [0.8, 0.88, 0.96],
  ],
  sky_mountains: [
    [0.35, 0.3, 0.62],
    [0.98, 0.72, 0.5],
  ],
};
const WHITE = [1, 1, 1, 1];

function skyDome() {
  const material = new THREE.ShaderMaterial({
    uniforms: { top: { value: new THREE.Color() }, horizon: { value: new THREE.Color() } },
    vertexShader:
      'varying float h; void main() { h = normalize(position).y; ' +
      'gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }',
    fragmentShader:
      'uniform vec3 top; uniform vec3 horizon; varying float h; ' +
      'void main() { gl_FragColor = vec4(mix(horizon, top, pow(max(h, 0.0), 0.6)), 1.0); }',
    side: THREE.BackSide,
    depthWrite: false,
    fog: false,
  });
  const dome = new THREE.Mesh(new THREE.SphereGeometry(1, 24, 12), material);
  dome.frustumCulled = false;
  return dome;
}

// `fog()` scales the fog's distances (the low quality draws less far).
export function createSky(scene, fog) {
  scene.background = new THREE.Color(0x000000);
  scene.fog = new THREE.Fog(0xcfe0f0, 120, 420);
  const sky = skyDome();
  scene.add(sky);
  const { top: topColour, horizon: horizonColour } = sky.material.uniforms;

  return {
    /**
     * @param {View} view
     * @param {Sky | null} snapSky
     */
    draw(view, snapSky) {
      const [top, horizon] = SKIES[snapSky?.name] || SKIES[snapSky?.texture] || SKIES.sky_city;
      const tint = snapSky ? snapSky.colour : WHITE;
      topColour.value.setRGB(top[0] * tint[0], top[1] * tint[1], top[2] * tint[2]);
      horizonColour.value.setRGB(horizon[0] * tint[0], horizon[1] * tint[1], horizon[2] * tint[2]);
      scene.background.copy(horizonColour.value);
      scene.fog.color.copy(horizonColour.value);
      // Far enough that the city is clear, near enough that the horizon melts into the sky.
      scene.fog.near = Math.min(view.far * 0.25, 160) * fog();
      scene.fog.far = Math.min(view.far * 0.9, 520) * fog();
      // Inside the far plane, centred on the eye, so it is always all around.
      sky.position.fromArray(view.position);
      sky.scale.setScalar(view.far * 0.9);
    },
  };
}
