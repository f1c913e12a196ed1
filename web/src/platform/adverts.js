// The house adverts: a card between screens and the card asking whether to leave.
import { addCard } from './cards.js';

export function showInterstitial(layer, engine) {
  const el = addCard(
    layer,
    'advert',
    '<div class="advert-card"><h2>Precinct</h2><p>Thanks for playing! Tell a friend.</p>' +
      '<button class="close" aria-label="close advert">&times;</button></div>',
  );
  el.querySelector('.close').addEventListener('click', () => {
    el.remove();
    engine.advertClosed();
  });
}

export function showExitFlow(layer, engine) {
  const el = addCard(
    layer,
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
