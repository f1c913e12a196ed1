// Sparks of a hit: a burst of points flying out and falling, fading within half a second.
import * as THREE from 'three';

const SPARK_SECONDS = 0.45;
const SPARKS = 24;

// `renderer.three().scene` is the world they fly in.
export function createSparks(renderer) {
  const bursts = [];

  // Their positions move by their velocities for the `dt` seconds since the last frame.
  function fly(b, dt) {
    const p = b.cloud.geometry.attributes.position;
    b.velocity.forEach((v, k) => {
      v[1] -= 9.8 * dt;
      p.setXYZ(k, p.getX(k) + v[0] * dt, p.getY(k) + v[1] * dt, p.getZ(k) + v[2] * dt);
    });
    p.needsUpdate = true;
  }

  function remove(b) {
    b.cloud.parent?.remove(b.cloud);
    b.cloud.geometry.dispose();
    b.cloud.material.dispose();
  }

  return {
    // A burst a metre above `position`, at `now` in milliseconds.
    burst(position, now) {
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
    },
    move(now) {
      for (let i = bursts.length - 1; i >= 0; i--) {
        const b = bursts[i];
        const age = (now - b.born) / 1000;
        const dt = (now - b.last) / 1000;
        b.last = now;
        if (age > SPARK_SECONDS) {
          remove(b);
          bursts.splice(i, 1);
          continue;
        }
        fly(b, dt);
        b.cloud.material.opacity = 1 - age / SPARK_SECONDS;
      }
    },
  };
}
