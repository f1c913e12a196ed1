// Draws the snapshot's world with three.js, from the parts in web/src/render: the batches
// (one instanced draw for everything of one kind) filled with the meshes and figures, the
// drawing camera, the sky and fog, the lights with the sun's shadows, the particles and the
// texts in the world. The graphics quality the game asks for picks shadows, pixel ratio and
// anti-aliasing (render/device.js).
import * as THREE from 'three';
import { vehicleModels } from './models/vehicles.js';
import { propModels } from './models/props.js';
import { figureModels } from './models/people.js';
import { SURFACES } from './models/surfaces.js';
import { QUALITY, createDevice } from './render/device.js';
import { createBatches } from './render/batches.js';
import { createMeshes } from './render/meshes.js';
import { createCamera } from './render/camera.js';
import { createSky } from './render/sky.js';
import { createLights } from './render/lights.js';
import { createLabels } from './render/labels.js';
import { createParticles } from './render/particles.js';
/** @import { Snapshot } from './snapshot/types.js' */

// Every model name the scenes may give a mesh renderer: the kit's, the surfaces', the
// figures' (as figure_<kind>) and the sign boards.
export function knownModels() {
  return [
    ...Object.keys(vehicleModels()),
    ...Object.keys(propModels()),
    'block',
    'sign',
    ...SURFACES,
    ...Object.keys(figureModels()).map((k) => `figure_${k}`),
  ];
}

export function createRenderer(container) {
  const scene = new THREE.Scene();
  scene.add(new THREE.HemisphereLight(0xdfe9ff, 0x4a4236, 0.9));
  // Three is told not to sort what it draws (its sort makes garbage every frame), so the page
  // keeps the order: the sky first, under everything; the solid batches by material, as the
  // sort had them; what comes and goes (labels, signs, particles, sparks) as it was added; the
  // see-through batches last, over all of that.
  const cameras = createCamera();
  // The snapshot's time, for the surfaces that move (water).
  const time = { value: 0 };
  // Told of quality changes only, which come after everything below is made.
  const device = createDevice(container, () => {
    lights.resetShadows();
    batches.recompile();
  });
  const sky = createSky(scene, device.fog);
  const groups = { solids: new THREE.Group(), seeThroughs: new THREE.Group() };
  scene.add(groups.solids, groups.seeThroughs);
  const particles = createParticles(scene);
  const batches = createBatches(groups, time);
  const meshes = createMeshes(batches);
  const labels = createLabels(scene);
  const lights = createLights(scene, device.shadows);

  /** @param {Snapshot} snap */
  function draw(snap) {
    const view = snap.camera;
    const { width, height } = device.size;
    const gl = device.gl();
    time.value = snap.time;
    const camera = cameras.place(view, width / height);
    sky.draw(view, snap.sky);
    meshes.draw(snap.meshes, snap.time);
    labels.draw(snap.meshes);
    lights.draw(snap.lights, camera);
    particles.draw(snap.particles, snap.points, view, height * gl.getPixelRatio());
    // Whatever was added since stays under the see-through batches.
    if (scene.children[scene.children.length - 1] !== groups.seeThroughs) scene.add(groups.seeThroughs);
    gl.shadowMap.needsUpdate = true;
    gl.render(scene, camera);
  }

  return {
    resize: device.resize,
    /** @param {Snapshot} snap */
    draw(snap) {
      device.frameBegins();
      device.applyRequests(snap.device);
      if (snap.camera && snap.camera.present) {
        draw(snap);
        return;
      }
      const gl = device.gl();
      gl.setClearColor(0x000000);
      gl.clear();
    },
    // The last drawn frame: every WebGL draw of all its passes, and the triangles.
    stats: device.stats,
    quality: () => ({ ...device.settings }),
    // As the game's quality buttons would: high with anti-aliasing, the others without.
    /** @param {string} name */
    setQuality: (name) => {
      if (QUALITY[name]) device.setQuality(name, name === 'high');
    },
    info: () => device.gl().info,
    // For what the page adds to the world (the effects' sparks).
    three: () => ({ scene }),
  };
}
