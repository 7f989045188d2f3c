// The import object of the wasm: WASI, and the module "pizza" made of one
// object of functions per service (docs/web.md).
export function makeImports(wasiImport, ...services) {
  return { wasi_snapshot_preview1: wasiImport, pizza: Object.assign({}, ...services) };
}
