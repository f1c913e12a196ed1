// Everything of one kind is one instanced draw with a colour per instance: the primitives (one
// batch per shape and opacity), each model of the kit, the shader-drawn surfaces and each limb
// of each kind of figure. Batches are made when first needed and grow as the city fills.
import * as THREE from 'three';
import { vehicleModels } from '../models/vehicles.js';
import { propModels } from '../models/props.js';
import { figureModels } from '../models/people.js';
import { SURFACES, surfaceGeometry, surfaceMaterial } from '../models/surfaces.js';
import { build } from '../models/kit.js';
import { Batch } from './batch.js';

const geometries = {
  box: new THREE.BoxGeometry(1, 1, 1),
  sphere: new THREE.SphereGeometry(0.5, 16, 12),
  // Sizes are the shape's extent on each axis, so every geometry fills a unit box.
  capsule: new THREE.CapsuleGeometry(0.5, 1, 4, 12).scale(1, 0.5, 1),
  cylinder: new THREE.CylinderGeometry(0.5, 0.5, 1, 16),
  plane: new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2),
};
// Flat things neither cast shadows nor need to be drawn into the shadow map.
const NO_SHADOW = new Set([
  'plane',
  'road',
  'junction',
  'pavement',
  'water',
  'grass',
  'parking_bay',
  'beacon_a',
  'beacon_b',
]);

const blockModel = () => build((b) => b.box(0, 0.5, 0, 1, 1, 1, '#ffffff', 1), 'base');

// Vertex colours, with the instance colour mixed in by each vertex's paint weight.
function paintMaterial() {
  const m = new THREE.MeshStandardMaterial({ vertexColors: true, roughness: 0.6, metalness: 0.05 });
  m.onBeforeCompile = (shader) => {
    shader.vertexShader =
      'attribute float paint;\n' +
      shader.vertexShader.replace(
        '#include <color_vertex>',
        `
      vColor = vec4(1.0);
      vColor.rgb *= color.rgb;
      #ifdef USE_INSTANCING_COLOR
      vColor.rgb *= mix(vec3(1.0), instanceColor.rgb, paint);
      #endif`,
      );
  };
  m.customProgramCacheKey = () => 'paint';
  return m;
}

// The primitives' material at an opacity in hundredths: one opaque, the others see-through.
function plainMaterials() {
  const plain = new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.8 });
  const seeThrough = new Map(); // hundredths -> material
  return (hundredths) => {
    if (hundredths >= 100) return plain;
    if (!seeThrough.has(hundredths)) {
      seeThrough.set(
        hundredths,
        new THREE.MeshStandardMaterial({
          color: 0xffffff,
          roughness: 0.8,
          transparent: true,
          opacity: hundredths / 100,
          depthWrite: false,
        }),
      );
    }
    return seeThrough.get(hundredths);
  };
}

// `solids` and `seeThroughs` are the groups the opaque and the see-through batches are drawn
// in; `time` is the uniform the moving surfaces (water) read.
export function createBatches({ solids, seeThroughs }, time) {
  const models = { ...vehicleModels(), ...propModels(), block: blockModel() };
  const figures = figureModels();
  const surfaces = Object.fromEntries(
    SURFACES.map((k) => [k, { geometry: surfaceGeometry(k), material: surfaceMaterial(k, time) }]),
  );
  const painted = paintMaterial();
  const materialFor = plainMaterials();

  const batches = [];
  const modelBatches = new Map(); // kit model or surface name -> batch
  const figureBatches = new Map(); // figure kind -> { torso, head, arm, leg }
  const shapeBatches = new Map(); // primitive shape -> opacity in hundredths -> batch

  function makeBatch(geometry, material, casts) {
    const batch = new Batch(material.transparent ? seeThroughs : solids, geometry, material, casts);
    batches.push(batch);
    return batch;
  }

  function model(name) {
    let batch = modelBatches.get(name);
    if (!batch) {
      batch = surfaces[name]
        ? makeBatch(surfaces[name].geometry, surfaces[name].material, false)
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
      batch = makeBatch(
        geometries[name] || geometries.box,
        materialFor(hundredths),
        name !== 'plane' && hundredths >= 100,
      );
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
    begin() {
      for (let i = 0; i < batches.length; i++) batches[i].used = 0;
    },
    // Draws what was added since begin(), and no more.
    finish() {
      for (let i = 0; i < batches.length; i++) batches[i].finish();
    },
    // Materials compile again for another shadow setting.
    recompile() {
      for (const batch of batches) batch.mesh.material.needsUpdate = true;
    },
  };
}
