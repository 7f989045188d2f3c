// What every browser test stands on: a build folder served by the game's own static server,
// and Debian's chromium driven headless, a fresh profile each launch.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync, accessSync, constants } from 'node:fs';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const PAGE = path.join(ROOT, 'src/backends/web/js/page');
const SEAL = path.join(ROOT, 'src/backends/web/js/seal_build.py');
const SERVE = path.join(ROOT, 'src/backends/web/js/serve.py');

// Waits until check() gives something truthy, or fails after `seconds`.
export async function until(check, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// A build folder with the page and the stand-in game (or `files` of its own), sealed as
// ./pizza web seals it.
export function standinBuild(name, files = {}) {
  const out = path.join(ROOT, 'build/web-test', name);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  for (const f of ['index.html', 'page.css', 'boot.js', 'storage.js', 'input.js', 'manifest.webmanifest'])
    cpSync(path.join(PAGE, f), path.join(out, f));
  cpSync(path.join(ROOT, 'tests/web/browser/standin/game.js'), path.join(out, 'game.js'));
  cpSync(path.join(PAGE, 'icons'), path.join(out, 'icons'), { recursive: true });
  cpSync(path.join(ROOT, 'assets/art/splash_logo.svg'), path.join(out, 'icons/icon.svg'));
  for (const [rel, text] of Object.entries(files)) {
    if (text === null) rmSync(path.join(out, rel), { force: true });
    else writeFileSync(path.join(out, rel), text);
  }
  seal(out);
  return out;
}

export function seal(out) {
  execFileSync('python3', [SEAL, out, path.join(PAGE, 'sw.js')], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// The game's static server on a free port of 127.0.0.1.
export async function serve(dir) {
  const child = spawn('python3', [SERVE, dir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const url = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`the server exited with ${code}`)));
    lines.on('line', (line) => { const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line); if (m) resolve(m[1]); });
  });
  return {
    url,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const gone = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await gone;
    },
  };
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const exe = path.join(dir, 'chromium');
    try { accessSync(exe, constants.X_OK); return exe; } catch { /* next */ }
  }
  throw new Error('chromium is not on PATH (./pizza test installs Debian\'s chromium)');
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'pizza-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--window-size=1280,720'];
  // Chromium's sandbox refuses to run as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    // headless: false keeps puppeteer's own headless flag out; ours is in args.
    executablePath: chromiumOnPath(), headless: false, args, userDataDir: profile,
    defaultViewport: { width: 1280, height: 720 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// A page whose console lines are kept: page.logs (every line) and page.errors (console errors
// and uncaught exceptions).
export async function openPage(browser, url, { touch = false, before = null, viewport = null } = {}) {
  const page = await browser.newPage();
  page.logs = [];
  page.errors = [];
  page.on('console', (m) => { page.logs.push(m.text()); if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (viewport || touch) await page.setViewport({ width: 1280, height: 720, ...viewport, hasTouch: touch, isMobile: false });
  if (before) await page.evaluateOnNewDocument(before);
  if (url) await page.goto(url);
  return page;
}

export async function waitStarted(page, seconds = 20) {
  return until(() => page.evaluate(() => !!(window.standin && window.standin.started)), 'the stand-in game', seconds);
}

// Kills the tabs' processes outright (SIGKILL, as a phone ends an app), this browser's alone.
export async function killTabs(browser) {
  const cdp = await browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  for (const p of processInfo) if (p.type === 'renderer') { try { process.kill(p.id, 'SIGKILL'); } catch { /* gone */ } }
}
