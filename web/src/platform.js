// What the game asks of the device and the advert service, shown as the page's own stand-ins:
// a video card for the splash (platform/film.js), house adverts (platform/adverts.js), a
// simulated rewarded video (platform/rewarded.js), banners and notices placed in the safe area
// (platform/banners.js).
import { createFilm } from './platform/film.js';
import { showInterstitial, showExitFlow } from './platform/adverts.js';
import { showRewardedVideo } from './platform/rewarded.js';
import { createBanners } from './platform/banners.js';
/** @import { Snapshot } from './snapshot/types.js' */

function openUrl(url) {
  if (/^https?:\/\//i.test(url)) window.open(url, '_blank', 'noopener');
}

// `layer` takes the modal cards (full screen); `canvasLayer`, the interface's canvas, the
// banners and notices.
export function createPlatform(layer, canvasLayer, engine) {
  const film = createFilm(layer, engine);
  const banners = createBanners(canvasLayer);
  const device = {
    playVideo: (r) => film.play(r),
    stopVideo: () => film.stop(),
    openUrl: (r) => openUrl(r.text),
    vibrate: () => navigator.vibrate?.(200),
  };
  const ads = {
    interstitial: () => showInterstitial(layer, engine),
    exitFlow: () => showExitFlow(layer, engine),
    rewardedVideo: () => showRewardedVideo(layer, engine),
    notice: (r) => banners.showNotice(r.text),
    banner: () => banners.showBanner(),
    bigBanner: (r) => banners.showBigBanner(r.text),
    hideBanner: () => banners.hideBanner(),
    hideBigBanner: () => banners.hideBigBanner(),
  };

  return {
    /** @param {Snapshot} snap */
    handle(snap) {
      for (let i = 0; i < snap.device.length; i++) device[snap.device[i].kind]?.(snap.device[i]);
      for (let i = 0; i < snap.ads.length; i++) ads[snap.ads[i].kind]?.(snap.ads[i]);
    },
    // After the HUD is drawn: the banners and the notice clear of the controls and texts on
    // screen and of `kept`, what the HUD shows (rectangles in the canvas).
    place: banners.place,
    layout: banners.layout,
  };
}
