// The page's own pieces in Debian's chromium, with the stand-in game behind them: the shell
// (letterbox, turning picture, messages), input, storage, the tab lock and the offline cache.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve, standinBuild, seal, until, waitStarted } from './harness.mjs';

let browser, server, dir;
before(async () => {
  dir = standinBuild('page');
  server = await serve(dir);
  browser = await launch();
});
after(async () => { await browser?.close(); await server?.stop(); });

test('the shell starts the game with no console error, letterboxed in any window', async () => {
  const page = await openPage(browser, server.url);
  await waitStarted(page);
  assert.deepEqual(page.errors, []);
  assert.ok(page.logs.includes('standin: started'), 'the game\'s log lines reach the console');
  const box = () => page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height,
             loading: getComputedStyle(document.getElementById('loading')).display,
             turn: getComputedStyle(document.getElementById('turn')).display,
             scroll: document.scrollingElement.scrollHeight <= innerHeight };
  });
  const cases = [  // window, expected canvas box
    [1280, 720, { x: 0, y: 0, w: 1280, h: 720 }],
    [1000, 800, { x: 0, y: 118.75, w: 1000, h: 562.5 }],
    [2000, 600, { x: 466.67, y: 0, w: 1066.67, h: 600 }],
    [844, 390, { x: 75.33, y: 0, w: 693.33, h: 390 }],  // a phone on its side
  ];
  for (const [width, height, want] of cases) {
    await page.setViewport({ width, height });
    const got = await box();
    for (const k of ['x', 'y', 'w', 'h'])
      assert.ok(Math.abs(got[k] - want[k]) < 1, `${width}x${height}: ${k} ${got[k]}, want ${want[k]}`);
    assert.equal(got.loading, 'none');
    assert.equal(got.turn, 'none', `${width}x${height} is landscape`);
    assert.ok(got.scroll, `${width}x${height}: nothing to scroll`);
  }
  await page.setViewport({ width: 390, height: 844 });
  assert.equal((await box()).turn, 'flex', 'a portrait phone is asked to turn');
  await page.close();
});

test('the manifest installs the game in landscape with its icons', async () => {
  const page = await openPage(browser, server.url);
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel=manifest]').href;
    const m = await (await fetch(href)).json();
    // Each icon as the home screen gets it: its type, and the size a PNG says it has.
    const icons = await Promise.all(m.icons.map(async ({ src, sizes, type }) => {
      const answer = await fetch(new URL(src, href));
      const got = { sizes, type, status: answer.status, served: answer.headers.get('content-type') };
      if (type === 'image/png') {
        const picture = await createImageBitmap(await answer.blob());
        got.drawn = `${picture.width}x${picture.height}`;
      }
      return got;
    }));
    return { ...m, icons };
  });
  assert.equal(manifest.orientation, 'landscape');
  for (const icon of manifest.icons) {
    assert.equal(icon.status, 200, icon.sizes);
    assert.equal(icon.served, icon.type, icon.sizes);
    if (icon.type === 'image/png') assert.equal(icon.drawn, icon.sizes);
  }
  assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512', 'any']);
  await page.close();
});

test('a browser without WebAssembly, or a failed load, gets a plain message', async () => {
  const cases = [
    ['no WebAssembly', server.url, () => { delete window.WebAssembly; }, /needs a browser that runs WebAssembly/],
  ];
  const broken = standinBuild('page-broken', { 'game.js': null });
  const brokenServer = await serve(broken);
  cases.push(['the game missing', brokenServer.url, null, /could not be loaded/]);
  try {
    for (const [what, url, beforeLoad, want] of cases) {
      const page = await openPage(browser, url, { before: beforeLoad });
      const text = await until(() => page.evaluate(() => {
        const m = document.getElementById('message');
        return !m.hidden && getComputedStyle(m).display !== 'none' && m.textContent.trim();
      }), `the message for ${what}`);
      assert.match(text, want, what);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
      await page.close();
    }
  } finally { await brokenServer.stop(); }
});

test('touch and mouse become one pointer: the first finger wins, positions from the bottom left', async () => {
  const page = await openPage(browser, server.url, { touch: true, viewport: { width: 640, height: 360 } });
  await waitStarted(page);
  const events = () => page.evaluate(() => window.standin.events);
  // The first tap unlocks sound and still counts in the game.
  await page.touchscreen.tap(320, 90);
  await until(async () => (await events()).length >= 2, 'the tap');
  assert.deepEqual(await events(), [['down', 640, 540, 1], ['up', 640, 540, 1]]);
  // Two fingers: the second is ignored while the first is down.
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const a = (x, y) => ({ x, y, id: 1 }), b = (x, y) => ({ x, y, id: 2 });
  await touch('touchStart', [a(100, 100)]);
  await touch('touchStart', [a(100, 100), b(500, 300)]);
  await touch('touchMove', [a(100, 100), b(520, 320)]);
  await touch('touchMove', [a(160, 100), b(520, 320)]);
  await touch('touchEnd', [b(520, 320)]);
  await touch('touchMove', [b(540, 340)]);
  await touch('touchEnd', []);
  await until(async () => (await events()).length >= 5, 'the two fingers');
  await new Promise((r) => setTimeout(r, 100));
  const got = (await events()).slice(2).map((e) => e.slice(0, 3));
  assert.deepEqual(got.filter((e) => e[0] !== 'move' || e[1] !== 200), [['down', 200, 520], ['move', 320, 520], ['up', 320, 520]]);
  assert.equal(await page.evaluate(() => window.standin.gestures), 1, 'sound is unlocked once');
  assert.equal(await page.evaluate(() => scrollX + scrollY + visualViewport.scale), 1, 'no scroll or zoom');
  // A mouse drag that leaves the canvas keeps the pointer.
  await page.evaluate(() => { window.standin.events = []; });
  await page.mouse.move(600, 300);
  await page.mouse.down();
  await page.mouse.move(700, 400);
  await page.mouse.up();
  await until(async () => (await events()).some((e) => e[0] === 'up'), 'the mouse release');
  const mouse = (await events()).map((e) => e.slice(0, 3));
  assert.deepEqual(mouse[0], ['down', 1200, 120]);
  assert.deepEqual(mouse.at(-1), ['up', 1400, -80]);
  await page.close();
});

test('keys have the window\'s names; typed text and backspace reach the game', async () => {
  const page = await openPage(browser, server.url);
  await waitStarted(page);
  for (const key of ['F3', 'Escape', 'Enter', 'ArrowLeft', 'ShiftLeft']) await page.keyboard.press(key);
  await page.keyboard.type('Ann');
  await page.keyboard.press('Backspace');
  const s = await until(() => page.evaluate(() => window.standin.keys.length >= 14 && window.standin), 'the keys');
  assert.deepEqual(s.keys.filter(([, down]) => down).map(([n]) => n),
                   ['f3', 'escape', 'return', 'left', 'left shift', 'a', 'n', 'n', 'backspace']);
  assert.equal(s.typed, 'An');
  await page.close();
});

test('a hidden tab tells the game, and showing it again too', async () => {
  const page = await openPage(browser, server.url);
  await waitStarted(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => window.fakeHidden });
    window.fakeHidden = true; document.dispatchEvent(new Event('visibilitychange'));
    window.fakeHidden = false; document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.deepEqual(await page.evaluate(() => window.standin.hidden), [false, true, false]);
  await page.close();
});
