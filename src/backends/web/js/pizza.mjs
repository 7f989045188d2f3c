#!/usr/bin/env node
// The game headless under Node's WASI: the native game's options, the same
// output and exit codes.  node build/web/pizza.mjs --headless --data-dir DIR ...
import { readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { makeImports, withAbsent } from './host/imports.mjs';
import { makeHttp } from './host/http.mjs';
import { makeLinks } from './host/links.mjs';
import { makeContext } from './host/memory.mjs';
import { makeResident } from './host/resident.mjs';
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

// The game reaches the files the native game reaches: the root is mapped
// through WASI under its own name, and the game starts in the working folder
// ($PWD), so paths, relative ones too, and the lines that show them read as
// natively. The assets are $PIZZA_ASSETS, else the build's copy.
const assets = resolve(process.env.PIZZA_ASSETS || join(here, 'assets'));
const env = { PIZZA_ASSETS: assets, PWD: process.cwd() };
for (const key of ['HOME', 'XDG_DATA_HOME']) {
  if (process.env[key]) env[key] = process.env[key];
}
const preopens = { '/': '/' };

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
  makeResident(ctx, () => process.memoryUsage().rss),
);
const module = await WebAssembly.compile(await readFile(join(here, 'pizza.wasm')));
const instance = await WebAssembly.instantiate(module, withAbsent(imports, module));
ctx.bind(instance);
wasi.initialize(instance);
if (process.env.PIZZA_WEB_LOOP === 'frames') {
  // A frame at a time, as a page drives it (docs/web.md); tests compare the two.
  const { pizza_boot, pizza_frame, pizza_finish } = instance.exports;
  const boot = pizza_boot();
  if (boot >= 0) process.exitCode = boot;
  else {
    while (pizza_frame()) {}
    process.exitCode = pizza_finish();
  }
} else {
  process.exitCode = instance.exports.pizza_main();
}
