// What the game asks of the device and the advert service, shown as the page's own stand-ins:
// a video card for the splash, house adverts, a simulated rewarded video, notices.
// A splash film never holds the player longer than this, whatever the file says.
const LONGEST_FILM_SECONDS = 10;
const FALLBACK_SECONDS = 2.5;
const REWARDED_SECONDS = 5;

export function createPlatform(layer, engine) {
  let video = null;
  let banner = null;
  let bigBanner = null;

  function card(className, html) {
    const el = document.createElement('div');
    el.className = `overlay ${className}`;
    el.innerHTML = html;
    layer.appendChild(el);
    return el;
  }

  // The splash film, full screen on black. A touch that cancels it reaches the engine (the
  // overlay lets it through); the engine then asks for stopVideo. A film that cannot play
  // (missing file, codec, autoplay refused) ends after a short title card instead.
  function playVideo(request) {
    stopVideo();
    const file = String(request.text || '').replace(/[^A-Za-z0-9._-]/g, '');
    const el = card('video', `<video muted playsinline autoplay preload="auto"></video>` +
      `<div class="video-title">${escapeHtml(file.replace(/\.[^.]*$/, ''))}</div>` +
      (request.number ? '<div class="hint">tap to skip</div>' : ''));
    const film = el.querySelector('video');
    const done = () => {
      if (video?.el !== el) return;
      stopVideo();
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
    film.play()?.catch(() => { if (video?.el === el) fallBack(); });
  }

  function stopVideo() {
    if (!video) return;
    clearTimeout(video.timer);
    video.el.remove();
    video = null;
  }

  function openUrl(url) {
    if (/^https?:\/\//i.test(url)) window.open(url, '_blank', 'noopener');
  }

  function interstitial() {
    const el = card('advert', '<div class="advert-card"><h2>Precinct</h2><p>Thanks for playing! Tell a friend.</p>' +
      '<button class="close" aria-label="close advert">&times;</button></div>');
    el.querySelector('.close').addEventListener('click', () => { el.remove(); engine.advertClosed(); });
  }

  function exitFlow() {
    const el = card('advert', '<div class="advert-card"><h2>Leave Precinct?</h2><p>Your progress is saved.</p>' +
      '<button class="stay">Stay</button> <button class="leave">Leave</button></div>');
    el.querySelector('.stay').addEventListener('click', () => { el.remove(); engine.advertClosed(); });
    el.querySelector('.leave').addEventListener('click', () => {
      el.querySelector('.advert-card').innerHTML = '<h2>See you soon</h2><p>You can close this tab.</p>';
      engine.advertClosed();
      setTimeout(() => el.remove(), 1500);
    });
  }

  function rewardedVideo() {
    const el = card('advert rewarded', '<div class="advert-card"><h2>Reward video</h2>' +
      `<p class="countdown">${REWARDED_SECONDS}</p><button class="close" aria-label="close video">&times;</button></div>`);
    engine.rewardedShown();
    let left = REWARDED_SECONDS;
    const tick = setInterval(() => {
      left -= 1;
      el.querySelector('.countdown').textContent = left > 0 ? String(left) : 'Reward earned!';
      if (left > 0) return;
      clearInterval(tick);
      engine.rewardedCompleted();
      setTimeout(() => el.remove(), 800);
    }, 1000);
    el.querySelector('.close').addEventListener('click', () => {
      clearInterval(tick);
      el.remove();
      if (left > 0) engine.advertClosed();
    });
  }

  function showBanner(big, text) {
    const el = card(big ? 'banner big' : 'banner', big ? `<p>Precinct</p><p>${escapeHtml(text || '')}</p>` : '<p>Precinct: protect the city</p>');
    el.classList.add(big ? 'right' : 'bottom');
    return el;
  }

  function notice(text) {
    const el = card('notice', escapeHtml(text));
    setTimeout(() => el.remove(), 2500);
  }

  const device = {
    playVideo, stopVideo: () => stopVideo(), openUrl: (r) => openUrl(r.text),
    vibrate: () => navigator.vibrate?.(200),
  };
  const ads = {
    interstitial, exitFlow, rewardedVideo, notice: (r) => notice(r.text),
    banner: () => { banner ??= showBanner(false); },
    bigBanner: (r) => { bigBanner ??= showBanner(true, r.text); },
    hideBanner: () => { banner?.remove(); banner = null; },
    hideBigBanner: () => { bigBanner?.remove(); bigBanner = null; },
  };

  return {
    handle(snap) {
      for (let i = 0; i < snap.device.length; i++) device[snap.device[i].kind]?.(snap.device[i]);
      for (let i = 0; i < snap.ads.length; i++) ads[snap.ads[i].kind]?.(snap.ads[i]);
    },
  };
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}
