// What the canvas makes once and draws often (tinted pictures, laid-out labels), painted on
// one scratch canvas and kept as bitmaps. A kept canvas costs the tab far more than its pixels
// (a 2D context each, with its own font and shaping caches and its drawing list: about 100 kB
// beyond the pixels, in the hundreds of labels a pizza lays out), and a canvas let go stays
// until the collector runs; a bitmap is its pixels, and is closed the moment it is let go.
// Where a browser has no OffscreenCanvas to paint them on, they stay canvases as before.

const canTransfer = typeof OffscreenCanvas === 'function' &&
  typeof OffscreenCanvas.prototype.transferToImageBitmap === 'function';

const contexts = new WeakMap();
// A canvas's 2D context, asked for once: each getContext() leaves the collector its options and
// its answer, and the masks' canvases are drawn on several times a frame.
export function context2d(c) {
  let t = contexts.get(c);
  if (!t) { t = c.getContext('2d'); contexts.set(c, t); }
  return t;
}

// A canvas of w x h pixels, blank, its context as new (or ready for reuse when `into` is one
// made before: resized, cleared, its drawing state put back by hand, as reset() would leave
// the collector a whole drawing state each time).
export function blankCanvas(w, h, into = null) {
  w = Math.max(1, Math.round(w)); h = Math.max(1, Math.round(h));
  const c = into || document.createElement('canvas');
  if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
  if (into) {
    const t = context2d(c);
    t.setTransform(1, 0, 0, 1, 0, 0);
    t.globalAlpha = 1; t.globalCompositeOperation = 'source-over';
    t.clearRect(0, 0, w, h);
  }
  return c;
}

export function makeBitmaps() {
  const scratch = canTransfer ? new OffscreenCanvas(1, 1) : null;
  return {
    // `paint(context)` on a blank w x h canvas, kept as a bitmap (or that canvas).
    paint(w, h, paint) {
      if (!scratch) {
        const c = blankCanvas(w, h);
        paint(context2d(c));
        return c;
      }
      blankCanvas(w, h, scratch);
      paint(context2d(scratch));
      return scratch.transferToImageBitmap();
    },
    // Lets go of what paint() gave, at once.
    free(made) { if (typeof made.close === 'function') made.close(); },
  };
}

// Made things kept by key, the least recently drawn let go first once their pixels pass the
// budget, and any not drawn for `frames` frames let go at the next sweep(): what a scene left
// behind made is not kept for the next, so a tablet's tab stays small. What was drawn in this
// frame or the one before is kept past the budget: a scene that needs more (a tablet's pixels)
// is not made again every frame.
export class Kept {
  constructor(budgetBytes, free, frames = Infinity) {
    this.budget = budgetBytes; this.free = free; this.frames = frames;
    this.bytes = 0; this.now = 0;
    this.map = new Map();  // key -> [made, the frame it was last drawn in], least recent first
  }
  get(key, make) {
    let e = this.map.get(key);
    if (e === undefined) {
      const v = make();
      e = [v, this.now];
      this.bytes += v.width * v.height * 4;
      while (this.bytes > this.budget && this.map.size) {
        const [oldest, [, at]] = this.map.entries().next().value;
        if (this.now - at < 2) break;
        this.drop(oldest);
      }
    } else {
      this.map.delete(key);
      e[1] = this.now;
    }
    this.map.set(key, e);
    return e[0];
  }
  // What is kept by key, if anything, without counting it as drawn.
  peek(key) { const e = this.map.get(key); return e && e[0]; }
  // Lets go of what is kept by key, at once.
  drop(key) {
    const e = this.map.get(key);
    if (e === undefined) return;
    this.map.delete(key);
    this.bytes -= e[0].width * e[0].height * 4;
    this.free(e[0]);
  }
  // Frame `now` begins: what has not been drawn for long enough is let go.
  sweep(now) {
    this.now = now;
    for (const [key, e] of this.map) {
      if (now - e[1] < this.frames) break;
      this.drop(key);
    }
  }
  get size() { return this.map.size; }
}
