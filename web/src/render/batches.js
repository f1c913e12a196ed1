// Everything of one kind is one instanced draw with a colour per instance: the primitives (one
// batch per shape and opacity), each model of the kit, the shader-drawn surfaces and each limb
// of each kind of figure. Batches are made when first needed and grow as the city fills.
import * as THREE from 'three';
import { vehicleModels } from '../models/vehicles.js';
import { propModels } from '../models/props.js';
import { figureModels } from '../models/people.js';
import { SURFACES, surfaceGeometry, surfaceMaterial } from '../models/surfaces.js';
import { build } from '../models/kit.js';

const geometries = {
  box: new THREE.BoxGeometry(1, 1, 1),
  sphere: new THREE.SphereGeometry(0.5, 16, 12),
  // Sizes are the shape's extent on each axis, so every geometry fills a unit box.
  capsule: new THREE.CapsuleGeometry(0.5, 1, 4, 12).scale(1, 0.5, 1),
  cylinder: new THREE.CylinderGeometry(0.5, 0.5, 1, 16),
  plane: new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2),
};
const INSTANCES_AT_FIRST = 16;
// Flat things neither cast shadows nor need to be drawn into the shadow map.
const NO_SHADOW = new Set(['plane', 'road', 'junction', 'pavement', 'water', 'grass', 'parking_bay', 'beacon_a',
                           'beacon_b']);

const blockModel = () => build((b) => b.box(0, 0.5, 0, 1, 1, 1, '#ffffff', 1), 'base');

// Vertex colours, with the instance colour mixed in by each vertex's paint weight.
function paintMaterial() {
  const m = new THREE.MeshStandardMaterial({ vertexColors: true, roughness: 0.6, metalness: 0.05 });
  m.onBeforeCompile = (shader) => {
    shader.vertexShader = 'attribute float paint;\n' + shader.vertexShader.replace('#include <color_vertex>', `
      vColor = vec4(1.0);
      vColor.rgb *= color.rgb;
      #ifdef USE_INSTANCING_COLOR
      vColor.rgb *= mix(vec3(1.0), instanceColor.rgb, paint);
      #endif`);
  };
  m.customProgramCacheKey = () => 'paint';
  return m;
}

// `time` is the uniform the moving surfaces (water) read.
export function createBatches(scene, time) {
  const models = { ...vehicleModels(), ...propModels(), block: blockModel() };
  const figures = figureModels();
  const surfaces = Object.fromEntries(SURFACES.map((k) => [k, { geometry: surfaceGeometry(k), material: surfaceMaterial(k, time) }]));
  const painted = paintMaterial();
  const plain = new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8 });
  const seeThrough = new Map();  // alpha -> material

  const batches = [];           // every batch: { mesh, used, capacity, geometry, material, casts }
  const modelBatches = new Map();   // kit model or surface name -> batch
  const figureBatches = new Map();  // figure kind -> { torso, head, arm, leg }
  const shapeBatches = new Map();   // primitive shape -> opacity in hundredths -> batch
  const colour = new THREE.Color();

  function materialFor(hundredths) {
    if (hundredths >= 100) return plain;
    if (!seeThrough.has(hundredths)) {
      seeThrough.set(hundredths, new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8, transparent: true,
                                                                  opacity: hundredths / 100, depthWrite: false }));
    }
    return seeThrough.get(hundredths);
  }

  // A batch's mesh with room for `capacity` instances, keeping those it had.
  function grow(batch, capacity) {
    const mesh = new THREE.InstancedMesh(batch.geometry, batch.material, capacity);
    mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
    mesh.instanceColor = new THREE.InstancedBufferAttribute(new Float32Array(capacity * 3), 3);
    mesh.instanceColor.setUsage(THREE.DynamicDrawUsage);
    mesh.castShadow = batch.casts;
    mesh.receiveShadow = true;
    // Instances spread over the whole city; the batch's bounds would have to be rebuilt
    // every frame to be of any use.
    mesh.frustumCulled = false;
    if (batch.material.transparent) mesh.renderOrder = 1;
    if (batch.mesh) {
      mesh.instanceMatrix.array.set(batch.mesh.instanceMatrix.array);
      mesh.instanceColor.array.set(batch.mesh.instanceColor.array);
      scene.remove(batch.mesh);
      batch.mesh.dispose();
    }
    scene.add(mesh);
    batch.mesh = mesh;
    batch.capacity = capacity;
  }

  function makeBatch(geometry, material, casts) {
    const batch = { mesh: null, used: 0, capacity: 0, geometry, material, casts };
    grow(batch, INSTANCES_AT_FIRST);
    batches.push(batch);
    return batch;
  }

  function model(name) {
    let batch = modelBatches.get(name);
    if (!batch) {
      batch = surfaces[name] ? makeBatch(surfaces[name].geometry, surfaces[name].material, false)
        : makeBatch(models[name], painted, !NO_SHADOW.has(name));
      modelBatches.set(name, batch);
    }
    return batch;
  }

  function figure(kind) {
    let parts = figureBatches.get(kind);
    if (!parts) {
      const part = (name) => makeBatch(figures[kind][name], painted, true);
      parts = { torso: part('torso'), head: part('head'), arm: part('arm'), leg: part('leg') };
      figureBatches.set(kind, parts);
    }
    return parts;
  }

  function shape(name, alpha) {
    const hundredths = alpha >= 1 ? 100 : Math.round(alpha * 100);
    let byOpacity = shapeBatches.get(name);
    if (!byOpacity) shapeBatches.set(name, (byOpacity = new Map()));
    let batch = byOpacity.get(hundredths);
    if (!batch) {
      batch = makeBatch(geometries[name] || geometries.box, materialFor(hundredths),
                        name !== 'plane' && hundredths >= 100);
      byOpacity.set(hundredths, batch);
    }
    return batch;
  }

  return {
    // Whether a model is drawn by the kit or by a surface's shader, and what a figure kind is.
    isModel: (name) => Boolean(surfaces[name] || models[name]),
    isFigure: (kind) => Boolean(figures[kind]),
    model,
    figure,
    shape,
    // The next instance of a batch, written straight into its buffers; a full batch doubles.
    add(batch, matrix, c, brightness = 1) {
      if (batch.used === batch.capacity) grow(batch, batch.capacity * 2);
      const i = batch.used++;
      matrix.toArray(batch.mesh.instanceMatrix.array, i * 16);
      colour.setRGB(c[0] * brightness, c[1] * brightness, c[2] * brightness, THREE.SRGBColorSpace);
      colour.toArray(batch.mesh.instanceColor.array, i * 3);
    },
    begin() {
      for (let i = 0; i < batches.length; i++) batches[i].used = 0;
    },
    // Draws what was added since begin(), and no more.
    finish() {
      for (let i = 0; i < batches.length; i++) {
        const { mesh, used } = batches[i];
        mesh.count = used;
        mesh.visible = used > 0;
        if (!used) continue;
        mesh.instanceMatrix.needsUpdate = true;
        mesh.instanceColor.needsUpdate = true;
      }
    },
    // Materials compile again for another shadow setting.
    recompile() {
      for (const batch of batches) batch.mesh.material.needsUpdate = true;
    },
  };
}
