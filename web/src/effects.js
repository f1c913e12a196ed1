// Feedback the page adds when something is hit: a thud, a short shake of the view and a
// burst of sparks. It reads hits off the snapshot: a goal's health dropping (a ram, a
// minigun hit) or the driven car losing speed at once (it ran into something).
import * as THREE from 'three';

const CRASH_KMH = 12;        // lost between two drawn frames: no brake does that
const SHAKE_SECONDS = 0.3;
const SPARK_SECONDS = 0.45;
const SPARKS = 24;
const QUIET_SECONDS = 0.12;  // a minigun's hits every frame make one rattle, not a roar

export function createEffects(renderer, audio) {
  const healthSeen = new Map();  // target path -> health
  const live = new Set();        // the paths seen this frame, kept from frame to frame
  let lastSpeed = null;
  let shake = { until: 0, strength: 0 };
  let lastImpact = -Infinity;
  const bursts = [];
  const hits = [];  // for the tests: { at, kind, strength }

  function hit(kind, position, strength, now) {
    hits.push({ at: now, kind, strength });
    if (hits.length > 50) hits.shift();
    if (now - lastImpact > QUIET_SECONDS * 1000) {
      audio.impact(strength);
      lastImpact = now;
    }
    shake = { until: now + SHAKE_SECONDS * 1000, strength: Math.max(strength, now < shake.until ? shake.strength : 0) };
    sparks(position, now);
  }

  function sparks(position, now) {
    const { scene } = renderer.three();
    const geometry = new THREE.BufferGeometry();
    const points = new Float32Array(SPARKS * 3);
    const velocity = [];
    for (let i = 0; i < SPARKS; i++) {
      points.set([position[0], position[1] + 1, position[2]], i * 3);
      const a = Math.random() * Math.PI * 2;
      const up = 2 + Math.random() * 5;
      const out = 3 + Math.random() * 6;
      velocity.push([Math.cos(a) * out, up, Math.sin(a) * out]);
    }
    geometry.setAttribute('position', new THREE.BufferAttribute(points, 3));
    const material = new THREE.PointsMaterial({ color: 0xffc040, size: 0.35, transparent: true, depthWrite: false });
    const cloud = new THREE.Points(geometry, material);
    cloud.frustumCulled = false;
    scene.add(cloud);
    bursts.push({ cloud, velocity, born: now, last: now });
  }

  function moveSparks(now) {
    for (let i = bursts.length - 1; i >= 0; i--) {
      const b = bursts[i];
      const age = (now - b.born) / 1000;
      const dt = (now - b.last) / 1000;
      b.last = now;
      if (age > SPARK_SECONDS) {
        b.cloud.parent?.remove(b.cloud);
        b.cloud.geometry.dispose();
        b.cloud.material.dispose();
        bursts.splice(i, 1);
        continue;
      }
      const p = b.cloud.geometry.attributes.position;
      b.velocity.forEach((v, k) => {
        v[1] -= 9.8 * dt;
        p.setXYZ(k, p.getX(k) + v[0] * dt, p.getY(k) + v[1] * dt, p.getZ(k) + v[2] * dt);
      });
      p.needsUpdate = true;
      b.cloud.material.opacity = 1 - age / SPARK_SECONDS;
    }
  }

  function forgetGone(health, path) {
    if (!live.has(path)) healthSeen.delete(path);
  }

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
    // Before the world is drawn: notices hits and shakes the view while one lasts.
    update(snap, now) {
      watch(snap, now);
      moveSparks(now);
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
