// The splash film, full screen on black. A touch that cancels it reaches the engine (the
// overlay lets it through); the engine then asks for stopVideo. A film that cannot play
// (missing file, codec, autoplay refused) ends after a short title card instead.
import { addCard, escapeHtml } from './cards.js';

// A splash film never holds the player longer than this, whatever the file says.
const LONGEST_FILM_SECONDS = 10;
const FALLBACK_SECONDS = 2.5;

export function createFilm(layer, engine) {
  let video = null;

  function play(request) {
    stop();
    const file = String(request.text || '').replace(/[^A-Za-z0-9._-]/g, '');
    const el = addCard(
      layer,
      'video',
      `<video muted playsinline autoplay preload="auto"></video>` +
        `<div class="video-title">${escapeHtml(file.replace(/\.[^.]*$/, ''))}</div>` +
        (request.number ? '<div class="hint">tap to skip</div>' : ''),
    );
    const film = el.querySelector('video');
    const done = () => {
      if (video?.el !== el) return;
      stop();
      engine.videoDone();
    };
    const fallBack = () => {
      el.classList.add('no-film');
      clearTimeout(video.timer);
      video.timer = setTimeout(done, FALLBACK_SECONDS * 1000);
    };
    film.addEventListener('ended', done);
    film.addEventListener('error', fallBack);
    video = { el, timer: setTimeout(done, LONGEST_FILM_SECONDS * 1000) };
    film.src = `media/${file}`;
    film.play()?.catch(() => {
      if (video?.el === el) fallBack();
    });
  }

  function stop() {
    if (!video) return;
    clearTimeout(video.timer);
    video.el.remove();
    video = null;
  }

  return { play, stop };
}
