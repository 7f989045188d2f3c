// The browser's data folder with the stand-in game: progress survives a reload, a tab killed
// mid-save leaves the last whole save, refused storage costs one log line, one tab at a time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { killTabs, launch, openPage, serve, standinBuild, until, waitStarted } from './harness.mjs';

const KILLS = Number(process.env.PIZZA_WEB_KILLS || 20);
let browser, server;
before(async () => {
  server = await serve(standinBuild('storage'));
  browser = await launch();
});
after(async () => { await browser?.close(); await server?.stop(); });

test('a save survives a reload', async () => {
  const page = await openPage(browser, server.url);
  await waitStarted(page);
  assert.equal(await page.evaluate(() => window.standin.save(7)), true);
  await page.reload();
  await waitStarted(page);
  assert.deepEqual(await page.evaluate(() => window.standin.check()), { n: 7, whole: true });
  await page.close();
});

test(`a tab killed mid-save leaves the last whole save (${KILLS} kills)`, async () => {
  let last = -1;
  for (let i = 0; i < KILLS; i++) {
    const page = await openPage(browser, server.url);
    await waitStarted(page);
    const found = await page.evaluate(() => window.standin.check());
    assert.equal(found.whole, true, `kill ${i}: the save is whole`);
    assert.ok(found.n >= last, `kill ${i}: save ${found.n} is not older than ${last}`);
    last = found.n;
    // Saves as fast as it can, killed after a few of them at a varying moment.
    page.evaluate((from) => { window.standin.saveLoop(from); }, last + 1).catch(() => {});
    await until(() => page.evaluate((n) => window.standin.saving >= n, last + 2), 'saves under way');
    await new Promise((r) => setTimeout(r, (i * 37) % 60));
    await killTabs(browser);
    await page.close().catch(() => {});
  }
  assert.ok(last > KILLS, `saves went on between the kills (last ${last})`);
});

test('refused or full storage: one log line, and the game plays on from memory', async () => {
  const refuse = {
    refused: () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    },
    full: () => {
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (k.endsWith('.probe')) return set.call(this, k, v);
        throw new DOMException('full', 'QuotaExceededError');
      };
    },
  };
  for (const [what, beforeLoad] of Object.entries(refuse)) {
    const page = await openPage(browser, server.url, { before: beforeLoad });
    await waitStarted(page);
    const saved = await page.evaluate(async () => [await window.standin.save(1), await window.standin.save(2)]);
    assert.deepEqual(saved, [false, false], `${what}: not stored`);
    assert.deepEqual(await page.evaluate(() => window.standin.check()), { n: 2, whole: true }, `${what}: kept in memory`);
    const warnings = page.logs.filter((l) => l.startsWith('warning: the browser refused'));
    assert.equal(warnings.length, 1, `${what}: ${JSON.stringify(page.logs)}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('a second tab says the game is open in another tab and touches nothing', async () => {
  const first = await openPage(browser, server.url);
  await waitStarted(first);
  await first.evaluate(() => window.standin.save(41));
  const second = await openPage(browser, server.url);
  const text = await until(() => second.evaluate(() =>
    !document.getElementById('message').hidden && document.getElementById('message').textContent), 'the message');
  assert.match(text, /already open in another tab/);
  assert.equal(await second.evaluate(() => !!window.standin), false, 'the second tab runs no game');
  assert.deepEqual(await first.evaluate(() => window.standin.check()), { n: 41, whole: true });
  // Once the first tab is gone, a reload plays.
  await first.close();
  await second.reload();
  await waitStarted(second);
  await second.close();
});
