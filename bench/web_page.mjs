// The page in headless chromium: the first frame after the page load, the game's own work per
// drawn frame (logic and drawing, between two animation frames) over several hundred frames
// of a busy scene, and the tab's memory. Usage: node bench/web_page.mjs [SCENE] [FRAMES]
import { launch, openPage, serve, until, ROOT } from '../tests/web/browser/harness.mjs';
import path from 'node:path';

const scene = process.argv[2] || 'ProductSelection';
const count = Number(process.argv[3] || 600);
const server = await serve(path.join(ROOT, 'build/web'));
const browser = await launch();
try {
  const page = await openPage(browser, server.url + `?scene=${scene}&seed=1`);
  await until(() => page.evaluate((n) => window.pizzaStats && window.pizzaStats.work.length >= n, count + 60), 'the frames', 120);
  const r = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const work = window.pizzaStats.work.slice(60).sort((a, b) => a - b);
    return { firstFrame: window.pizzaStats.firstFrame - nav.loadEventEnd, firstFrameFromStart: window.pizzaStats.firstFrame,
             median: work[Math.floor(work.length / 2)], p95: work[Math.floor(work.length * 0.95)], frames: work.length };
  });
  const m = await page.metrics();
  const cdp = await browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  console.log(`scene ${scene}: drawn frame median ${r.median.toFixed(2)} ms, 95th percentile ${r.p95.toFixed(2)} ms over ${r.frames} frames`);
  console.log(`first frame ${r.firstFrameFromStart.toFixed(0)} ms after the navigation started (${r.firstFrame.toFixed(0)} ms after the load event)`);
  console.log(`JS heap ${(m.JSHeapUsedSize / 1e6).toFixed(1)} MB, renderers ${processInfo.filter((p) => p.type === 'renderer').length}`);
} finally { await browser.close(); await server.stop(); }
