// The hum of the car being driven: pitch and brightness rise with its speed. Made the first
// time the player drives, then kept, silent while on foot or paused.
/** @import { Snapshot } from '../snapshot/types.js' */

export function createHum(parts, out) {
  const { ctx, osc, filter, wobble, started } = parts;
  let hum = null;

  function make() {
    const gain = ctx.createGain();
    gain.gain.value = 0;
    gain.connect(out);
    const tone = osc('sawtooth', 50);
    const body = osc('square', 25);
    const low = filter('lowpass', 300);
    const bodyLevel = ctx.createGain();
    bodyLevel.gain.value = 0.4;
    tone.connect(low);
    body.connect(bodyLevel).connect(low);
    low.connect(gain);
    return { gain, tone, body, low, sources: started([tone, body, wobble(tone.frequency, 9, 3)]) };
  }

  return {
    /** @param {Snapshot} snap */
    update(snap) {
      const kmh = snap.focus?.speedKmh;
      const driving = kmh !== undefined && snap.timeScale > 0.5;
      if (!hum && !driving) return;
      if (!hum) hum = make();
      const speed = Math.min(Math.abs(kmh ?? 0), 140);
      const t = ctx.currentTime;
      hum.tone.frequency.setTargetAtTime(48 + speed * 1.5, t, 0.08);
      hum.body.frequency.setTargetAtTime(24 + speed * 0.75, t, 0.08);
      hum.low.frequency.setTargetAtTime(300 + speed * 10, t, 0.08);
      hum.gain.gain.setTargetAtTime(driving ? 0.35 + speed / 400 : 0, t, 0.1);
    },
    // Its loudness and pitch now, or null before the first drive.
    reading: () => (hum ? { level: hum.gain.gain.value, pitch: hum.tone.frequency.value } : null),
  };
}
