// The tab's memory through one whole pizza played by the autoplay at real speed, in headless
// chromium served by the game's own server: the tab's renderer process sampled every 250 ms
// from /proc, as
// - Pss: its proportional set size (its share of the pages it shares with other processes);
// - the private footprint: its resident anonymous pages and swap (process_memory.mjs);
// max and median of each, and the scene where each maximum fell; and every 5 s, through a light
// memory dump, Chrome's own figure for the tab (its task manager's private footprint, which adds
// the shared memory the tab holds for the compositor's frames).
// With --dump, Chromium's own memory dump (the memory-infra tracing category) is taken where
// the private footprint is highest so far (at most once a scene), and the renderer's allocators
// of the largest are printed. At the end one dump checks the footprint against Chrome's own.
// PIZZA_SAMPLES=FILE keeps every sample (seconds, Pss kB, footprint kB, scene, pictures loaded).
// Usage: node bench/web_memory.mjs [--dump] [PAGE_OPTIONS]   (PAGE_OPTIONS default: autoplay=1&seed=1)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve, until, ROOT } from '../tests/web/browser/harness.mjs';
import { browserMemory, processMemory } from './process_memory.mjs';

const args = process.argv.slice(2);
const dump = args.includes('--dump');
const options = args.find((a) => !a.startsWith('--')) || 'autoplay=1&seed=1';
const median = (list) => { const s = [...list].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (kb) => (kb / 1024).toFixed(1);

// One memory dump of every process, through a short trace; the renderer's allocators by size
// (level 'detailed'; a 'background' dump is lighter and gives Chrome's own figure alone).
async function memoryDump(cdp, pid, levelOfDetail = 'detailed') {
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', collect);
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['disabled-by-default-memory-infra'],
    memoryDumpConfig: { triggers: [] } }, transferMode: 'ReportEvents' });
  const { success } = await cdp.send('Tracing.requestMemoryDump', { deterministic: false, levelOfDetail });
  await cdp.send('Tracing.end');
  await done;
  cdp.off('Tracing.dataCollected', collect);
  if (!success) return null;
  const own = events.filter((e) => e.ph === 'v' && e.pid === pid && e.args?.dumps?.allocators);
  const totals = events.filter((e) => e.ph === 'v' && e.pid === pid && e.args?.dumps?.process_totals);
  const chrome = totals.length ? parseInt(totals[totals.length - 1].args.dumps.process_totals.private_footprint_bytes || '0', 16) : 0;
  if (!own.length) return { top: [], details: [], chrome };
  const allocators = own[own.length - 1].args.dumps.allocators;
  if (process.env.PIZZA_DUMP_FILE) writeFileSync(process.env.PIZZA_DUMP_FILE, JSON.stringify(own[own.length - 1].args.dumps));
  const size = (d) => parseInt(d?.attrs?.size?.value || '0', 16);
  const eff = (d) => parseInt(d?.attrs?.effective_size?.value || d?.attrs?.size?.value || '0', 16);
  const top = Object.entries(allocators).filter(([name]) => name.split('/').length <= 2)
    .map(([name, d]) => [name, size(d), eff(d)]).filter(([, s]) => s > 256 * 1024)
    .sort((a, b) => b[1] - a[1]);
  const details = Object.entries(allocators)
    .filter(([name]) => /^(canvas|cc\/|skia|web_cache|blink_objects|gpu|discardable|partition_alloc\/partitions|v8\/main\/heap|malloc)/.test(name) && name.split('/').length <= 4)
    .map(([name, d]) => [name, size(d)]).filter(([, s]) => s > 512 * 1024).sort((a, b) => b[1] - a[1]);
  return { top, details, chrome };
}

// PIZZA_WEB_DIR=DIR measures another build folder than build/web.
const server = await serve(process.env.PIZZA_WEB_DIR || path.join(ROOT, 'build/web'));
try {
  const browser = await launch();
  try {
    const page = await openPage(browser, server.url + '?' + options);
    const bcdp = await browser.target().createCDPSession();
    const tab = async () => (await browserMemory(bcdp)).tab;
    await until(() => page.evaluate(() => window.pizzaStats && window.pizzaStats.firstFrame > 0), 'the first frame', 60);
    // Polled rather than awaited: a run longer than the driver's time for one call still ends.
    await page.evaluate(() => { window.pizzaEnded.finally(() => { window.pizzaOver = true; }); });
    let ended = false;
    const samples = [];
    let dumps = [], bestFoot = 0, lastChrome = -1e9;
    // Chrome's own figure for the tab, every 5 s: it moves with the shared frames it counts.
    const chrome = [];
    const start = Date.now();
    while (!ended && Date.now() - start < 600e3) {
      const r = await tab();
      let scene = '?', pictures = 0;
      try {
        [scene, pictures, ended] = await page.evaluate(() => [window.pizzaGame.scene(), window.pizzaStats.pictures, !!window.pizzaOver]);
      } catch { ended = true; }
      if (r) {
        samples.push({ ...r, scene, pictures, t: (Date.now() - start) / 1000 });
        if (Date.now() - lastChrome >= 5000) {
          lastChrome = Date.now();
          const d = await memoryDump(bcdp, r.pid, 'background');
          if (d && d.chrome) chrome.push({ chrome: d.chrome / 1024, scene, pictures, t: samples[samples.length - 1].t });
        }
        if (dump && r.footprint > bestFoot + 2048) {
          bestFoot = r.footprint;
          const d = await memoryDump(bcdp, r.pid);
          if (d) dumps.push({ scene, footprint: r.footprint, ...d });
        }
      }
      await new Promise((res) => setTimeout(res, 250));
    }
    if (!samples.length) throw new Error('no samples');
    // The footprint read from /proc against Chrome's own figure, at one moment.
    const last = await tab();
    const check = last && await memoryDump(bcdp, last.pid);
    const after = last && processMemory(last.pid);
    if (process.env.PIZZA_SAMPLES)
      writeFileSync(process.env.PIZZA_SAMPLES, samples.map((x) => [x.t.toFixed(2), x.pss, x.footprint, x.scene, x.pictures].join('\t')).join('\n') + '\n');
    const line = (key, name, list = samples) => {
      const top = list.reduce((a, b) => (b[key] > a[key] ? b : a));
      return `${name} max ${mb(top[key])} MB (${top.scene}, ${top.pictures} pictures loaded, at ${top.t.toFixed(1)} s), median ${mb(median(list.map((s) => s[key])))} MB`;
    };
    console.log(`autoplay (?${options}): ${samples.length} samples over ${samples[samples.length - 1].t.toFixed(0)} s, every 250 ms`);
    console.log(`  the tab's renderer, Pss:               ${line('pss', '')}`);
    console.log(`  the tab's renderer, private footprint: ${line('footprint', '')}`);
    if (chrome.length) console.log(`  Chrome's own private footprint of the tab, every 5 s (${chrome.length} dumps): ${line('chrome', '', chrome)}`);
    const scenes = [];
    for (const s of samples) {
      let e = scenes.find((x) => x.scene === s.scene);
      if (!e) scenes.push(e = { scene: s.scene, pss: 0, footprint: 0, n: 0 });
      e.pss = Math.max(e.pss, s.pss); e.footprint = Math.max(e.footprint, s.footprint); e.n++;
    }
    if (check && check.chrome)
      console.log(`  at the end, Chrome's own private footprint of the tab ${mb(check.chrome / 1024)} MB; from /proc ${mb(last.footprint)} MB before its dump, ${mb(after?.footprint || 0)} MB after`);
    for (const e of scenes) console.log(`    ${e.scene.padEnd(22)} max Pss ${mb(e.pss).padStart(6)} MB, footprint ${mb(e.footprint).padStart(6)} MB (${e.n} samples)`);
    for (const d of dumps) {
      if (d !== dumps[dumps.length - 1]) continue;
      console.log(`memory dump in ${d.scene} (footprint ${mb(d.footprint)} MB): the renderer's allocators`);
      for (const [name, size, eff] of d.top) console.log(`  ${name.padEnd(40)} ${(size / 1048576).toFixed(1).padStart(7)} MB (effective ${(eff / 1048576).toFixed(1)} MB)`);
      console.log('  of which');
      for (const [name, size] of d.details) console.log(`    ${name.padEnd(60)} ${(size / 1048576).toFixed(1).padStart(7)} MB`);
    }
  } finally { await browser.close(); }
} finally { await server.stop(); }
