// The game's pictures, decoded by the browser when a frame first wants them: the first scene
// waits only for its own, and a later scene for the few new to it.
// A loaded SVG is a whole document in the tab, and each draw of it on the canvas lays it out
// again: both leave the browser's collector objects that, in a tab drawing all the time, it
// leaves for minutes. So a picture is drawn from a bitmap made from its document at the size it
// is drawn (larger, with room, once it grows: pictures breathe and pop in), and the document is
// let go once it has made no bitmap for a while; drawn larger than its bitmap, it is loaded
// again. A picture drawn as large as a background is drawn from its document: its bitmap would
// cost more than its garbage.
import { makeBitmaps, Kept } from './bitmaps.js';

const LARGE = 300000;           // canvas pixels: a picture drawn larger is drawn from its document
const ROOM = 1.15;              // a bitmap made again for a larger size is made this much larger
const DOCUMENT_FRAMES = 120;    // a document is let go when it has not been drawn from this long
// The bitmaps kept, the least recently drawn let go first. They are not let go by age: loading a
// picture again leaves the collector about as much as its bitmap costs.
const BITMAP_BYTES = 16e6;
const PINNED = 'art/placeholder';  // what a missing picture is drawn as: always ready

export function makePictures(assets) {
  const sources = new Map();  // name -> [bytes, type]
  for (const [path, data] of assets) {
    const m = /^\/assets\/(.*)\.(svg|png)$/.exec(path);
    if (m) sources.set(m[1], [data, m[2] === 'svg' ? 'image/svg+xml' : 'image/png']);
  }
  const documents = new Map();  // name -> Image (an SVG's document, or a PNG), null when broken
  const loading = new Map();    // name -> the promise of its load
  const usedAt = new Map();     // an SVG's name -> the frame its document was last drawn or made a bitmap
  const bitmaps = makeBitmaps();
  const kept = new Kept(BITMAP_BYTES, bitmaps.free);
  let frame = 0;

  const isSvg = (name) => sources.get(name)[1] === 'image/svg+xml';
  const covers = (b, w, h) => b && b.width >= w - 0.5 && b.height >= h - 0.5;
  // Drawn at w x h pixels from its document itself, not from a bitmap of it.
  const fromDocument = (name, w, h) => !isSvg(name) || name === PINNED || w * h > LARGE;

  const load = (name) => {
    let p = loading.get(name);
    if (p) return p;
    const [data, type] = sources.get(name);
    const img = new Image();
    // A picture that cannot be decoded is drawn as missing, with a log line, as before. An SVG
    // is ready once loaded: the canvas draws it at the size it is drawn, and decoding it at its
    // own size as well would keep a second copy of it in memory.
    const ready = type === 'image/svg+xml'
      ? new Promise((resolve, reject) => { img.onload = resolve; img.onerror = reject; })
      : null;
    const url = URL.createObjectURL(new Blob([data], { type }));
    img.src = url;
    p = (ready || img.decode()).then(() => img, () => null).then((result) => {
      URL.revokeObjectURL(url);
      documents.set(name, result);
      if (result && isSvg(name) && name !== PINNED) usedAt.set(name, frame);
      loading.delete(name);
    });
    loading.set(name, p);
    return p;
  };

  // The bitmap of an SVG at w x h pixels or larger, made from its document (loaded).
  const bitmapOf = (name, doc, w, h) => {
    const old = kept.peek(name);
    if (covers(old, w, h)) return kept.get(name);
    const room = old ? ROOM : 1;
    const bw = Math.max(1, Math.ceil(Math.max(w * room, old ? old.width : 0)));
    const bh = Math.max(1, Math.ceil(Math.max(h * room, old ? old.height : 0)));
    usedAt.set(name, frame);
    kept.drop(name);
    return kept.get(name, () => bitmaps.paint(bw, bh, (t) => t.drawImage(doc, 0, 0, bw, bh)));
  };

  return {
    // What to draw the picture from at w x h pixels (a bitmap or the picture itself); null when
    // it is broken or missing, undefined while it loads. Drawn larger than its bitmap with its
    // document let go, it is drawn from that bitmap until the document is back (want() holds a
    // frame for it).
    get(name, w = 0, h = 0) {
      if (!sources.has(name)) return null;
      const doc = documents.get(name);
      if (doc === null) return null;
      if (fromDocument(name, w, h)) {
        if (doc) { if (usedAt.has(name)) usedAt.set(name, frame); return doc; }
        load(name);
        return kept.peek(name);
      }
      if (doc) return bitmapOf(name, doc, w, h);
      const b = kept.peek(name);
      if (!covers(b, w, h)) load(name);
      return b ? kept.get(name) : undefined;
    },
    // null when the picture can be drawn now at w x h pixels (or is broken or missing); else
    // the promise of its load, which has started.
    want(name, w = 0, h = 0) {
      if (!sources.has(name) || documents.has(name)) return null;
      if (!fromDocument(name, w, h) && covers(kept.peek(name), w, h)) return null;
      return load(name);
    },
    // Frame `now` begins. Now and then the documents not drawn from for a while are let go: a
    // picture's bitmap draws it, and a scene left behind keeps no background of its own.
    frame(now) {
      frame = now;
      kept.sweep(now);
      if (now % 30) return;
      for (const [name, at] of usedAt) {
        if (frame - at < DOCUMENT_FRAMES) continue;
        usedAt.delete(name);
        documents.delete(name);
      }
    },
    // Documents loaded now.
    get loaded() { return documents.size; },
  };
}
