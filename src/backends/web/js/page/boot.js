// The page: checks the browser, takes the data folder's lock, loads the game and hands it the
// canvas, the data folder, input and the tab's life cycle. Whatever goes wrong ends in a plain
// message in the page, never a blank screen; the game's log lines go to the console.
import { openDataFolder, holdDataFolder } from './storage.js';
import { attachInput } from './input.js';

const loading = document.getElementById('loading');
const message = document.getElementById('message');
const canvas = document.getElementById('game');

export function log(line) {
  if (line.startsWith('warning: ')) console.warn(line); else console.log(line);
}

function say(text) {
  loading.hidden = true;
  message.hidden = false;
  message.querySelector('p').textContent = text;
}

function progress(fraction) {
  loading.querySelector('.fill').style.width = `${Math.round(Math.max(0, Math.min(1, fraction)) * 100)}%`;
}

// Keeps the game for offline play; the game starts without it all the same. Each start looks
// for a new build, which then replaces the kept one for the next start.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then((r) => r.update()).catch((err) =>
    log(`warning: the game cannot be kept for offline play (${err && err.message || err})`));
}

async function boot() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    log('pizza: this browser has no WebAssembly');
    say('Pizza Chef needs a browser that runs WebAssembly. Please open it in a newer browser.');
    return;
  }
  if (!(await holdDataFolder(log))) {
    log('pizza: the game is open in another tab');
    say('Pizza Chef is already open in another tab. Play there, or close it and reload this page.');
    return;
  }
  const folder = openDataFolder(log);
  let game;
  try {
    const { startGame } = await import('./game.js');
    const options = new URLSearchParams(location.search);
    game = await startGame({ canvas, folder, log, progress, options });
  } catch (err) {
    console.error(err);
    say('Pizza Chef could not be loaded. Check the connection and reload the page.');
    return;
  }
  loading.hidden = true;
  // After the first frame, so that caching every file does not slow the game's own loading.
  Promise.resolve(game.shown).then(keepOffline);
  attachInput(canvas, game, () => game.firstGesture && game.firstGesture(), document.getElementById('typing'));
  // A hidden tab pauses the game as a phone pauses an app: clock, music, ads' countdowns.
  const lifeCycle = () => game.setHidden && game.setHidden(document.hidden);
  document.addEventListener('visibilitychange', lifeCycle);
  lifeCycle();
  canvas.focus({ preventScroll: true });
}

window.pizzaBoot = boot().catch((err) => {
  console.error(err);
  say('Pizza Chef could not start. Please reload the page.');
});
