// The offline cache: after the first load the game starts with the server gone, and a new
// build replaces the cached one whole.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve, standinBuild, seal, until, waitStarted } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const controlled = (page) => until(() => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return !!navigator.serviceWorker.controller;
}), 'the service worker to take the page');

test('with the network off after the first load, a reload still starts the game', async () => {
  const dir = standinBuild('offline');
  const server = await serve(dir);
  const page = await openPage(browser, server.url + '?autoplay=1');
  await waitStarted(page);
  await controlled(page);
  await server.stop();
  await page.reload();
  await waitStarted(page);
  assert.equal(await page.evaluate(() => window.standin.options.autoplay), '1');
  assert.deepEqual(page.errors.filter((e) => !/Failed to load resource/.test(e)), []);
  await page.close();
});

test('a new build replaces the cached one', async () => {
  const dir = standinBuild('rebuild');
  const server = await serve(dir);
  try {
    const page = await openPage(browser, server.url);
    await waitStarted(page);
    await controlled(page);
    const old = await page.evaluate(() => caches.keys());
    const game = path.join(dir, 'game.js');
    writeFileSync(game, readFileSync(game, 'utf8').replace("const MARK = 'A'", "const MARK = 'B'"));
    seal(dir);
    await page.reload();
    const now = await until(async () => {
      const keys = await page.evaluate(() => caches.keys());
      return keys.length === 1 && keys[0] !== old[0] && keys;
    }, 'the new cache alone');
    assert.equal(old.length, 1);
    assert.notEqual(now[0], old[0]);
    await page.reload();
    await waitStarted(page);
    assert.equal(await page.evaluate(() => window.standin.mark), 'B');
    await page.close();
  } finally { await server.stop(); }
});
