// The snapshot's lights as three's: suns (the first casts the shadows, over the ground in
// front of the eye) and point lights, kept from frame to frame while their type holds.
import * as THREE from 'three';
/** @import { Light } from '../snapshot/types.js' */

const SHADOW_CAMERA = { left: -45, right: 45, top: 45, bottom: -45, near: 1, far: 260 };

// `shadows()` is the shadow map's size the quality asks for, 0 for none.
export function createLights(scene, shadows) {
  const pool = [];
  const focus = new THREE.Vector3();
  const forward = new THREE.Vector3();

  function sun() {
    const light = new THREE.DirectionalLight();
    scene.add(light.target);
    const s = shadows();
    light.shadow.mapSize.set(s || 512, s || 512);
    Object.assign(light.shadow.camera, SHADOW_CAMERA);
    light.shadow.camera.updateProjectionMatrix();
    light.shadow.bias = -0.0005;
    light.shadow.normalBias = 0.04;
    return light;
  }

  /** @param {Light['type']} type */
  function make(type) {
    const light = type === 'directional' ? sun() : new THREE.PointLight();
    light.userData.type = type;
    scene.add(light);
    return light;
  }

  function lightFor(i, type) {
    let light = pool[i];
    if (!light || light.userData.type !== type) {
      if (light) scene.remove(light);
      light = make(type);
      pool[i] = light;
    }
    light.visible = true;
    return light;
  }

  /**
   * @param {THREE.DirectionalLight} light
   * @param {Light} l
   * @param {THREE.Camera} camera
   * @param {boolean} first
   */
  function placeSun(light, l, camera, first) {
    light.intensity = l.intensity * 2.2;
    light.castShadow = first && shadows() > 0;
    forward.set(0, 0, -1).applyQuaternion(camera.quaternion);
    focus.copy(camera.position).addScaledVector(forward, 28);
    focus.y = 0;
    light.target.position.copy(focus);
    light.position.set(focus.x - l.forward[0] * 120, focus.y - l.forward[1] * 120, focus.z - l.forward[2] * 120);
  }

  return {
    /**
     * @param {Light[]} lights
     * @param {THREE.Camera} camera
     */
    draw(lights, camera) {
      let suns = 0;
      for (let i = 0; i < lights.length; i++) {
        const l = lights[i];
        const light = lightFor(i, l.type);
        light.color.setRGB(l.colour[0], l.colour[1], l.colour[2]);
        if (l.type === 'directional') {
          placeSun(/** @type {THREE.DirectionalLight} */ (light), l, camera, suns++ === 0);
        } else {
          light.intensity = l.intensity * 20;
          light.position.fromArray(l.position);
          light.distance = l.range;
        }
      }
      for (let i = lights.length; i < pool.length; i++) pool[i].visible = false;
    },
    // Shadow maps made again at the size the quality now asks for.
    resetShadows() {
      const s = shadows();
      for (const light of pool) {
        if (!light.shadow) continue;
        light.castShadow = s > 0;
        light.shadow.map?.dispose();
        light.shadow.map = null;
        light.shadow.mapSize.set(s || 512, s || 512);
      }
    },
  };
}
