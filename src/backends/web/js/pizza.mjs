#!/usr/bin/env node
// The game headless under Node's WASI: the native game's options, the same
// output and exit codes.  node build/web/pizza.mjs --headless --data-dir DIR ...
import { existsSync, statSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeImports, withAbsent } from './host/imports.mjs';
import { makeHttp } from './host/http.mjs';
import { makeLinks } from './host/links.mjs';
import { makeContext } from './host/memory.mjs';
import { makeSha256 } from './host/sha256.mjs';
import { makeXml, xmldomParser } from './host/xml.mjs';

// Node calls its WASI experimental on every start; the game's output stays the game's.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type === 'ExperimentalWarning' && String(warning).includes('WASI')) return;
  return emitWarning.call(process, warning, ...rest);
};
const { WASI } = await import('node:wasi');

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);

// The folders the game may reach: the working folder (relative paths), the
// assets, and for each path option the nearest folder of it that exists, each
// under its own path so that paths in the game's lines read as natively.
const pathOptions = new Set(['--data-dir', '--script', '--record', '--screenshot']);
const assets = process.env.PIZZA_ASSETS || join(here, 'assets');
const preopens = { '.': process.cwd() };
function reach(path) {
  let dir = resolve(path);
  while (!existsSync(dir) || !statSync(dir).isDirectory()) {
    const up = dirname(dir);
    if (up === dir) return;
    dir = up;
  }
  preopens[dir] = dir;
}
reach(assets);
for (let i = 0; i + 1 < args.length; ++i) if (pathOptions.has(args[i])) reach(args[i + 1]);
const env = { PIZZA_ASSETS: resolve(assets) };
for (const key of ['HOME', 'XDG_DATA_HOME']) {
  if (process.env[key]) env[key] = process.env[key];
}
if (!args.includes('--data-dir')) reach(env.XDG_DATA_HOME ? join(env.XDG_DATA_HOME, 'pizza-chef') : join(env.HOME || '.', '.local/share/pizza-chef'));

// WASI carries no file modes: what the game creates (the data folder, the save
// file) is owner-only through the umask instead, as the native game makes it.
process.umask(0o077);

const wasi = new WASI({ version: 'preview1', args: ['pizza-game', ...args], env, preopens, returnOnExit: true });
const ctx = makeContext();
const imports = makeImports(
  wasi.wasiImport,
  makeSha256(ctx),
  makeXml(ctx, await xmldomParser()),
  makeHttp(ctx),
  makeLinks(ctx),
);
const module = await WebAssembly.compile(await readFile(join(here, 'pizza.wasm')));
const instance = await WebAssembly.instantiate(module, withAbsent(imports, module));
ctx.bind(instance);
wasi.initialize(instance);
process.exitCode = instance.exports.pizza_main();
