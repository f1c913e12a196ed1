// The snapshot's meshes into the batches: figures posed, the kit's models placed (and moved
// by their animations, beside each model in web/src/models), everything else a primitive.
import * as THREE from 'three';
import { vehicleAnimations } from '../models/vehicles.js';
import { createMotion } from './motion.js';
import { createFigures } from './figures.js';
/** @import { Mesh } from '../snapshot/types.js' */

const ANIMATIONS = { ...vehicleAnimations };

export function createMeshes(batches) {
  const motion = createMotion();
  const figures = createFigures(batches, motion);
  const placed = new THREE.Matrix4();
  const size = new THREE.Matrix4();

  /**
   * @param {Mesh} m
   * @param {number} now
   */
  function add(m, now) {
    if (figures.draw(m, now)) return;
    placed.fromArray(m.matrix).multiply(size.makeScale(m.size[0], m.size[1], m.size[2]));
    const model = m.model;
    if (model && batches.isModel(model)) {
      const animate = ANIMATIONS[model];
      batches.model(model).add(placed, m.colour, animate ? animate(placed, m, now, motion) : 1);
    } else {
      batches.shape(m.shape, m.colour[3]).add(placed, m.colour);
    }
  }

  return {
    /**
     * @param {Mesh[]} meshes
     * @param {number} now the snapshot's time
     */
    draw(meshes, now) {
      batches.begin();
      for (let i = 0; i < meshes.length; i++) add(meshes[i], now);
      batches.finish();
      motion.forgetStale(now);
    },
  };
}
