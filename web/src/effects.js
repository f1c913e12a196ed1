// Feedback the page adds when something is hit: a thud, a short shake of the view and a
// burst of sparks. It reads hits off the snapshot: a goal's health dropping (a ram, a
// minigun hit) or the driven car losing speed at once (it ran into something).
import { createSparks } from './sparks.js';
/** @import { Snapshot } from './snapshot/types.js' */

const CRASH_KMH = 12; // lost between two drawn frames: no brake does that
const SHAKE_SECONDS = 0.3;
const QUIET_SECONDS = 0.12; // a minigun's hits every frame make one rattle, not a roar

export function createEffects(renderer, audio) {
  const healthSeen = new Map(); // target path -> health
  const live = new Set(); // the paths seen this frame, kept from frame to frame
  let lastSpeed = null;
  let shake = { until: 0, strength: 0 };
  let lastImpact = -Infinity;
  const sparks = createSparks(renderer);
  const hits = []; // for the tests: { at, kind, strength }

  function hit(kind, position, strength, now) {
    hits.push({ at: now, kind, strength });
    if (hits.length > 50) hits.shift();
    if (now - lastImpact > QUIET_SECONDS * 1000) {
      audio.impact(strength);
      lastImpact = now;
    }
    shake = { until: now + SHAKE_SECONDS * 1000, strength: Math.max(strength, now < shake.until ? shake.strength : 0) };
    sparks.burst(position, now);
  }

  function forgetGone(health, path) {
    if (!live.has(path)) healthSeen.delete(path);
  }

  /**
   * @param {Snapshot} snap
   * @param {number} now
   */
  function watch(snap, now) {
    live.clear();
    for (let i = 0; i < snap.targets.length; i++) {
      const t = snap.targets[i];
      if (t.health === undefined) continue;
      live.add(t.path);
      const before = healthSeen.get(t.path);
      if (before !== undefined && t.health < before - 1e-4)
        hit('target', t.position, Math.min(1, 0.3 + (before - t.health) * 8), now);
      healthSeen.set(t.path, t.health);
    }
    if (healthSeen.size > live.size) healthSeen.forEach(forgetGone);

    const speed = snap.timeScale > 0.5 ? snap.focus?.speedKmh : undefined;
    if (speed !== undefined && lastSpeed !== null && Math.abs(lastSpeed) - Math.abs(speed) > CRASH_KMH) {
      const [x, y, z] = snap.focus.position;
      const [fx, , fz] = snap.focus.forward;
      hit('crash', [x + fx * 2.5, y, z + fz * 2.5], Math.min(1, Math.abs(lastSpeed) / 60), now);
    }
    lastSpeed = speed ?? null;
  }

  return {
    hits: () => hits.slice(),
    /**
     * Before the world is drawn: notices hits and shakes the view while one lasts.
     * @param {Snapshot} snap
     * @param {number} now the page's clock, in milliseconds
     */
    update(snap, now) {
      watch(snap, now);
      sparks.move(now);
      if (now < shake.until && snap.camera?.present) {
        const left = (shake.until - now) / (SHAKE_SECONDS * 1000);
        const amount = 0.35 * shake.strength * left;
        // The snapshot's own numbers, written afresh by the next one.
        const p = snap.camera.position;
        for (let k = 0; k < 3; k++) p[k] += (Math.random() - 0.5) * amount;
      }
    },
  };
}
