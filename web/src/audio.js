// Sound: a synthesized WebAudio voice for each playing source of the snapshot, the one its
// clip is given in clips.js; clips with a spoken line (media/speech, made at build time) play
// it, the radio's through a radio's narrow band. The engine of the car being driven hums at a pitch
// that follows its speed, and the page's effects add impacts. The context starts on the
// first gesture, as browsers require.
import { synthOf } from './clips.js';

const SPEECH = 'media/speech/';

export function createAudio() {
  let ctx = null;
  let master = null;
  let analyser = null;
  let noise = null;
  let engineHum = null;
  let spoken = new Set();
  const speechBuffers = new Map();  // clip -> Promise<AudioBuffer>
  const voices = new Map();  // path|clip -> voice
  const keys = new Map();    // path -> clip -> 'path|clip', made once per pair
  const playing = new Set(); // the keys playing this frame, kept from frame to frame

  function keyOf(path, clip) {
    let clips = keys.get(path);
    if (!clips) keys.set(path, (clips = new Map()));
    let key = clips.get(clip);
    if (key === undefined) clips.set(clip, (key = `${path}|${clip}`));
    return key;
  }

  function start() {
    if (ctx) { if (ctx.state === 'suspended') ctx.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    ctx = new Context();
    master = ctx.createGain();
    analyser = ctx.createAnalyser();
    analyser.fftSize = 1024;
    master.connect(analyser).connect(ctx.destination);
    noise = ctx.createBuffer(1, ctx.sampleRate, ctx.sampleRate);
    const data = noise.getChannelData(0);
    for (let i = 0; i < data.length; i++) data[i] = Math.random() * 2 - 1;
    fetch(`${SPEECH}index.json`).then((r) => (r.ok ? r.json() : [])).then((names) => { spoken = new Set(names); })
      .catch(() => { /* no speech: the synthesized stand-ins play */ });
  }

  function speechBuffer(clip) {
    if (!speechBuffers.has(clip)) {
      speechBuffers.set(clip, fetch(`${SPEECH}${clip}.mp3`).then((r) => r.arrayBuffer())
        .then((bytes) => ctx.decodeAudioData(bytes)));
    }
    return speechBuffers.get(clip);
  }

  // The spoken line, once loaded; radio calls band-limited with a little hiss under them.
  function speak(clip, out) {
    const sources = [];
    const radio = synthOf(clip) === 'radio';
    const into = radio ? filter('bandpass', 1400) : out;
    if (radio) {
      into.Q.value = 0.7;
      into.connect(out);
      const hiss = noiseSource();
      const level = ctx.createGain();
      level.gain.value = 0.04;
      hiss.connect(filter('highpass', 2500)).connect(level).connect(out);
      sources.push(...started([hiss]));
    }
    const voice = { sources, ended: false };
    speechBuffer(clip).then((buffer) => {
      if (voice.ended) return;
      const line = ctx.createBufferSource();
      line.buffer = buffer;
      const loud = ctx.createGain();
      loud.gain.value = 2.2;
      line.connect(loud).connect(into);
      line.onended = () => { voice.ended = true; voice.sources.forEach((s) => { try { s.stop(); } catch { /* done */ } }); };
      line.start();
      voice.sources.push(line);
    }).catch(() => { voice.ended = true; });
    return voice;
  }

  // The hum of the car being driven: pitch and brightness rise with its speed.
  function hum(snap) {
    const kmh = snap.focus?.speedKmh;
    const driving = kmh !== undefined && snap.timeScale > 0.5;
    if (!engineHum && !driving) return;
    if (!engineHum) {
      const gain = ctx.createGain();
      gain.gain.value = 0;
      gain.connect(master);
      const tone = osc('sawtooth', 50);
      const body = osc('square', 25);
      const low = filter('lowpass', 300);
      const bodyLevel = ctx.createGain();
      bodyLevel.gain.value = 0.4;
      tone.connect(low);
      body.connect(bodyLevel).connect(low);
      low.connect(gain);
      engineHum = { gain, tone, body, low, sources: started([tone, body, wobble(tone.frequency, 9, 3)]) };
    }
    const speed = Math.min(Math.abs(kmh ?? 0), 140);
    const t = ctx.currentTime;
    engineHum.tone.frequency.setTargetAtTime(48 + speed * 1.5, t, 0.08);
    engineHum.body.frequency.setTargetAtTime(24 + speed * 0.75, t, 0.08);
    engineHum.low.frequency.setTargetAtTime(300 + speed * 10, t, 0.08);
    engineHum.gain.gain.setTargetAtTime(driving ? 0.35 + speed / 400 : 0, t, 0.1);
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

  // A thud with a crunch of noise: a ram, a hit, a crash into a wall. `strength` 0..1.
  function impact(strength) {
    if (!ctx || ctx.state !== 'running') return;
    const t0 = ctx.currentTime;
    const gain = ctx.createGain();
    gain.gain.setValueAtTime(0.3 + 0.7 * strength, t0);
    gain.gain.exponentialRampToValueAtTime(0.001, t0 + 0.35);
    gain.connect(master);
    const thud = osc('sine', 120);
    thud.frequency.exponentialRampToValueAtTime(40, t0 + 0.3);
    thud.connect(gain);
    const crunch = noiseSource();
    crunch.connect(filter('bandpass', 1800)).connect(gain);
    [thud, crunch].forEach((s) => { s.start(t0); s.stop(t0 + 0.4); });
  }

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

  function startVoice(sound) {
    const gain = ctx.createGain();
    gain.gain.value = 0;
    gain.connect(master);
    if (spoken.has(sound.clip)) {
      const line = speak(sound.clip, gain);
      return { gain, sources: line.sources, line, time: sound.time };
    }
    const sources = synths[synthOf(sound.clip)](gain);
    return { gain, sources, time: sound.time };
  }

  // A voice whose source stopped; a spoken line finishes its sentence, though the game's
  // source (2 s a clip) has stopped.
  function stopUnheard(voice, key) {
    if (playing.has(key) || (voice.line && !voice.line.ended)) return;
    stopVoice(voice);
    voices.delete(key);
  }

  function stopVoice(voice) {
    if (voice.line) voice.line.ended = true;
    voice.sources.forEach((s) => { try { s.stop(); } catch { /* already ended */ } });
    voice.gain.disconnect();
  }

  // How loud the page plays now: the RMS of the mix, 0 silent to 1 full scale.
  function level() {
    if (!analyser) return 0;
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
  }

  return {
    start,
    impact,
    level,
    // What plays, for the tests: the clips of the voices and whether the engine hums.
    playing: () => ({ clips: [...voices.keys()].map((k) => k.split('|')[1]),
                      spoken: [...voices.values()].filter((v) => v.line && !v.line.ended).length,
                      engine: engineHum ? { level: engineHum.gain.gain.value, pitch: engineHum.tone.frequency.value } : null }),
    update(snap) {
      if (!ctx || ctx.state !== 'running') return;
      master.gain.value = 0.25;
      hum(snap);
      playing.clear();
      for (let i = 0; i < snap.sounds.length; i++) {
        const sound = snap.sounds[i];
        const key = keyOf(sound.path, sound.clip);
        playing.add(key);
        let voice = voices.get(key);
        // Played again from the top: a fresh voice.
        if (voice && sound.time + 0.05 < voice.time) { stopVoice(voice); voice = null; }
        if (!voice) { voice = startVoice(sound); voices.set(key, voice); }
        voice.time = sound.time;
        voice.gain.gain.setTargetAtTime(sound.volume, ctx.currentTime, 0.03);
      }
      voices.forEach(stopUnheard);
    },
  };
}
