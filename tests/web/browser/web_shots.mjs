// The gallery's shots in the page (`./pizza screenshots --web`): each shot's script played in
// headless chromium from a fresh data folder, frame after frame of 1/60 s as the desktop's
// recorded shots play, its last frame kept as WORK/web/NAME.png and compared with the desktop's
// WORK/NAME.png. Usage: node web_shots.mjs WORK NAME:SCENE...
// Prints one line a shot; exits 1 when a shot failed to play or differs by the bound or more.
import { mkdirSync, readFileSync, rmSync, writeFileSync, existsSync, cpSync } from 'node:fs';
import path from 'node:path';
import { launch, serve, until, ROOT } from './harness.mjs';
import { MEAN_BOUND } from './bound.mjs';

const [work, ...shots] = process.argv.slice(2);
const BUILD = path.join(ROOT, 'build/web');
// Served beside the page, so that ?script= reads them from the page's own site.
const SERVED = path.join(BUILD, 'shots');
const AT_ONCE = Number(process.env.PIZZA_WEB_SHOTS_AT_ONCE || 3);
const SECONDS = Number(process.env.PIZZA_WEB_SHOT_SECONDS || 180);

rmSync(SERVED, { recursive: true, force: true });
mkdirSync(SERVED, { recursive: true });
mkdirSync(path.join(work, 'web'), { recursive: true });
const server = await serve(BUILD);
const browser = await launch();

// Mean difference per colour channel (0..255) of two pictures of 1280x720, as the page test
// of the consent dialog measures it.
async function compare(page, a, b) {
  return page.evaluate(async (a, b) => {
    const pixels = async (src) => {
      const img = new Image(); img.src = src; await img.decode();
      const c = document.createElement('canvas'); c.width = 1280; c.height = 720;
      const g = c.getContext('2d'); g.drawImage(img, 0, 0, 1280, 720);
      return g.getImageData(0, 0, 1280, 720).data;
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / (1280 * 720 * 3);
  }, a, b);
}

async function shoot(name, scene) {
  cpSync(path.join(work, `${name}.script`), path.join(SERVED, `${name}.script`));
  const context = await browser.createBrowserContext();  // its own storage: a fresh data folder
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error' && !/ERR_NAME_NOT_RESOLVED/.test(m.text())) errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await page.setBypassServiceWorker(true);  // each shot's fresh context would cache the whole game again
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(`${server.url}?seed=1&scene=${encodeURIComponent(scene)}&script=shots/${encodeURIComponent(name)}.script&fixed-step`);
    await until(() => page.evaluate(() => !!window.pizzaEnded), 'the game to start', 60);
    const code = await Promise.race([page.evaluate(() => window.pizzaEnded),
      new Promise((_, fail) => setTimeout(() => fail(new Error(`the script did not end within ${SECONDS} s`)), SECONDS * 1000))]);
    const shot = await page.evaluate(() => document.getElementById('game').toDataURL('image/png'));
    writeFileSync(path.join(work, 'web', `${name}.png`), Buffer.from(shot.split(',')[1], 'base64'));
    if (code !== 0) return { name, failed: `the game ended with exit ${code}` };
    if (errors.length) return { name, failed: `console error: ${errors[0]}` };
    const native = path.join(work, `${name}.png`);
    if (!existsSync(native)) return { name, failed: 'no desktop shot to compare with' };
    const mean = await compare(page, 'data:image/png;base64,' + readFileSync(native).toString('base64'), shot);
    return { name, mean };
  } catch (err) {
    return { name, failed: err.message };
  } finally {
    await context.close();
  }
}

let bad = 0;
try {
  const queue = shots.map((s) => s.split(':'));
  const workers = Array.from({ length: AT_ONCE }, async () => {
    for (let next; (next = queue.shift());) {
      const r = await shoot(...next);
      const where = `${work}/web/${r.name}.png`;
      if (r.failed) { bad++; console.log(`pizza: web shot ${r.name}: FAILED (${r.failed}); see ${where}`); }
      else {
        const pass = r.mean < MEAN_BOUND;
        if (!pass) bad++;
        console.log(`pizza: web shot ${r.name}: ${pass ? 'pass' : 'FAIL'}, mean colour difference from the desktop ${r.mean.toFixed(2)} of 255 (bound ${MEAN_BOUND}); ${where}`);
      }
    }
  });
  await Promise.all(workers);
} finally {
  await browser.close();
  await server.stop();
  rmSync(SERVED, { recursive: true, force: true });
}
console.log(`pizza: ${shots.length - bad} of ${shots.length} web shots within the bound`);
process.exit(bad ? 1 : 0);
