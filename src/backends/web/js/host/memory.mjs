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

// A short string's UTF-8 bytes as UTF-16 code units, or null where they are not well formed
// (TextDecoder then puts in U+FFFD as it does for long ones).
function shortUtf8(bytes, len) {
  const units = [];
  for (let i = 0; i < len;) {
    const b = bytes[i];
    let cp, n;
    if (b < 0x80) { units.push(b); i++; continue; }
    if (b >= 0xc2 && b <= 0xdf) { cp = b & 0x1f; n = 1; }
    else if (b >= 0xe0 && b <= 0xef) { cp = b & 0x0f; n = 2; }
    else if (b >= 0xf0 && b <= 0xf4) { cp = b & 0x07; n = 3; }
    else return null;
    if (i + n >= len) return null;
    for (let k = 1; k <= n; k++) {
      const c = bytes[i + k];
      if ((c & 0xc0) !== 0x80) return null;
      cp = (cp << 6) | (c & 0x3f);
    }
    if ((n === 2 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (n === 3 && (cp < 0x10000 || cp > 0x10ffff))) return null;
    if (cp >= 0x10000) { cp -= 0x10000; units.push(0xd800 | (cp >> 10), 0xdc00 | (cp & 0x3ff)); }
    else units.push(cp);
    i += n + 1;
  }
  return String.fromCharCode.apply(null, units);
}

export function readString(ctx, ptr, len) {
  const bytes = bytesAt(ctx, ptr, len);
  // A short string (a picture's name, most labels: hundreds a frame) is made straight from its
  // bytes: no copy of them, and nothing for a browser's collector but the string (a
  // TextDecoder's call leaves it its options each time).
  if (len <= 128) {
    let ascii = true;
    for (let i = 0; i < len; i++) if (bytes[i] > 0x7f) { ascii = false; break; }
    if (ascii) return String.fromCharCode.apply(null, bytes);
    const text = shortUtf8(bytes, len);
    if (text !== null) return text;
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
