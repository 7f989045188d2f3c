// The memory figure autoplay prints with every pizza ("resident N kB"), so a
// long run shows whether it grows: `measure()` in bytes (Node: the process's
// resident set); without one, the wasm's own memory (what a page can see).
export function makeResident(ctx, measure = null) {
  return {
    resident_kb() {
      const bytes = measure ? measure() : ctx.memory().buffer.byteLength;
      return Math.min(0x7fffffff, Math.round(bytes / 1024));
    },
  };
}
