// The game in the page: loads the build's files (the assets' pack, the font, the wasm), runs
// the game with the canvas as its window, and hands it input and the tab's life cycle. Each
// frame the game waits for the page's next animation frame (WebAssembly's promise integration
// suspends it meanwhile, or the page calls it a frame at a time), so the page stays live
// between frames. Pictures are decoded as frames first want them (pictures.js).
import { makeWasi, Exit } from './wasi.js';
import { makeCanvas, FONT } from './canvas.js';
import { makeAudio } from './audio.js';
import { makePictures } from './pictures.js';
import { makeImports, withAbsent } from './host/imports.mjs';
import { makeContext, passBytes, readString } from './host/memory.mjs';
import { makeSha256 } from './host/sha256.mjs';
import { makeXml } from './host/xml.mjs';
import { makeHttp } from './host/http.mjs';
import { makeLinks } from './host/links.mjs';
import { makeResident } from './host/resident.mjs';

const KIND = { down: 1, move: 2, up: 3 };
const FRAME = 1 / 60;
const SCRIPT_PATH = '/page/script.txt', SCRIPT_LIMIT = 1 << 20;

// A script of the game's commands (?script=PATH), from this site only: a plain path under the
// page's folder, never another origin, and only ever read by the game as its script.
async function pageScript(value) {
  if (!/^[A-Za-z0-9_-][A-Za-z0-9_.\/-]{0,199}$/.test(value) || value.split('/').some((p) => p === '' || p === '..'))
    throw new Error(`?script= takes a path of this site, not ${JSON.stringify(value.slice(0, 80))}`);
  const url = new URL(value, location.href);
  if (url.origin !== location.origin) throw new Error('?script= takes a path of this site');
  const answer = await fetch(url, { credentials: 'same-origin', redirect: 'error' });
  if (!answer.ok) throw new Error(`${value}: ${answer.status}`);
  const bytes = new Uint8Array(await answer.arrayBuffer());
  if (bytes.length > SCRIPT_LIMIT) throw new Error(`${value}: over ${SCRIPT_LIMIT} bytes`);
  return bytes;
}

// The page's options that the game takes: ?autoplay=N, ?seed=N, ?scene=NAME, ?script=PATH.
function programArguments(options, script) {
  const args = ['pizza-game', '--data-dir', '/data'];
  const autoplay = options.get('autoplay');
  if (autoplay !== null) args.push('--autoplay', /^[0-9]{1,4}$/.test(autoplay) && +autoplay > 0 ? autoplay : '1');
  const seed = options.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
  const scene = options.get('scene');
  if (scene !== null && /^[A-Za-z]{1,40}$/.test(scene)) args.push('--scene', scene);
  if (script) args.push('--script', SCRIPT_PATH);
  if (options.has('log-scenes')) args.push('--log-scenes');
  return args;
}

// Every asset in one fetch (seal_build.py packs them): the game reads them as files.
async function loadPack() {
  const answer = await fetch('assets.pack');
  if (!answer.ok) throw new Error(`assets.pack: ${answer.status}`);
  const pack = new Uint8Array(await answer.arrayBuffer());
  const length = pack.length >= 4 ? new DataView(pack.buffer).getUint32(0, true) : -1;
  if (length < 0 || 4 + length > pack.length) throw new Error('assets.pack is damaged');
  const index = JSON.parse(new TextDecoder().decode(pack.subarray(4, 4 + length)));
  const assets = new Map();
  let at = 4 + length;
  for (const [file, size] of index) {
    if (!/^assets\//.test(file) || at + size > pack.length) throw new Error('assets.pack is damaged');
    assets.set('/' + file, pack.subarray(at, at + size));
    at += size;
  }
  return assets;
}

// What lets the game run on between frames: WebAssembly's promise integration suspends it in
// page_present until the next animation frame; without it (Safari) the page calls one frame
// at a time. ?loop=frames takes the second way everywhere.
const canSuspend = () => typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';

export async function startGame(host) {
  const { canvas, folder, log, progress, options } = host;
  const byFrames = options.get('loop') === 'frames' || !canSuspend();
  // Every frame 1/60 s of game time, one right after the other, as a recorded run on the
  // desktop plays (the gallery's shots): ?fixed-step.
  const fixedStep = options.has('fixed-step');
  const wasmLoad = WebAssembly.compileStreaming(fetch('pizza.wasm'));
  const fonts = [['fonts/DejaVuSans.ttf', 'normal'], ['fonts/DejaVuSans-Bold.ttf', 'bold']].map(([url, weight]) =>
    new FontFace(FONT, `url(${url})`, { weight }).load().then((f) => document.fonts.add(f)));
  const scriptLoad = options.get('script') !== null ? pageScript(options.get('script')) : null;
  progress(0.05);
  const assets = await loadPack();
  progress(0.4);
  const pictures = makePictures(assets);
  // What a missing picture is drawn as, ready before any frame needs it.
  await pictures.want('art/placeholder');
  const [module, script] = await Promise.all([wasmLoad, scriptLoad, ...fonts]);
  progress(0.95);
  if (script) assets.set(SCRIPT_PATH, script);

  const ctx = makeContext();
  const wasi = makeWasi({ args: programArguments(options, script), env: { PIZZA_ASSETS: '/assets', PIZZA_PAGE: '1' },
                          assets, folder, log });
  const drawing = makeCanvas(ctx, canvas, pictures, log);
  const sound = makeAudio(ctx, log);
  const events = [];
  let last = performance.now(), shownAgain = false, frameStart = 0;
  const stats = {
    frames: 0, work: [], firstFrame: 0, loop: byFrames ? 'frames' : 'promising',
    // For the page's benchmark: the game's own memory, and whether every picture is decoded.
    get wasmBytes() { try { return ctx.memory().buffer.byteLength; } catch { return 0; } },
    get pictures() { return pictures.loaded; },
  };
  window.pizzaStats = stats;
  let firstShown;
  const shown = new Promise((resolve) => { firstShown = resolve; });
  // A frame is on the canvas: the game's work for it, from its animation frame on.
  const presented = () => {
    const now = performance.now();
    if (frameStart) { stats.work.push(now - frameStart); if (stats.work.length > 2000) stats.work.shift(); }
    if (!stats.firstFrame) { stats.firstFrame = now; firstShown(); }
    stats.frames++;
  };
  const turn = new MessageChannel();
  const turns = [];
  turn.port1.onmessage = () => turns.shift()();
  // The next frame's start: the screen's next animation frame, or at once with ?fixed-step.
  const nextFrame = () => new Promise((resolve) => {
    const go = () => { drawing.fit(); frameStart = performance.now(); resolve(); };
    if (fixedStep) { turns.push(go); turn.port2.postMessage(0); } else requestAnimationFrame(go);
  });
  // The frame the game drew, whole (its pictures decoded), then the wait for the next one.
  const present = async () => {
    const held = drawing.settle();
    if (held) await held;
    presented();
    await nextFrame();
  };
  let drew = false;
  // Whether the game's text field has focus, told to the page's input (a phone's keyboard).
  let wantsText = false, textInput = () => {};
  const page = {
    page_present: byFrames ? () => { drew = true; } : new WebAssembly.Suspending(present),
    page_frame_seconds() {
      const now = performance.now();
      let dt = (now - last) / 1000;
      last = now;
      if (fixedStep) return FRAME;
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
    page_text_input(on) {
      wantsText = !!on;
      textInput(wantsText);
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
  const exits = (err) => {
    if (err instanceof Exit) return err.code;
    throw err;
  };
  // One frame at a time from the page's own loop, for a browser that cannot suspend the game.
  const frameByFrame = async () => {
    const ex = instance.exports;
    const code = ex.pizza_boot();
    if (code !== -1) return code;
    for (;;) {
      drew = false;
      const going = ex.pizza_frame();
      if (drew) {
        const held = drawing.settle();
        if (held) await held;
        presented();
      }
      if (!going) return ex.pizza_finish();
      await nextFrame();
    }
  };
  const run = byFrames ? frameByFrame() : WebAssembly.promising(instance.exports.pizza_main)();
  window.pizzaEnded = run.then((code) => code, exits).then((code) => {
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
    shown,
    get wantsText() { return wantsText; },
    set onTextInput(fn) { textInput = fn; },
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
