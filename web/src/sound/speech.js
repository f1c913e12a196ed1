// The spoken lines made at build time (media/speech, listed in its index.json): a clip with
// a line plays it instead of its synthesized stand-in, a radio call band-limited with a
// little hiss under it.
import { synthOf } from './clips.js';

const SPEECH = 'media/speech/';

export function createSpeech(parts) {
  const { ctx, filter, noiseSource, started, stopped } = parts;
  let spoken = new Set();
  const buffers = new Map(); // clip -> Promise<AudioBuffer>

  fetch(`${SPEECH}index.json`)
    .then((r) => (r.ok ? r.json() : []))
    .then((names) => {
      spoken = new Set(names);
    })
    .catch(() => {
      /* no speech: the synthesized stand-ins play */
    });

  function buffer(clip) {
    if (!buffers.has(clip)) {
      buffers.set(
        clip,
        fetch(`${SPEECH}${clip}.mp3`)
          .then((r) => r.arrayBuffer())
          .then((bytes) => ctx.decodeAudioData(bytes)),
      );
    }
    return buffers.get(clip);
  }

  // The radio's band into `out`, with its hiss started into `sources`.
  function radioBand(out, sources) {
    const band = filter('bandpass', 1400);
    band.Q.value = 0.7;
    band.connect(out);
    const hiss = noiseSource();
    const level = ctx.createGain();
    level.gain.value = 0.04;
    hiss.connect(filter('highpass', 2500)).connect(level).connect(out);
    sources.push(...started([hiss]));
    return band;
  }

  // The spoken line, once loaded: { sources, ended }, ended once it has finished or failed.
  function speak(clip, out) {
    const sources = [];
    const into = synthOf(clip) === 'radio' ? radioBand(out, sources) : out;
    const voice = { sources, ended: false };
    buffer(clip)
      .then((loaded) => {
        if (voice.ended) return;
        const line = ctx.createBufferSource();
        line.buffer = loaded;
        const loud = ctx.createGain();
        loud.gain.value = 2.2;
        line.connect(loud).connect(into);
        line.onended = () => {
          voice.ended = true;
          stopped(voice.sources);
        };
        line.start();
        voice.sources.push(line);
      })
      .catch(() => {
        voice.ended = true;
      });
    return voice;
  }

  return { has: (clip) => spoken.has(clip), speak };
}
