// What the game asks of the device and the advert service, shown as the page's own stand-ins:
// a video card for the splash, house adverts, a simulated rewarded video, notices.
//
// Banners and notices are laid out by the page, not the game: they sit in the interface's
// canvas (so inside the safe area) on a spot that covers no control, no text and nothing the
// HUD keeps, found again every frame as the screen changes (web/src/placement.js); smaller
// on a small screen, and not shown where nothing fits.
import { controlRects, findSpot } from './placement.js';
/** @import { Snapshot } from './snapshot/types.js' */

// A splash film never holds the player longer than this, whatever the file says.
const LONGEST_FILM_SECONDS = 10;
const FALLBACK_SECONDS = 2.5;
const REWARDED_SECONDS = 5;
const NOTICE_SECONDS = 2.5;
const REF_HEIGHT = 720;
// Sizes in the reference canvas and the spots each may take, in order.
const BANNER = { size: [468, 44], spots: ['bottom', 'top'] };
const BIG_BANNER = { size: [300, 250], spots: ['right', 'left', 'bottom'] };
const NOTICE = { size: [620, 60], spots: ['top', 'bottom'] };

// `layer` takes the modal cards (full screen); `canvasLayer`, the interface's canvas, the
// banners and notices.
export function createPlatform(layer, canvasLayer, engine) {
  let video = null;
  let banner = null;
  let bigBanner = null;
  let notice = null;
  let canvasWidth = 1280;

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
    const el = card(
      'video',
      `<video muted playsinline autoplay preload="auto"></video>` +
        `<div class="video-title">${escapeHtml(file.replace(/\.[^.]*$/, ''))}</div>` +
        (request.number ? '<div class="hint">tap to skip</div>' : ''),
    );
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
    film.play()?.catch(() => {
      if (video?.el === el) fallBack();
    });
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
    const el = card(
      'advert',
      '<div class="advert-card"><h2>Precinct</h2><p>Thanks for playing! Tell a friend.</p>' +
        '<button class="close" aria-label="close advert">&times;</button></div>',
    );
    el.querySelector('.close').addEventListener('click', () => {
      el.remove();
      engine.advertClosed();
    });
  }

  function exitFlow() {
    const el = card(
      'advert',
      '<div class="advert-card"><h2>Leave Precinct?</h2><p>Your progress is saved.</p>' +
        '<button class="stay">Stay</button> <button class="leave">Leave</button></div>',
    );
    el.querySelector('.stay').addEventListener('click', () => {
      el.remove();
      engine.advertClosed();
    });
    el.querySelector('.leave').addEventListener('click', () => {
      el.querySelector('.advert-card').innerHTML = '<h2>See you soon</h2><p>You can close this tab.</p>';
      engine.advertClosed();
      setTimeout(() => el.remove(), 1500);
    });
  }

  function rewardedVideo() {
    const el = card(
      'advert rewarded',
      '<div class="advert-card"><h2>Reward video</h2>' +
        `<p class="countdown">${REWARDED_SECONDS}</p><button class="close" aria-label="close video">&times;</button></div>`,
    );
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

  // A banner or notice in the canvas; `spots` says where it may go, the first first.
  function placed(className, html, look, spots = look.spots) {
    const el = document.createElement('div');
    el.className = `placed ${className}`;
    el.innerHTML = html;
    el.style.width = `${look.size[0]}px`;
    el.style.height = `${look.size[1]}px`;
    canvasLayer.appendChild(el);
    return { el, look, spots, at: '' };
  }

  // The big banner asks for a side ("right"): that spot first, then the others.
  function showBigBanner(side) {
    const spots = [side, ...BIG_BANNER.spots.filter((s) => s !== side)].filter((s) => BIG_BANNER.spots.includes(s));
    return placed(
      'banner big',
      '<h3>Precinct</h3><p>The next shift is waiting.</p><small>house advert</small>',
      BIG_BANNER,
      spots,
    );
  }

  function showNotice(text) {
    notice?.el.remove();
    const shown = placed('notice', `<p>${escapeHtml(text)}</p>`, NOTICE);
    notice = shown;
    setTimeout(() => {
      shown.el.remove();
      if (notice === shown) notice = null;
    }, NOTICE_SECONDS * 1000);
  }

  // Puts one where it covers nothing in `clear`, or hides it.
  function lay(item, clear) {
    if (!item) return;
    const spot = findSpot(item.look.size, item.spots, clear, canvasWidth);
    const at = spot ? spot.rect.map((v) => v.toFixed(1)).join(',') : 'none';
    if (at === item.at) return;
    item.at = at;
    item.el.style.display = spot ? '' : 'none';
    if (!spot) return;
    const [left, , , top] = spot.rect;
    item.el.style.left = `${left}px`;
    item.el.style.top = `${REF_HEIGHT - top}px`;
    item.el.style.transform = `scale(${spot.scale})`;
  }

  const device = {
    playVideo,
    stopVideo: () => stopVideo(),
    openUrl: (r) => openUrl(r.text),
    vibrate: () => navigator.vibrate?.(200),
  };
  const ads = {
    interstitial,
    exitFlow,
    rewardedVideo,
    notice: (r) => showNotice(r.text),
    banner: () => {
      banner ??= placed('banner', '<b>Precinct</b> protect the city', BANNER);
    },
    bigBanner: (r) => {
      bigBanner ??= showBigBanner(r.text);
    },
    hideBanner: () => {
      banner?.el.remove();
      banner = null;
    },
    hideBigBanner: () => {
      bigBanner?.el.remove();
      bigBanner = null;
    },
  };

  return {
    /** @param {Snapshot} snap */
    handle(snap) {
      for (let i = 0; i < snap.device.length; i++) device[snap.device[i].kind]?.(snap.device[i]);
      for (let i = 0; i < snap.ads.length; i++) ads[snap.ads[i].kind]?.(snap.ads[i]);
    },
    // After the HUD is drawn: the banners and the notice clear of the controls and texts on
    // screen and of `kept`, what the HUD shows (rectangles in the canvas); each clear of the
    // others too.
    place(snap, kept) {
      if (!banner && !bigBanner && !notice) return;
      const clear = controlRects(snap.widgets).concat(kept);
      for (const item of [notice, bigBanner, banner]) {
        if (!item) continue;
        lay(item, clear);
        const r = item.el.style.display === 'none' ? null : item.at.split(',').map(Number);
        if (r) clear.push(r);
      }
    },
    layout(width) {
      canvasWidth = width;
    },
  };
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}
