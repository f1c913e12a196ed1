// Sound: a synthesized WebAudio voice for each playing source of the snapshot, chosen by
// the clip's name. The context starts on the first gesture, as browsers require.
export function createAudio() {
  let ctx = null;
  let master = null;
  let noise = null;
  const voices = new Map();  // path|clip -> voice

  function start() {
    if (ctx) { if (ctx.state === 'suspended') ctx.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    ctx = new Context();
    master = ctx.createGain();
    master.connect(ctx.destination);
    noise = ctx.createBuffer(1, ctx.sampleRate, ctx.sampleRate);
    const data = noise.getChannelData(0);
    for (let i = 0; i < data.length; i++) data[i] = Math.random() * 2 - 1;
  }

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

  // Noise in one band, chopped by a square wave: the minigun's rattle, the radio's crackle.
  const choppedNoise = (out, band, level, rate, depth) => {
    const n = noiseSource();
    const g = ctx.createGain();
    g.gain.value = level;
    n.connect(filter('bandpass', band)).connect(g).connect(out);
    return started([n, wobble(g.gain, rate, depth, 'square')]);
  };

  // Each returns its started sources, for stopping; all feed `out`.
  const synths = {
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
    minigun: (out) => choppedNoise(out, 900, 0.5, 18, 0.5),
    radio: (out) => choppedNoise(out, 1800, 0.4, 5.3, 0.35),
    music(out) {
      const notes = [220, 277.2, 329.6, 440, 329.6, 277.2];
      const o = osc('triangle', notes[0]);
      const t0 = ctx.currentTime;
      // A slow arpeggio, scheduled a few minutes ahead: loops outlive this easily.
      for (let i = 0; i < 900; i++) o.frequency.setValueAtTime(notes[i % notes.length], t0 + i * 0.25);
      o.connect(out);
      return started([o]);
    },
    fanfare: (out) => arpeggio(out, [523, 659, 784, 1047]),
    fail: (out) => arpeggio(out, [440, 349, 294, 220]),
    click: (out) => arpeggio(out, [900], 0.05),
    blip: (out) => arpeggio(out, [600], 0.12),
  };

  function started(sources) {
    sources.forEach((s) => s.start());
    return sources;
  }

  function arpeggio(out, notes, length = 0.15) {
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

  function synthFor(clip) {
    const name = clip.toLowerCase();
    const rules = [
      [/siren/, 'siren'], [/minigun|gun|shoot/, 'minigun'], [/engine|rev|hum|motor/, 'engine'],
      [/radio|chatter|dispatch/, 'radio'], [/music|theme|loop|bgm/, 'music'],
      [/win|success|complete|reward|coin/, 'fanfare'], [/fail|lose|over|crash/, 'fail'],
      [/click|button|tap|beep/, 'click'],
    ];
    const rule = rules.find(([pattern]) => pattern.test(name));
    return synths[rule ? rule[1] : 'blip'];
  }

  function startVoice(sound) {
    const gain = ctx.createGain();
    gain.gain.value = 0;
    gain.connect(master);
    const sources = synthFor(sound.clip)(gain);
    return { gain, sources, time: sound.time };
  }

  function stopVoice(voice) {
    voice.sources.forEach((s) => { try { s.stop(); } catch { /* already ended */ } });
    voice.gain.disconnect();
  }

  return {
    start,
    update(snap) {
      if (!ctx || ctx.state !== 'running') return;
      master.gain.value = 0.25;
      const playing = new Set();
      for (const sound of snap.sounds) {
        const key = `${sound.path}|${sound.clip}`;
        playing.add(key);
        let voice = voices.get(key);
        // Played again from the top: a fresh voice.
        if (voice && sound.time + 0.05 < voice.time) { stopVoice(voice); voice = null; }
        if (!voice) { voice = startVoice(sound); voices.set(key, voice); }
        voice.time = sound.time;
        voice.gain.gain.setTargetAtTime(sound.volume, ctx.currentTime, 0.03);
      }
      for (const [key, voice] of voices) {
        if (playing.has(key)) continue;
        stopVoice(voice);
        voices.delete(key);
      }
    },
  };
}
