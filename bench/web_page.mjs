// The page in headless chromium, served by the game's own server on this machine:
// - the first frame: from the start of the navigation to the first frame on the canvas, a first
//   visit each time (a fresh browser profile), RUNS times, median;
// - the game's own work per drawn frame (logic and drawing, between two animation frames) over
//   FRAMES frames of a busy scene, median and 95th percentile;
// - the tab's memory after those frames: the JavaScript heap, the game's wasm memory, and the
//   tab's renderer process (its proportional set size, from /proc).
// Usage: node bench/web_page.mjs [SCENE] [FRAMES] [RUNS]
import { launch, openPage, serve, until, ROOT } from '../tests/web/browser/harness.mjs';
import path from 'node:path';
import { browserMemory } from './process_memory.mjs';

const scene = process.argv[2] || 'ProductSelection';
const count = Number(process.argv[3] || 600);
const runs = Number(process.argv[4] || 5);
const median = (list) => { const s = [...list].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (bytes) => (bytes / 1e6).toFixed(1);

// PIZZA_WEB_DIR=DIR measures another build folder than build/web.
const server = await serve(process.env.PIZZA_WEB_DIR || path.join(ROOT, 'build/web'));
try {
  const firsts = [];
  for (let i = 0; i < runs; i++) {
    const browser = await launch();
    try {
      const page = await openPage(browser, server.url + '?seed=1');
      await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.firstFrame > 0), 'the first frame', 60);
      firsts.push(await page.evaluate(() => window.pizzaStats.firstFrame));
    } finally { await browser.close(); }
  }
  console.log(`first frame ${median(firsts).toFixed(0)} ms median after the navigation started, first visits ` +
              `(${firsts.map((t) => t.toFixed(0)).join(', ')} ms)`);

  const browser = await launch();
  try {
    const page = await openPage(browser, server.url + `?scene=${scene}&seed=1`);
    await until(() => page.evaluate((n) => window.pizzaStats && window.pizzaStats.work.length >= n, count + 60), 'the frames', 120);
    const r = await page.evaluate(() => {
      const work = window.pizzaStats.work.slice(60).sort((a, b) => a - b);
      return { median: work[Math.floor(work.length / 2)], p95: work[Math.floor(work.length * 0.95)], frames: work.length };
    });
    console.log(`scene ${scene}: drawn frame median ${r.median.toFixed(2)} ms, 95th percentile ${r.p95.toFixed(2)} ms over ${r.frames} frames`);
    const { wasm, pictures } = await page.evaluate(() => ({ wasm: window.pizzaStats.wasmBytes, pictures: window.pizzaStats.pictures }));
    const cdp = await page.createCDPSession();
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('Performance.enable');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value || 0;
    const bcdp = await browser.target().createCDPSession();
    const { tab, all } = await browserMemory(bcdp, true);
    console.log(`memory after those frames (${pictures} pictures loaded): JS heap ${mb(heap)} MB + wasm ${mb(wasm)} MB = ${mb(heap + wasm)} MB; ` +
                `the tab's renderer ${mb((tab?.pss || 0) * 1024)} MB (Pss), the whole browser ${mb(all.reduce((n, p) => n + p.pss, 0) * 1024)} MB`);
  } finally { await browser.close(); }
} finally { await server.stop(); }
