// Sound: a synthesized WebAudio voice for each playing source of the snapshot, the one its
// clip is given in sound/clips.js; clips with a spoken line (sound/speech.js) play it. The
// engine of the car being driven hums at a pitch that follows its speed (sound/hum.js), and
// the page's effects add impacts. The context starts on the first gesture, as browsers
// require.
import { synthOf } from './sound/clips.js';
import { createParts, createSynths, impact } from './sound/synths.js';
import { createSpeech } from './sound/speech.js';
import { createHum } from './sound/hum.js';
/** @import { Snapshot, Sound } from './snapshot/types.js' */

// A second of white noise, for the voices that rattle and hiss.
function whiteNoise(ctx) {
  const noise = ctx.createBuffer(1, ctx.sampleRate, ctx.sampleRate);
  const data = noise.getChannelData(0);
  for (let i = 0; i < data.length; i++) data[i] = Math.random() * 2 - 1;
  return noise;
}

// What the context plays through: the mix, measured, into the speakers.
function startContext() {
  // Older Safari names it webkitAudioContext.
  const Context = window.AudioContext || /** @type {any} */ (window).webkitAudioContext;
  if (!Context) return null;
  const ctx = new Context();
  const master = ctx.createGain();
  const analyser = ctx.createAnalyser();
  analyser.fftSize = 1024;
  master.connect(analyser).connect(ctx.destination);
  const parts = createParts(ctx, whiteNoise(ctx));
  return {
    ctx,
    master,
    analyser,
    parts,
    synths: createSynths(parts),
    speech: createSpeech(parts),
    hum: createHum(parts, master),
  };
}

// The voices of the sources, by path and clip, from frame to frame.
function createVoices(sound) {
  const voices = new Map(); // path|clip -> voice
  const keys = new Map(); // path -> clip -> 'path|clip', made once per pair
  const playing = new Set(); // the keys playing this frame, kept from frame to frame

  function keyOf(path, clip) {
    let clips = keys.get(path);
    if (!clips) keys.set(path, (clips = new Map()));
    let key = clips.get(clip);
    if (key === undefined) clips.set(clip, (key = `${path}|${clip}`));
    return key;
  }

  function startVoice(source) {
    const { ctx, master, speech, synths } = sound();
    const gain = ctx.createGain();
    gain.gain.value = 0;
    gain.connect(master);
    if (speech.has(source.clip)) {
      const line = speech.speak(source.clip, gain);
      return { gain, sources: line.sources, line, time: source.time };
    }
    return { gain, sources: synths[synthOf(source.clip)](gain), time: source.time };
  }

  function stopVoice(voice) {
    if (voice.line) voice.line.ended = true;
    sound().parts.stopped(voice.sources);
    voice.gain.disconnect();
  }

  // A voice whose source stopped; a spoken line finishes its sentence, though the game's
  // source (2 s a clip) has stopped.
  function stopUnheard(voice, key) {
    if (playing.has(key) || (voice.line && !voice.line.ended)) return;
    stopVoice(voice);
    voices.delete(key);
  }

  return {
    /**
     * @param {Sound[]} sounds
     * @param {number} now the context's time
     */
    update(sounds, now) {
      playing.clear();
      for (let i = 0; i < sounds.length; i++) {
        const source = sounds[i];
        const key = keyOf(source.path, source.clip);
        playing.add(key);
        let voice = voices.get(key);
        // Played again from the top: a fresh voice. A looping sound's time going back is its
        // loop coming round, and its voice plays on.
        if (voice && !source.loop && source.time + 0.05 < voice.time) {
          stopVoice(voice);
          voice = null;
        }
        if (!voice) {
          voice = startVoice(source);
          voices.set(key, voice);
        }
        voice.time = source.time;
        voice.gain.gain.setTargetAtTime(source.volume, now, 0.03);
      }
      voices.forEach(stopUnheard);
    },
    clips: () => [...voices.keys()].map((k) => k.split('|')[1]),
    spoken: () => [...voices.values()].filter((v) => v.line && !v.line.ended).length,
  };
}

export function createAudio() {
  let sound = null;
  const voices = createVoices(() => sound);
  const running = () => sound && sound.ctx.state === 'running';

  return {
    start() {
      if (!sound) sound = startContext();
      else if (sound.ctx.state === 'suspended') sound.ctx.resume();
    },
    // A thud for a hit; `strength` 0..1.
    impact(strength) {
      if (running()) impact(sound.parts, sound.master, strength);
    },
    // How loud the page plays now: the RMS of the mix, 0 silent to 1 full scale.
    level() {
      if (!sound) return 0;
      const samples = new Float32Array(sound.analyser.fftSize);
      sound.analyser.getFloatTimeDomainData(samples);
      return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
    },
    // What plays, for the tests: the clips of the voices and whether the engine hums.
    playing: () => ({ clips: voices.clips(), spoken: voices.spoken(), engine: sound ? sound.hum.reading() : null }),
    /** @param {Snapshot} snap */
    update(snap) {
      if (!running()) return;
      sound.master.gain.value = 0.25;
      sound.hum.update(snap);
      voices.update(snap.sounds, sound.ctx.currentTime);
    },
  };
}
