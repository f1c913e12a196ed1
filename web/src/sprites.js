// The looks of the sprites the content names, drawn by the page (no image files): the lit
// and unlit quality buttons, lamps, badges, the fingerprint pad, the eye, the homework marks,
// the padlock of a locked level and the parking ring. A sprite not listed here draws as its colour.
const svg = (body, view = '0 0 100 100') =>
  `url("data:image/svg+xml,${encodeURIComponent(`<svg xmlns='http://www.w3.org/2000/svg' viewBox='${view}'>${body}</svg>`)}")`;

const FINGERPRINT = svg(
  [20, 28, 36, 44]
    .map(
      (r, k) =>
        `<path d='M ${50 - r} 60 A ${r} ${r * 1.2} 0 0 1 ${50 + r} 60 L ${50 + r} ${70 + k * 3}' fill='none' stroke='#b8c4cc' stroke-width='4' stroke-linecap='round'/>`,
    )
    .join('') + "<path d='M 50 40 L 50 80' stroke='#b8c4cc' stroke-width='4' stroke-linecap='round'/>",
);

const EYE = svg(
  "<path d='M5 50 Q50 5 95 50 Q50 95 5 50 Z' fill='#f4f4f4' stroke='#222' stroke-width='3'/>" +
    "<circle cx='50' cy='50' r='20' fill='#2e86c1'/><circle cx='50' cy='50' r='9' fill='#111'/>" +
    "<circle cx='56' cy='44' r='4' fill='#fff'/>",
);

const LOCK = svg(
  "<rect x='22' y='44' width='56' height='44' rx='8' fill='#ffd21e'/>" +
    "<path d='M34 44 V32 A16 16 0 0 1 66 32 V44' fill='none' stroke='#ffd21e' stroke-width='9'/>" +
    "<circle cx='50' cy='62' r='6' fill='#3a2a05'/><rect x='47' y='62' width='6' height='14' fill='#3a2a05'/>",
);

const MARK_RIGHT = svg(
  "<path d='M20 52 L42 74 L82 28' fill='none' stroke='#fff' stroke-width='12' stroke-linecap='round' stroke-linejoin='round'/>",
);
const MARK_WRONG = svg(
  "<path d='M26 26 L74 74 M74 26 L26 74' stroke='#fff' stroke-width='12' stroke-linecap='round'/>",
);

const RING = 'radial-gradient(closest-side, transparent 64%, #000 66%)';

const centred = (image, size = 'contain') => ({
  backgroundImage: image,
  backgroundSize: size,
  backgroundRepeat: 'no-repeat',
  backgroundPosition: 'center',
});

// sprite name -> { style, text, className }
const LOOKS = {
  quality_on: {
    style: {
      background: 'linear-gradient(#ffe066, #f0a500)',
      boxShadow: '0 0 18px #ffd21e',
      border: '3px solid #fff6c0',
    },
    className: 'lit',
  },
  quality_off: { style: { background: '#26364d', border: '2px solid #4a607d' } },
  light_red_on: {
    style: { background: 'radial-gradient(#ff8080, #e01010 60%, #600000)', boxShadow: '0 0 16px #ff3030' },
    round: true,
  },
  light_red_off: { style: { background: 'radial-gradient(#702020, #300808)' }, round: true },
  badge_granted: { style: { background: '#1e8449', border: '3px solid #7dcea0' }, text: 'ACCESS GRANTED' },
  badge_denied: { style: { background: '#922b21', border: '3px solid #f1948a' }, text: 'ACCESS DENIED' },
  fingerprint: { style: { ...centred(FINGERPRINT), backgroundColor: 'transparent' } },
  eye_scan: { style: { ...centred(EYE), backgroundColor: 'transparent' }, className: 'blinking' },
  // The answer given stays vivid although its button is no longer usable.
  mark_right: {
    style: { ...centred(MARK_RIGHT, '34px 34px'), backgroundPosition: 'right 10px center', backgroundColor: '#27ae60' },
    vivid: true,
  },
  mark_wrong: {
    style: { ...centred(MARK_WRONG, '30px 30px'), backgroundPosition: 'right 10px center', backgroundColor: '#c0392b' },
    vivid: true,
  },
  lock: { style: { ...centred(LOCK), backgroundColor: 'transparent' } },
  // A band round the middle (a radial fill runs round it): a ring, not a disc.
  ring: { style: { maskImage: RING, webkitMaskImage: RING }, round: true },
};

export function spriteLook(name) {
  if (!name) return null;
  return LOOKS[name] || LOOKS[name.replace(/^quality_\w+_(on|off)$/, 'quality_$1')] || null;
}
