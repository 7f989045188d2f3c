// The game in the page: loads the build's files (assets, pictures, the font, the wasm), runs
// the game with the canvas as its window, and hands it input and the tab's life cycle. Each
// frame the game waits for the page's next animation frame (WebAssembly's promise integration
// suspends it meanwhile), so the page stays live between frames.
import { makeWasi, Exit } from './wasi.js';
import { makeCanvas, FONT } from './canvas.js';
import { makeAudio } from './audio.js';
import { makeImports, withAbsent } from './host/imports.mjs';
import { makeContext, passBytes, readString } from './host/memory.mjs';
import { makeSha256 } from './host/sha256.mjs';
import { makeXml } from './host/xml.mjs';
import { makeHttp } from './host/http.mjs';
import { makeLinks } from './host/links.mjs';
import { makeResident } from './host/resident.mjs';

const KIND = { down: 1, move: 2, up: 3 };
const FRAME = 1 / 60;

// The page's options that the game takes: ?autoplay=N, ?seed=N, ?scene=NAME.
function programArguments(options) {
  const args = ['pizza-game', '--data-dir', '/data'];
  const autoplay = options.get('autoplay');
  if (autoplay !== null) args.push('--autoplay', /^[0-9]{1,4}$/.test(autoplay) && +autoplay > 0 ? autoplay : '1');
  const seed = options.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
  const scene = options.get('scene');
  if (scene !== null && /^[A-Za-z]{1,40}$/.test(scene)) args.push('--scene', scene);
  if (options.has('log-scenes')) args.push('--log-scenes');
  return args;
}

async function loadFiles(progress) {
  const list = await (await fetch('files.json')).json();
  const wanted = list.filter((f) => f.startsWith('assets/'));
  const assets = new Map(), pictures = new Map();
  let done = 0;
  await Promise.all(wanted.map(async (file) => {
    const answer = await fetch(file);
    if (!answer.ok) throw new Error(`${file}: ${answer.status}`);
    const data = new Uint8Array(await answer.arrayBuffer());
    assets.set('/' + file, data);
    const m = /^assets\/(.*)\.(svg|png)$/.exec(file);
    if (m) {
      const img = new Image();
      img.src = URL.createObjectURL(new Blob([data], { type: m[2] === 'svg' ? 'image/svg+xml' : 'image/png' }));
      try { await img.decode(); pictures.set(m[1], img); } catch { /* drawn as missing, with a log line */ }
    }
    progress(0.1 + 0.8 * (++done / wanted.length));
  }));
  return { assets, pictures };
}

export async function startGame(host) {
  const { canvas, folder, log, progress, options } = host;
  if (typeof WebAssembly.Suspending !== 'function' || typeof WebAssembly.promising !== 'function')
    throw new Error('this browser cannot pause WebAssembly between frames (JavaScript promise integration)');
  const wasmLoad = WebAssembly.compileStreaming(fetch('pizza.wasm'));
  const fonts = [['fonts/DejaVuSans.ttf', 'normal'], ['fonts/DejaVuSans-Bold.ttf', 'bold']].map(([url, weight]) =>
    new FontFace(FONT, `url(${url})`, { weight }).load().then((f) => document.fonts.add(f)));
  progress(0.05);
  const [{ assets, pictures }, module] = await Promise.all([loadFiles(progress), wasmLoad, ...fonts]);
  progress(0.95);

  const ctx = makeContext();
  const wasi = makeWasi({ args: programArguments(options), env: { PIZZA_ASSETS: '/assets', PIZZA_PAGE: '1' },
                          assets, folder, log });
  const drawing = makeCanvas(ctx, canvas, pictures, log);
  const sound = makeAudio(ctx, log);
  const events = [];
  let last = performance.now(), shownAgain = false, frameStart = 0;
  const stats = { frames: 0, work: [], firstFrame: 0 };
  window.pizzaStats = stats;
  const page = {
    page_present: new WebAssembly.Suspending(() => new Promise((resolve) => {
      const now = performance.now();
      if (frameStart) { stats.work.push(now - frameStart); if (stats.work.length > 2000) stats.work.shift(); }
      if (!stats.firstFrame) stats.firstFrame = now;
      stats.frames++;
      requestAnimationFrame(() => { drawing.fit(); frameStart = performance.now(); resolve(); });
    })),
    page_frame_seconds() {
      const now = performance.now();
      let dt = (now - last) / 1000;
      last = now;
      // Back from a hidden tab the game goes on where it was, not a long jump later.
      if (shownAgain) { dt = FRAME; shownAgain = false; }
      return Math.min(Math.max(dt, 0), 0.25);
    },
    page_next_event(xy, text, capacity, lenPtr) {
      const e = events.shift();
      if (!e) return 0;
      const mem = ctx.memory().buffer;
      const f = new Float32Array(mem, xy, 2);
      f[0] = e[1] || 0; f[1] = e[2] || 0;
      const bytes = new TextEncoder().encode(typeof e[1] === 'string' ? e[1] : '').subarray(0, capacity);
      new Uint8Array(mem, text, bytes.length).set(bytes);
      new DataView(mem).setInt32(lenPtr, bytes.length, true);
      return e[0];
    },
    page_screen_sleep(neverSleep) {
      if (!neverSleep || !navigator.wakeLock) return;
      navigator.wakeLock.request('screen').catch(() => {});
    },
  };
  const imports = makeImports(wasi.imports, makeSha256(ctx),
    makeXml(ctx, (t) => new DOMParser().parseFromString(t, 'text/xml')), makeHttp(ctx, fetch.bind(window)),
    // A new tab with no way back to this one; window.open says nothing of it then.
    makeLinks(ctx, (url) => { window.open(url, '_blank', 'noopener'); return true; }), makeResident(ctx),
    page, drawing.imports, sound.imports);
  // A service the page does not know yet says so when first called rather than stop the load.
  const instance = await WebAssembly.instantiate(module, withAbsent(imports, module));
  ctx.bind(instance);
  wasi.bind(instance);
  instance.exports._initialize();
  drawing.fit();
  const main = WebAssembly.promising(instance.exports.pizza_main);
  window.pizzaEnded = main().then((code) => code, (err) => {
    if (err instanceof Exit) return err.code;
    throw err;
  }).then((code) => {
    wasi.flush();
    log(`pizza: the game ended (exit ${code})`);
    return code;
  });
  progress(1);
  window.pizzaAudio = sound;
  // For the page's tests: where an object of the scene is, in page pixels, and the scene on.
  window.pizzaGame = {
    pointOf(path) {
      const [p, n] = passBytes(ctx, path), xy = instance.exports.pizza_alloc(8);
      const found = instance.exports.pizza_point_of(p, n, xy);
      const [x, y] = new Float32Array(ctx.memory().buffer, xy, 2);
      instance.exports.pizza_free(xy);
      if (p) instance.exports.pizza_free(p);
      if (!found) return null;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + x * r.width / 1280, y: r.top + (720 - y) * r.height / 720, active: found === 1 };
    },
    textOf(path) {
      const [p, n] = passBytes(ctx, path), out = instance.exports.pizza_alloc(1024);
      const len = instance.exports.pizza_text_of(p, n, out, 1024);
      const text = len < 0 ? null : readString(ctx, out, len);
      instance.exports.pizza_free(out);
      if (p) instance.exports.pizza_free(p);
      return text;
    },
    scene() {
      const out = instance.exports.pizza_alloc(64);
      const n = instance.exports.pizza_scene_name(out, 64);
      const name = readString(ctx, out, n);
      instance.exports.pizza_free(out);
      return name;
    },
  };
  return {
    pointer(kind, x, y) { events.push([KIND[kind], x, y]); },
    key(name, down) { if (!down) events.push([5, name]); },
    typed(text) { events.push([6, text]); },
    backspace() { events.push([7]); },
    wheel(dx, dy) { events.push([8, dx, dy]); },
    firstGesture() { sound.unlock(); },
    setHidden(hidden) {
      sound.setHidden(hidden);
      if (!hidden) shownAgain = true;
    },
  };
}
