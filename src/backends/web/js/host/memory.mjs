// Strings and buffers across the wasm boundary (docs/web.md): UTF-8 bytes as
// (pointer, length); results the C++ side cannot size go into a buffer taken
// from its pizza_alloc export, which it frees.

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8');

// The context every service gets: the instance is bound once it exists.
export function makeContext() {
  let instance = null;
  return {
    bind(inst) { instance = inst; },
    memory() { return instance.exports.memory; },
    exports() { return instance.exports; },
  };
}

export function bytesAt(ctx, ptr, len) {
  return new Uint8Array(ctx.memory().buffer, ptr, len);
}

export function readString(ctx, ptr, len) {
  const bytes = bytesAt(ctx, ptr, len);
  // A short ASCII string (a picture's name, most labels: hundreds a frame) is made straight
  // from its bytes: no copy of them, and nothing for a browser's collector but the string.
  if (len <= 128) {
    let ascii = true;
    for (let i = 0; i < len; i++) if (bytes[i] > 0x7f) { ascii = false; break; }
    if (ascii) return String.fromCharCode.apply(null, bytes);
  }
  // A copy: decoding a view of a growing memory is not allowed everywhere.
  return decoder.decode(bytes.slice());
}

// Copies `bytes` (a Uint8Array or a string) into a fresh buffer of the
// module's own; returns [pointer, length]. An empty result is [0, 0].
export function passBytes(ctx, bytes) {
  const data = typeof bytes === 'string' ? encoder.encode(bytes) : bytes;
  if (data.length === 0) return [0, 0];
  const ptr = ctx.exports().pizza_alloc(data.length);
  bytesAt(ctx, ptr, data.length).set(data);
  return [ptr, data.length];
}

export function writeU32(ctx, ptr, value) {
  new DataView(ctx.memory().buffer).setUint32(ptr, value, true);
}
