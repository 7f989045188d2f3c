// What the canvas makes once and draws often (tinted pictures, laid-out labels), painted on
// one scratch canvas and kept as bitmaps. A kept canvas costs the tab far more than its pixels
// (a 2D context each, with its own font and shaping caches and its drawing list: about 100 kB
// beyond the pixels, in the hundreds of labels a pizza lays out), and a canvas let go stays
// until the collector runs; a bitmap is its pixels, and is closed the moment it is let go.
// Where a browser has no OffscreenCanvas to paint them on, they stay canvases as before.

const canTransfer = typeof OffscreenCanvas === 'function' &&
  typeof OffscreenCanvas.prototype.transferToImageBitmap === 'function';

// A canvas of w x h pixels, blank, its context as new (or ready for reuse when `into` is one
// made before: resized, cleared, its drawing state reset).
export function blankCanvas(w, h, into = null) {
  w = Math.max(1, Math.round(w)); h = Math.max(1, Math.round(h));
  const c = into || document.createElement('canvas');
  if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
  if (into) {
    const t = c.getContext('2d');
    if (typeof t.reset === 'function') t.reset();
    else {
      t.setTransform(1, 0, 0, 1, 0, 0);
      t.globalAlpha = 1; t.globalCompositeOperation = 'source-over';
      t.clearRect(0, 0, w, h);
    }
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
        paint(c.getContext('2d'));
        return c;
      }
      blankCanvas(w, h, scratch);
      paint(scratch.getContext('2d'));
      return scratch.transferToImageBitmap();
    },
    // Lets go of what paint() gave, at once.
    free(made) { if (typeof made.close === 'function') made.close(); },
  };
}

// Made things kept by key, the least recently drawn let go first once their pixels pass the
// budget, so a tablet's tab stays small.
export class Kept {
  constructor(budgetBytes, free) { this.budget = budgetBytes; this.free = free; this.bytes = 0; this.map = new Map(); }
  get(key, make) {
    let v = this.map.get(key);
    if (v === undefined) {
      v = make();
      this.bytes += v.width * v.height * 4;
      while (this.bytes > this.budget && this.map.size) {
        const [oldKey, old] = this.map.entries().next().value;
        this.map.delete(oldKey);
        this.bytes -= old.width * old.height * 4;
        this.free(old);
      }
    } else this.map.delete(key);
    this.map.set(key, v);
    return v;
  }
}
