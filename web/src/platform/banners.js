// The house banners and the notices, laid out by the page, not the game: they sit in the
// interface's canvas (so inside the safe area) on a spot that covers no control, no text and
// nothing the HUD keeps, found again every frame as the screen changes.
import { controlRects } from '../placement.js';
import { addBox, layBox, laidRect } from './box.js';
import { escapeHtml } from './cards.js';

const NOTICE_SECONDS = 2.5;
// Sizes in the reference canvas and the spots each may take, in order.
const BANNER = { size: [468, 44], spots: ['bottom', 'top'] };
const BIG_BANNER = { size: [300, 250], spots: ['right', 'left', 'bottom'] };
const NOTICE = { size: [620, 60], spots: ['top', 'bottom'] };

// The big banner asks for a side ("right"): that spot first, then the others.
function bigBannerSpots(side) {
  return [side, ...BIG_BANNER.spots.filter((s) => s !== side)].filter((s) => BIG_BANNER.spots.includes(s));
}

export function createBanners(canvasLayer) {
  let banner = null;
  let bigBanner = null;
  let notice = null;
  let canvasWidth = 1280;

  function showNotice(text) {
    notice?.el.remove();
    const shown = addBox(canvasLayer, 'notice', `<p>${escapeHtml(text)}</p>`, NOTICE);
    notice = shown;
    setTimeout(() => {
      shown.el.remove();
      if (notice === shown) notice = null;
    }, NOTICE_SECONDS * 1000);
  }

  return {
    showNotice,
    showBanner() {
      banner ??= addBox(canvasLayer, 'banner', '<b>Precinct</b> protect the city', BANNER);
    },
    showBigBanner(side) {
      bigBanner ??= addBox(
        canvasLayer,
        'banner big',
        '<h3>Precinct</h3><p>The next shift is waiting.</p><small>house advert</small>',
        BIG_BANNER,
        bigBannerSpots(side),
      );
    },
    hideBanner() {
      banner?.el.remove();
      banner = null;
    },
    hideBigBanner() {
      bigBanner?.el.remove();
      bigBanner = null;
    },
    // The notice first, then the big banner, then the banner: each clear of the controls and
    // texts on screen, of `kept` (what the HUD shows, rectangles in the canvas) and of those
    // laid before it.
    place(snap, kept) {
      if (!banner && !bigBanner && !notice) return;
      const clear = controlRects(snap.widgets).concat(kept);
      for (const box of [notice, bigBanner, banner]) {
        if (!box) continue;
        layBox(box, clear, canvasWidth);
        const r = laidRect(box);
        if (r) clear.push(r);
      }
    },
    layout(width) {
      canvasWidth = width;
    },
  };
}
