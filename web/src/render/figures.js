// The people: a mesh whose model is figure_<kind> is drawn as that kind's torso, head, arms
// and legs, posed by its gait from how fast it moves over the ground.
import * as THREE from 'three';
import { gait, limb, FIGURE_HEIGHT, HIP, SHOULDER } from '../models/people.js';
/** @import { Mesh } from '../snapshot/types.js' */

export function createFigures(batches, motion) {
  const kinds = new Map(); // 'figure_<kind>' -> kind, or null for another model
  const placed = new THREE.Matrix4();
  const size = new THREE.Matrix4();
  const work = new THREE.Matrix4();
  const lift = new THREE.Matrix4();
  const lean = new THREE.Matrix4();
  const bend = new THREE.Matrix4();
  const limbMatrix = new THREE.Matrix4();
  const pose = {};

  function kindOf(model) {
    let kind = kinds.get(model);
    if (kind === undefined) {
      kind = model.startsWith('figure_') && batches.isFigure(model.slice(7)) ? model.slice(7) : null;
      kinds.set(model, kind);
    }
    return kind;
  }

  /**
   * @param {string} kind
   * @param {Mesh} m
   * @param {number} now
   */
  function add(kind, m, now) {
    const parts = batches.figure(kind);
    const base = placed.fromArray(m.matrix);
    const k = m.size[1] / FIGURE_HEIGHT;
    base.multiply(size.makeScale(k, k, k));
    const t = motion.track(m.path, m.matrix, now);
    const g = gait(t.speed / Math.max(k, 0.3), t.phase, now, pose);
    const body = work
      .copy(base)
      .multiply(lift.makeTranslation(0, g.bounce, 0))
      .multiply(lean.makeTranslation(0, HIP.y, 0))
      .multiply(bend.makeRotationX(g.lean))
      .multiply(lift.makeTranslation(0, -HIP.y, 0));
    parts.torso.add(body, m.colour);
    parts.head.add(body, m.colour);
    for (let side = -1; side <= 1; side += 2) {
      parts.arm.add(limb(limbMatrix, body, side * SHOULDER.x, SHOULDER.y, g.arm * side), m.colour);
      parts.leg.add(limb(limbMatrix, base, side * HIP.x, HIP.y, g.leg * side), m.colour);
    }
  }

  // Draws the mesh when it is a figure; says whether it was.
  return {
    /**
     * @param {Mesh} m
     * @param {number} now
     */
    draw(m, now) {
      const kind = m.model ? kindOf(m.model) : null;
      if (kind) add(kind, m, now);
      return Boolean(kind);
    },
  };
}
