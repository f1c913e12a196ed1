// The synthesized voices: WebAudio graphs for sirens, engines, guns, the radio, music and
// the interface's jingles, and the page's impacts. Each voice starts its sources into `out`
// and returns them, for stopping.

// The building blocks on the context `ctx`; `noise` is a second of white noise.
export function createParts(ctx, noise) {
  const osc = (type, freq) => {
    const o = ctx.createOscillator();
    o.type = type;
    o.frequency.value = freq;
    return o;
  };
  const noiseSource = () => {
    const s = ctx.createBufferSource();
    s.buffer = noise;
    s.loop = true;
    return s;
  };
  // An LFO driving `param` by +-depth around its value.
  const wobble = (param, rate, depth, type = 'sine') => {
    const lfo = osc(type, rate);
    const amount = ctx.createGain();
    amount.gain.value = depth;
    lfo.connect(amount).connect(param);
    return lfo;
  };
  const filter = (type, freq) => {
    const f = ctx.createBiquadFilter();
    f.type = type;
    f.frequency.value = freq;
    return f;
  };
  const started = (sources) => {
    sources.forEach((s) => s.start());
    return sources;
  };
  // Stops each of `sources` still playing; one that already ended throws, and is done.
  const stopped = (sources) => {
    sources.forEach((s) => {
      try {
        s.stop();
      } catch {
        /* already ended */
      }
    });
  };
  return { ctx, osc, noiseSource, wobble, filter, started, stopped };
}

// Noise in one band, chopped by a square wave: the minigun's rattle, the radio's crackle.
function choppedNoise({ ctx, noiseSource, filter, wobble, started }, out, band, level, rate, depth) {
  const n = noiseSource();
  const g = ctx.createGain();
  g.gain.value = level;
  n.connect(filter('bandpass', band)).connect(g).connect(out);
  return started([n, wobble(g.gain, rate, depth, 'square')]);
}

function arpeggio({ ctx, osc }, out, notes, length = 0.15) {
  const o = osc('square', notes[0]);
  const g = ctx.createGain();
  const t0 = ctx.currentTime;
  notes.forEach((f, i) => o.frequency.setValueAtTime(f, t0 + i * length));
  g.gain.setValueAtTime(0.3, t0);
  g.gain.linearRampToValueAtTime(0, t0 + notes.length * length);
  o.connect(g).connect(out);
  o.start();
  o.stop(t0 + notes.length * length + 0.05);
  return [o];
}

// The voices by the names clips.js gives clips.
export function createSynths(parts) {
  const { ctx, osc, filter, wobble, started } = parts;
  return {
    siren(out) {
      const o = osc('square', 750);
      o.connect(filter('lowpass', 2000)).connect(out);
      return started([o, wobble(o.frequency, 0.6, 180)]);
    },
    engine(out) {
      const o = osc('sawtooth', 70);
      o.connect(filter('lowpass', 400)).connect(out);
      return started([o, wobble(o.frequency, 7, 6)]);
    },
    minigun: (out) => choppedNoise(parts, out, 900, 0.5, 18, 0.5),
    radio: (out) => choppedNoise(parts, out, 1800, 0.4, 5.3, 0.35),
    music(out) {
      const notes = [220, 277.2, 329.6, 440, 329.6, 277.2];
      const o = osc('triangle', notes[0]);
      const t0 = ctx.currentTime;
      // A slow arpeggio, scheduled a few minutes ahead: loops outlive this easily.
      for (let i = 0; i < 900; i++) o.frequency.setValueAtTime(notes[i % notes.length], t0 + i * 0.25);
      o.connect(out);
      return started([o]);
    },
    fanfare: (out) => arpeggio(parts, out, [523, 659, 784, 1047]),
    fail: (out) => arpeggio(parts, out, [440, 349, 294, 220]),
    click: (out) => arpeggio(parts, out, [900], 0.05),
    blip: (out) => arpeggio(parts, out, [600], 0.12),
  };
}

// A thud with a crunch of noise into `out`: a ram, a hit, a crash into a wall. `strength` 0..1.
export function impact({ ctx, osc, noiseSource, filter }, out, strength) {
  const t0 = ctx.currentTime;
  const gain = ctx.createGain();
  gain.gain.setValueAtTime(0.3 + 0.7 * strength, t0);
  gain.gain.exponentialRampToValueAtTime(0.001, t0 + 0.35);
  gain.connect(out);
  const thud = osc('sine', 120);
  thud.frequency.exponentialRampToValueAtTime(40, t0 + 0.3);
  thud.connect(gain);
  const crunch = noiseSource();
  crunch.connect(filter('bandpass', 1800)).connect(gain);
  [thud, crunch].forEach((s) => {
    s.start(t0);
    s.stop(t0 + 0.4);
  });
}
