// The import object of the wasm: WASI, and the module "pizza" made of one
// object of functions per service (docs/web.md).
export function makeImports(wasiImport, ...services) {
  return { wasi_snapshot_preview1: wasiImport, pizza: Object.assign({}, ...services) };
}

// The page's own functions (drawing, sound, input: docs/web.md) are absent from a host
// without a page; the game calls none of them there, and each would say so if it did.
export function withAbsent(imports, module) {
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (from !== 'pizza' || kind !== 'function' || name in imports.pizza) continue;
    imports.pizza[name] = () => { throw new Error(`${name}: this host has no page`); };
  }
  return imports;
}
