// The simulated rewarded video: a card counting down, the reward once it reaches nought;
// closed early, no reward.
import { addCard } from './cards.js';

const REWARDED_SECONDS = 5;

export function showRewardedVideo(layer, engine) {
  const el = addCard(
    layer,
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
