// How each thing moved from one snapshot to the next, by its path: speed along the ground and
// rate of turn, for the figures' gaits and the front wheels' steering.
import { strideFor } from '../models/people.js';

export function createMotion() {
  const motion = new Map();

  // `axis` is the matrix column of a horizontal axis that turns with the thing: local x of
  // a figure, local y (the axle) of a wheel, which its own spin leaves alone.
  function track(path, m, now, axis = 0) {
    let t = motion.get(path);
    const x = m[12],
      z = m[14];
    const heading = Math.atan2(m[axis], m[axis + 2]);
    if (!t) {
      t = { x, z, at: now, heading, speed: 0, turn: 0, phase: 0, steer: 0, seen: now };
      motion.set(path, t);
      return t;
    }
    const dt = now - t.at;
    if (dt > 1e-4) {
      const dist = Math.hypot(x - t.x, z - t.z);
      const speed = dt < 0.5 ? dist / dt : 0;
      t.speed += (speed - t.speed) * Math.min(1, dt * 8);
      let dh = heading - t.heading;
      dh = Math.atan2(Math.sin(dh), Math.cos(dh));
      t.turn += (dh / dt - t.turn) * Math.min(1, dt * 6);
      t.phase += (dist / strideFor(t.speed)) * Math.PI;
      t.x = x;
      t.z = z;
      t.at = now;
      t.heading = heading;
    }
    t.seen = now;
    return t;
  }

  function forgetStale(now) {
    if (motion.size < 512) return;
    for (const [path, t] of motion) if (now - t.seen > 5 || t.seen > now) motion.delete(path);
  }

  return { track, forgetStale };
}
