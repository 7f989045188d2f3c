// The whole game in the page (build/web, made by ./pizza web --build-only): the consent
// dialog drawn as the desktop draws it, played by real touch events, saved in the browser.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ROOT, killTabs, launch, openPage, serve, until } from './harness.mjs';
import { MEAN_BOUND } from './bound.mjs';

const BUILD = path.join(ROOT, 'build/web');
const NATIVE = path.join(ROOT, 'build/release/pizza-game');
const KILLS = Number(process.env.PIZZA_WEB_GAME_KILLS || 6);

let browser, server;
before(async () => {
  assert.ok(existsSync(path.join(BUILD, 'pizza.wasm')), 'build/web has the game (./pizza web --build-only)');
  server = await serve(BUILD);
  browser = await launch();
});
after(async () => { await browser?.close(); await server?.stop(); });

const scene = (page) => page.evaluate(() => window.pizzaGame ? window.pizzaGame.scene() : '');
const waitScene = (page, name, seconds = 30) => until(async () => (await scene(page)) === name, `scene ${name}`, seconds);
const pointOf = (page, p) => page.evaluate((p) => window.pizzaGame.pointOf(p), p);
const frames = (page, n) => page.evaluate((n) => new Promise((resolve) => {
  const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

async function shown(page, p, seconds = 30) {
  return until(async () => { const at = await pointOf(page, p); return at && at.active && at; }, `${p} shown`, seconds);
}

// A finger on the canvas: down, held for a few frames, moved in steps, up.
async function touch(page, from, to = from) {
  const cdp = await page.createCDPSession();
  const point = (at) => [{ x: at.x, y: at.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await frames(page, 3);
  const steps = to === from ? 0 : 12;
  for (let i = 1; i <= steps; i++) {
    const at = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at) });
    await frames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
  await cdp.detach();
}
const tap = async (page, p, seconds = 30) => touch(page, await shown(page, p, seconds));
// Yes, a purchase and every address ask a grown-up first: a multiplication, answered by its button.
async function passGate(page) {
  await shown(page, 'GrownUpGate/Panel/Question', 10);
  const question = await page.evaluate(() => window.pizzaGame.textOf('GrownUpGate/Panel/Question'));
  const m = /(\d+)\s*[×x*]\s*(\d+)/.exec(question || '');
  assert.ok(m, `the gate's question: ${question}`);
  await tap(page, `GrownUpGate/Panel/Answer${Number(m[1]) * Number(m[2])}`);
}
// Buying a kind asks first, with its price.
async function askToBuy(page, kind) {
  await tap(page, `Canvas/Kinds/${kind}`);
  await tap(page, 'Canvas/BuyPanel/Dialog/BuyButton');
}
// The test ad networks show an interstitial now and then; a child closes it.
async function closeAd(page) {
  const close = await until(async () => { const at = await pointOf(page, 'SandboxAds/FullScreen/Ad/Close'); return at && at.active && at; },
                            'an ad', 3).catch(() => null);
  if (close) await touch(page, close);
}
// A rewarded video plays its seconds to the end: its dial counts down to 0.
const videoWatched = (page) => until(async () => (await page.evaluate(
  () => window.pizzaGame.textOf('SandboxAds/FullScreen/Ad/Countdown/Seconds'))) === '0', 'the video watched', 20);
// The promotion's list host is no real one here: the browser logs its failed fetch.
const realErrors = (page) => page.errors.filter((e) => !/Failed to load resource: net::ERR_NAME_NOT_RESOLVED/.test(e));
const drag = async (page, from, to) => touch(page, await shown(page, from), await shown(page, to));

// origin: another server's address, for a data folder of the test's own.
async function gamePage(query = '', { touch: hasTouch = true, origin = server.url } = {}) {
  const page = await openPage(browser, origin + query, { touch: hasTouch });
  await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.frames > 2), 'the first frames', 30);
  return page;
}

function saveOf(text, where) {
  const dir = mkdtempSync(path.join(tmpdir(), 'pizza-save-'));
  try {
    writeFileSync(path.join(dir, 'SavedGame.json'), text);
    const out = execFileSync('python3', ['-c', `
import json, sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    print(json.dumps(savecheck.check(sys.argv[1])))
except savecheck.BadSave as e:
    print(json.dumps({"bad": str(e)}))
`, path.join(dir, 'SavedGame.json'), path.join(ROOT, 'tests/e2e')]).toString();
    const record = JSON.parse(out);
    assert.equal(record.bad, undefined, `${where}: ${record.bad}`);
    return record;
  } finally { rmSync(dir, { recursive: true, force: true }); }
}
const storedSave = (page) => page.evaluate(() => localStorage.getItem('pizza-chef/SavedGame.json'));

// The desktop's offscreen picture of the consent dialog after 2 s (seed 1), made once.
let nativeConsent = null;
function consentOnDesktop() {
  if (nativeConsent) return nativeConsent;
  const dir = mkdtempSync(path.join(tmpdir(), 'pizza-native-'));
  try {
    execFileSync(NATIVE, ['--data-dir', path.join(dir, 'data'), '--seed', '1', '--seconds', '2', '--screenshot',
      path.join(dir, 'consent.png')], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
    nativeConsent = 'data:image/png;base64,' + readFileSync(path.join(dir, 'consent.png')).toString('base64');
    return nativeConsent;
  } finally { rmSync(dir, { recursive: true, force: true }); }
}

// The consent dialog of a fresh page after 2 s of frames, against the desktop's.
async function consentDrawn(page, how) {
  await waitScene(page, 'Consent');
  await until(() => page.evaluate(() => window.pizzaStats.frames >= 130), '2 s of frames', 30);
  const mean = await page.evaluate(async (src) => {
      const img = new Image(); img.src = src; await img.decode();
      const c = document.createElement('canvas'); c.width = 1280; c.height = 720;
      const g = c.getContext('2d'); g.drawImage(img, 0, 0);
      const a = g.getImageData(0, 0, 1280, 720).data;
      g.drawImage(document.getElementById('game'), 0, 0, 1280, 720);
      const b = g.getImageData(0, 0, 1280, 720).data;
      let sum = 0;
      for (let i = 0; i < a.length; i += 4) sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
      return sum / (1280 * 720 * 3);
  }, consentOnDesktop());
  console.log(`consent ${how}: mean colour difference from the desktop ${mean.toFixed(2)} (bound ${MEAN_BOUND})`);
  assert.ok(mean < MEAN_BOUND, `mean colour difference ${mean}`);
}

test('the consent dialog is drawn as on the desktop, with no console error', async () => {
  const page = await gamePage('?seed=1', { touch: false });
  await consentDrawn(page, 'suspending between frames');
  assert.equal(await page.evaluate(() => window.pizzaStats.loop), 'promising');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Safari has no WebAssembly promise integration: the page calls the game a frame at a time.
test('without promise integration the page plays frame by frame: consent drawn, a tap reaches the splash', async () => {
  const own = await serve(BUILD);
  const page = await openPage(browser, own.url + '?seed=1', { touch: true,
    before: () => { delete WebAssembly.Suspending; delete WebAssembly.promising; } });
  try {
    await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.frames > 2), 'the first frames', 30);
    assert.equal(await page.evaluate(() => window.pizzaStats.loop), 'frames');
    await consentDrawn(page, 'frame by frame');
    await tap(page, 'Canvas/Dialog/YesButton');
    await passGate(page);
    await waitScene(page, 'SplashScreen', 10);
    assert.deepEqual(realErrors(page), []);
  } finally { await page.close(); await own.stop(); }
});

// ?script= plays a script of the page's own site; any other place is refused before a fetch.
test('?script= takes only a path of the page\'s own site', async () => {
  for (const bad of ['https://example.com/x.script', '//example.com/x.script', '../x.script', 'shots/../../x', 'javascript:alert(1)']) {
    const page = await openPage(browser, null);
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    try {
      await page.goto(`${server.url}?script=${encodeURIComponent(bad)}`);
      const text = await until(() => page.evaluate(() =>
        !document.getElementById('message').hidden && document.getElementById('message').textContent), `the message for ${bad}`);
      assert.match(text, /could not be loaded/, bad);
      assert.deepEqual(asked.filter((u) => !u.replace(/^blob:/, '').startsWith(server.url)), [], `${bad}: nothing fetched elsewhere`);
      assert.ok(!asked.some((u) => /x\.script/.test(u) && !u.includes('?script=')), `${bad}: not fetched`);
    } finally { await page.close(); }
  }
});

// A phone has no keys: the name field's focus moves the page's to a hidden input, whose
// keyboard types into the game; a tap elsewhere takes it back.
test("a phone's keyboard types the chef's name", async () => {
  const own = await serve(BUILD);
  const page = await gamePage('?scene=MyMainMenu&seed=2', { origin: own.url });
  const field = 'Canvas/ProfilePanel/Panel/NameField';
  try {
    await waitScene(page, 'MyMainMenu');
    await closeAd(page);
    await tap(page, 'Canvas/Menu/ProfileButton');
    await tap(page, field);
    await until(() => page.evaluate(() => document.activeElement && document.activeElement.id === 'typing'), 'the keyboard', 5);
    await page.keyboard.type('Ada');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('am');
    await until(async () => /^adam$/i.test(await page.evaluate((p) => window.pizzaGame.textOf(p), field)), 'the name typed', 5);
    await tap(page, 'Canvas/ProfilePanel/Panel/Avatar');
    await until(() => page.evaluate(() => document.activeElement.id !== 'typing'), 'the keyboard gone', 5);
    assert.deepEqual(realErrors(page), []);
  } finally { await page.close(); await own.stop(); }
});

test('taps play the game: Yes opens the splash and the pizza menu, and the first tap starts the sound', async () => {
  const page = await gamePage();
  await waitScene(page, 'Consent');
  assert.equal(await page.evaluate(() => window.pizzaAudio.state()), 'suspended', 'no sound before a touch');
  await tap(page, 'Canvas/Dialog/YesButton');
  await until(async () => (await page.evaluate(() => window.pizzaAudio.state())) === 'running', 'sound on from the first tap', 5);
  await passGate(page);
  await waitScene(page, 'SplashScreen', 10);
  await waitScene(page, 'MainMenu', 30);
  assert.deepEqual(realErrors(page), []);
  await page.close();
});

test('by taps and drags through the pizza choice and the shop to the dough station', async () => {
  const own = await serve(BUILD);  // a fresh data folder: the consent dialog comes first
  const page = await gamePage('?seed=3', { origin: own.url });
  try {
  await waitScene(page, 'Consent');
  await tap(page, 'Canvas/Dialog/YesButton');
  await passGate(page);
  await waitScene(page, 'MainMenu');
  await tap(page, 'Canvas/PlayButton');
  await waitScene(page, 'Selection', 20);
  await closeAd(page);
  await tap(page, 'Canvas/Kinds/Kind2');
  await tap(page, 'Canvas/NextButton');
  await waitScene(page, 'ProductSelection', 20);
  await closeAd(page);
  await frames(page, 30);
  for (const item of ['Flour', 'Tomato', 'Oil', 'Onion', 'Soda', 'Pepper', 'Mushroom', 'Olives', 'Cheese', 'Basil'])
    await drag(page, `Shelves/${item}`, 'Basket');
  // One Buy pays for the basket; each grocery is then scanned and bagged by itself.
  await tap(page, 'Canvas/BuyButton');
  await tap(page, 'Canvas/NextButton', 150);
  await waitScene(page, 'Prepation', 20);
  await closeAd(page);
  await shown(page, 'Canvas/MixingPanel/Flour');
  await frames(page, 90);  // the station comes in
  await drag(page, 'Canvas/MixingPanel/Flour', 'Canvas/MixingPanel/Bowl');
  // The flour pours for its few seconds, then the water comes.
  await shown(page, 'Canvas/MixingPanel/WaterJug', 15);
  assert.deepEqual(realErrors(page), []);
  } catch (err) {
    await page.screenshot({ path: path.join(ROOT, 'build/web-test/dough-failed.png') }).catch(() => {});
    throw err;
  } finally { await page.close(); await own.stop(); }
});

test('a reload keeps the coins and a pizza kind bought with them', async () => {
  const own = await serve(BUILD);
  const page = await gamePage('?scene=Selection&seed=5', { origin: own.url });
  try {
  await waitScene(page, 'Selection');
  await closeAd(page);
  await askToBuy(page, 'Kind5');
  await tap(page, 'Canvas/NotEnoughPanel/Dialog/FreeCoinsButton');
  await shown(page, 'SandboxAds/FullScreen/Ad');
  await videoWatched(page);
  await tap(page, 'SandboxAds/FullScreen/Ad/Close');
  await until(async () => { const s = await storedSave(page); return s && saveOf(s, 'after the video').Coins === 1000; }, '1000 coins saved', 20);
  await askToBuy(page, 'Kind3');  // 300 coins
  await until(async () => saveOf(await storedSave(page), 'after buying').Coins === 700, 'the kind bought', 10);
  const bought = saveOf(await storedSave(page), 'after buying');
  await page.reload();
  await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.frames > 30), 'the game again', 30);
  await waitScene(page, 'Selection');
  const kept = saveOf(await storedSave(page), 'after the reload');
  assert.equal(kept.Coins, 700);
  assert.deepEqual(kept.pizzaProps, bought.pizzaProps, 'the bought kind stays bought');
  assert.equal(kept.pizzaProps[2].isLocked, false, 'Veggie is open');
  } finally { await page.close(); await own.stop(); }
});

test(`a tab killed while the game saves leaves a whole save (${KILLS} kills)`, async () => {
  const own = await serve(BUILD);
  try {
  for (let i = 0; i < KILLS; i++) {
    const page = await gamePage('?scene=Selection&seed=7', { origin: own.url });
    const stored = await storedSave(page);
    if (stored !== null) saveOf(stored, `after kill ${i}`);
    if (i === KILLS - 1) {
      // The reward's save, killed as it is written.
      await waitScene(page, 'Selection');
      await closeAd(page);  // and the ads are ready
      await askToBuy(page, 'Kind5');
      await tap(page, 'Canvas/NotEnoughPanel/Dialog/FreeCoinsButton');
      await shown(page, 'SandboxAds/FullScreen/Ad');
      await videoWatched(page);
      const close = await shown(page, 'SandboxAds/FullScreen/Ad/Close');
      const cdp = await page.createCDPSession();
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: close.x, y: close.y, id: 1 }] });
      await frames(page, 2);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    // A varying moment of the start (the new save, the scene's first frames) or of the reward.
    await new Promise((r) => setTimeout(r, (i * 97) % 400));
    await killTabs(browser);
    await page.close().catch(() => {});
  }
  const page = await gamePage('?scene=Selection&seed=7', { origin: own.url });
  try { saveOf(await storedSave(page), 'after the last kill'); } finally { await page.close(); }
  } finally { await own.stop(); }
});

test('a second tab says the game is open in another tab', async () => {
  const first = await gamePage();
  const second = await openPage(browser, server.url);
  try {
    const text = await until(() => second.evaluate(() =>
      !document.getElementById('message').hidden && document.getElementById('message').textContent), 'the message');
    assert.match(text, /already open in another tab/);
    assert.equal(await second.evaluate(() => !!window.pizzaGame), false, 'no second game');
    assert.ok(await first.evaluate(() => window.pizzaStats.frames > 0));
  } finally { await second.close(); await first.close(); }
});

test('with the network off after the first load, a reload still starts the game', async () => {
  const own = await serve(BUILD);
  const page = await openPage(browser, own.url + '?seed=1');
  try {
    await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.frames > 2), 'the first load', 30);
    await until(() => page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller && !!r.active && (await caches.keys()).length === 1;
    }), 'the game kept for offline play', 30);
    await own.stop();
    await page.reload();
    await until(() => page.evaluate(() => window.pizzaGame && window.pizzaGame.scene() === 'Consent'), 'the game offline', 30);
  } finally { await page.close(); await own.stop(); }
});
