// The game's pictures, decoded by the browser when a frame first wants them: the first scene
// waits only for its own, and a later scene for the few new to it. Each loaded SVG costs the tab
// its document, so pictures never drawn are never loaded.

export function makePictures(assets) {
  const sources = new Map();  // name -> [bytes, type]
  for (const [path, data] of assets) {
    const m = /^\/assets\/(.*)\.(svg|png)$/.exec(path);
    if (m) sources.set(m[1], [data, m[2] === 'svg' ? 'image/svg+xml' : 'image/png']);
  }
  const decoded = new Map();  // name -> Image, or null when it cannot be decoded
  const decoding = new Map();  // name -> the promise of its decode
  let left = sources.size;

  const start = (name) => {
    let p = decoding.get(name);
    if (p) return p;
    const [data, type] = sources.get(name);
    const img = new Image();
    // A picture that cannot be decoded is drawn as missing, with a log line, as before. An SVG
    // is ready once loaded: the canvas draws it at the size it is drawn, and decoding it at its
    // own size as well would keep a second copy of every picture in memory.
    const ready = type === 'image/svg+xml'
      ? new Promise((resolve, reject) => { img.onload = resolve; img.onerror = reject; })
      : null;
    img.src = URL.createObjectURL(new Blob([data], { type }));
    p = (ready || img.decode()).then(() => img, () => null).then((result) => {
      decoded.set(name, result);
      decoding.delete(name);
      left--;
    });
    decoding.set(name, p);
    return p;
  };

  return {
    // The decoded picture, or null (not decoded yet, missing or broken).
    get(name) { return decoded.get(name) || null; },
    // null when the picture can be drawn now (decoded, broken or missing); else the promise of
    // its decode, which has started.
    want(name) {
      if (decoded.has(name) || !sources.has(name)) return null;
      return start(name);
    },
    // Every picture decoded: nothing can hold a frame back any more.
    get settled() { return left === 0; },
    get loaded() { return decoded.size; },
  };
}
