// The game's drawing calls on the page's canvas (2D context): pictures decoded by the browser
// from the game's SVG and PNG files, tinted, turned, cut by masks; plain rectangles, soft
// particles, clipped lists; text in DejaVu Sans. The game draws in 1280x720 canvas pixels; the
// canvas itself has as many pixels as the screen shows it at, so it is sharp on any tablet.
// A frame that wants a picture not decoded yet is kept, call by call, and drawn whole once the
// picture is there (settle()), so no frame ever shows without one of its pictures.
import { readString } from './host/memory.mjs';
import { blankCanvas, context2d, makeBitmaps, Kept } from './bitmaps.js';

const W = 1280, H = 720;
export const FONT = 'Pizza DejaVu';
// DejaVu Sans's vertical metrics (font units of 2048), as the desktop's font library reads them.
const ASCENT = 1901 / 2048, LINE = 2384 / 2048;


// A character's advance in whole pixels, as the desktop's font library places hinted glyphs:
// a label's words then fall where the desktop puts them, however long its line.
const advances = new Map();
const advance = (t, ch) => {
  const key = t.font + '|' + ch;
  let a = advances.get(key);
  if (a === undefined) { a = Math.round(t.measureText(ch).width); advances.set(key, a); }
  return a;
};

export function makeCanvas(ctx, canvas, pictures, log) {
  const g = canvas.getContext('2d');
  // Whether the canvas's size is watched (else it is read each frame), and may have changed.
  const watched = typeof ResizeObserver === 'function';
  let base = 1, clipped = false, resized = true;
  if (watched) {
    new ResizeObserver(() => { resized = true; }).observe(canvas);
    // A zoom or another screen changes the pixels a canvas pixel takes.
    window.addEventListener('resize', () => { resized = true; });
  }
  const bitmaps = makeBitmaps();
  // Kept until not drawn for 4 s (at 60 frames a second), or past their budget.
  const tints = new Kept(16e6, bitmaps.free, 240), labels = new Kept(3e6, bitmaps.free, 240);
  let frame = 0;
  const missing = new Set();
  let pieces = [];
  // A mask's canvases are cut afresh each frame: the same three serve every mask.
  const sheets = { sprite: null, cover: null, tint: null };
  const sheet = (which, w, h) => (sheets[which] = blankCanvas(w, h, sheets[which]));
  const mask = { sprite: null, cover: null, inside: false };
  const dot = blankCanvas(64, 64);
  {
    const d = dot.getContext('2d'), img = d.createImageData(64, 64);
    for (let y = 0; y < 64; y++) for (let x = 0; x < 64; x++) {
      const r = Math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32;
      const i = (y * 64 + x) * 4;
      img.data[i] = img.data[i + 1] = img.data[i + 2] = 255;
      img.data[i + 3] = Math.round(255 * Math.max(0, Math.min(1, 1 - r * r)));
    }
    d.putImageData(img, 0, 0);
  }

  // What to draw the picture from at w x h canvas pixels; undefined while it loads (a frame
  // that wants it is held for it, so this is only a bitmap let go in the middle of a frame).
  const picture = (name, w, h) => {
    const own = pictures.get(name, Math.abs(w), Math.abs(h));
    if (own !== null) return own;
    const p = pictures.get('art/placeholder');
    if (!p && !missing.has(name)) { missing.add(name); log(`warning: picture '${name}' is missing: it is not drawn`); }
    return p;
  };
  // The source at w x h on the blank context t, multiplied by an RGB tint, as the desktop's
  // colour modulation.
  const paintTinted = (t, source, w, h, r, gr, b) => {
    t.drawImage(source, 0, 0, w, h);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = `rgb(${r},${gr},${b})`;
    t.fillRect(0, 0, w, h);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(source, 0, 0, w, h);
  };
  const tinted = (source, key, w, h, r, gr, b) => {
    if (r === 255 && gr === 255 && b === 255) return source;
    w = Math.max(1, Math.round(w)); h = Math.max(1, Math.round(h));
    return tints.get(`${key}|${w}x${h}|${r},${gr},${b}`, () => bitmaps.paint(w, h, (t) => paintTinted(t, source, w, h, r, gr, b)));
  };
  // The box's centre, turned and flipped, as the context's transform, and its alpha. Set
  // outright and put back by unplace() rather than saved and restored: each save() is one more
  // drawing state for the collector, and a frame draws hundreds.
  const place = (x, y, w, h, angle, flipX, flipY, a) => {
    g.globalAlpha = a / 255;
    const t = angle ? -angle * Math.PI / 180 : 0;
    const cos = angle ? Math.cos(t) : 1, sin = angle ? Math.sin(t) : 0;
    const fx = flipX ? -base : base, fy = flipY ? -base : base;
    g.setTransform(cos * fx, sin * fx, -sin * fy, cos * fy, base * (x + w / 2), base * (y + h / 2));
  };
  const unplace = () => {
    g.setTransform(base, 0, 0, base, 0, 0);
    g.globalAlpha = 1;
  };
  // A source drawn into the box, of which the left `shown` part (cropped, not squashed).
  const draw = (source, sw0, sh0, x, y, w, h, shown, angle, flipX, flipY, a) => {
    if (a <= 0 || w <= 0 || h <= 0 || shown <= 0) return;
    place(x, y, w, h, angle, flipX, flipY, a);
    if (shown >= 1) g.drawImage(source, -w / 2, -h / 2, w, h);
    else g.drawImage(source, 0, 0, Math.max(1e-3, sw0 * shown), sh0, -w / 2, -h / 2, w * shown, h);
    unplace();
  };
  const sizeOf = (p) => [p.naturalWidth || p.width, p.naturalHeight || p.height];

  const surface = {
    // What a frame left half-drawn when it was held for a picture.
    forget() { pieces = []; mask.sprite = mask.cover = null; },
    // The canvas's pixels follow the size it is shown at, read again only when that may have
    // changed: each read is a layout and a rectangle for the collector, and this runs each frame.
    fit() {
      if (!resized) return;
      resized = !watched;
      const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      const w = Math.max(W, Math.min(4096, Math.round(r.width * dpr)));
      if (canvas.width !== w) { canvas.width = w; canvas.height = Math.round(w * H / W); }
      base = canvas.width / W;
    },
    drawing: {
      canvas_clear(r, gr, b) {
        g.setTransform(1, 0, 0, 1, 0, 0);
        if (clipped) { g.restore(); clipped = false; }
        g.fillStyle = `rgb(${r},${gr},${b})`;
        g.fillRect(0, 0, canvas.width, canvas.height);
        g.setTransform(base, 0, 0, base, 0, 0);
        g.imageSmoothingQuality = 'high';
      },
      canvas_image(name, x, y, w, h, shown, angle, flipX, flipY, r, gr, b, a) {
        const p = picture(name, w * base, h * base);
        if (!p) return;
        const [nw, nh] = sizeOf(p);
        const src = tinted(p, name, w * base, h * base, r, gr, b);
        const [sw0, sh0] = src === p ? [nw, nh] : [src.width, src.height];
        draw(src, sw0, sh0, x, y, w, h, shown, angle, flipX, flipY, a);
      },
      canvas_rect(x, y, w, h, shown, angle, r, gr, b, a) {
        if (a <= 0) return;
        place(x, y, w, h, angle, false, false, a);
        g.fillStyle = `rgb(${r},${gr},${b})`;
        g.fillRect(-w / 2, -h / 2, w * shown, h);
        unplace();
      },
      canvas_dot(x, y, size, r, gr, b, a) {
        draw(tinted(dot, 'dot', 64, 64, r, gr, b), 64, 64, x - size / 2, y - size / 2, size, size, 1, 0, false, false, a);
      },
      canvas_clip(x, y, w, h) {
        if (clipped) g.restore();
        g.save();
        g.beginPath();
        g.rect(x, y, w, h);
        g.clip();
        clipped = true;
      },
      canvas_unclip() { if (clipped) { g.restore(); clipped = false; } },
      mask_begin(name, w, h, inside) {
        const p = picture(name, w * base, h * base);
        mask.sprite = sheet('sprite', w * base, h * base);
        mask.scale = [mask.sprite.width / w, mask.sprite.height / h];
        if (p) context2d(mask.sprite).drawImage(p, 0, 0, mask.sprite.width, mask.sprite.height);
        mask.inside = !!inside;
        mask.cover = inside ? sheet('cover', mask.sprite.width, mask.sprite.height) : null;
      },
      mask_shape(name, mw, mh, a, b, c, d, tx, ty) {
        if (!mask.sprite) return;
        const target = context2d(mask.inside ? mask.cover : mask.sprite);
        const [kx, ky] = mask.scale;
        // From the mask's pixels to the sprite's (x' = a x + b y + tx, y' = c x + d y + ty).
        target.setTransform(kx * a, ky * c, kx * b, ky * d, kx * tx, ky * ty);
        if (!mask.inside) target.globalCompositeOperation = 'destination-out';
        const p = name ? picture(name, mw * kx * Math.hypot(a, c), mh * ky * Math.hypot(b, d)) : null;
        if (p) target.drawImage(p, 0, 0, mw, mh);
        else if (p !== undefined) { target.fillStyle = '#000'; target.fillRect(0, 0, mw, mh); }
        // Put back by hand: a save() and restore() would leave the collector a drawing state.
        target.setTransform(1, 0, 0, 1, 0, 0);
        target.globalCompositeOperation = 'source-over';
      },
      mask_draw(x, y, w, h, angle, flipX, flipY, r, gr, b, a) {
        const s = mask.sprite;
        if (!s) return;
        if (mask.inside) {
          const t = context2d(s);
          t.globalCompositeOperation = 'destination-in';
          t.drawImage(mask.cover, 0, 0);
        }
        let src = s;
        if (r !== 255 || gr !== 255 || b !== 255) {
          // Cut afresh each frame, so tinted afresh too, and not kept.
          src = sheet('tint', s.width, s.height);
          paintTinted(context2d(src), s, s.width, s.height, r, gr, b);
        }
        draw(src, src.width, src.height, x, y, w, h, 1, angle, flipX, flipY, a);
        mask.sprite = mask.cover = null;
      },
      text_piece(text, x, y, px, bold, r, gr, b, a) {
        pieces.push([text, x, y, px, bold, r, gr, b, a]);
      },
      text_draw(w, h, cx, cy, sx, sy, angle, clipLeft, r, gr, b, a) {
        const list = pieces;
        pieces = [];
        if (!(w > 0 && h > 0) || a <= 0 || !list.length) return;
        const k = base * Math.max(sx, sy, 0.01);
        const key = `${w}x${h}@${k}|${JSON.stringify(list)}`;
        const label = labels.get(key, () => bitmaps.paint(w * k, h * k, (t) => {
          t.scale(k, k);
          for (const [text, x, y, px, bold, pr, pg, pb, pa] of list) {
            t.font = `${bold ? 'bold ' : ''}${px}px "${FONT}"`;
            t.fillStyle = `rgba(${pr},${pg},${pb},${pa / 255})`;
            let at = x;
            for (const ch of text) { t.fillText(ch, at, y + Math.ceil(px * ASCENT)); at += advance(t, ch); }
          }
        }));
        const dw = w * sx, dh = h * sy;
        if (clipLeft > 0) { g.save(); g.beginPath(); g.rect(clipLeft, 0, W, H); g.clip(); }
        const src = tinted(label, key, label.width, label.height, r, gr, b);
        draw(src, src.width, src.height, cx - dw / 2, cy - dh / 2, dw, dh, 1, angle, false, false, a);
        if (clipLeft > 0) g.restore();
      },
    },
  };
  const ops = surface.drawing;
  const widths = new Map();
  let kept = [], held = false;
  const waits = [];
  // Each drawing call of the frame, kept so that a frame held for a picture can be drawn whole
  // once it is there, and drawn at once unless the frame is held.
  const run = (fn, args) => {
    kept.push(fn, args);
    if (!held) fn(...args);
  };
  // The picture as drawn at w x h canvas pixels: the frame is held while it loads.
  const need = (name, w, h) => {
    const wait = pictures.want(name, Math.abs(w), Math.abs(h));
    if (wait) { held = true; waits.push(wait); }
  };
  // A call that draws a picture, of which w(args) x h(args) canvas pixels (the args after its name).
  const named = (fn, w, h) => (ptr, len, ...rest) => {
    const name = readString(ctx, ptr, len);
    if (name) need(name, w(rest), h(rest));
    run(fn, [name, ...rest]);
  };
  const plain = (fn) => (...args) => run(fn, args);
  return {
    fit: surface.fit,
    // After the game has drawn a frame: null when it is on the canvas, else the promise of the
    // frame drawn whole once its pictures are decoded.
    settle() {
      if (!held) return null;
      return (async () => {
        while (waits.length) await Promise.all(waits.splice(0));
        held = false;
        surface.forget();
        const list = kept;
        for (let i = 0; i < list.length; i += 2) list[i](...list[i + 1]);
      })();
    },
    imports: {
      canvas_clear(r, gr, b) {
        kept = [];
        frame++;
        tints.sweep(frame); labels.sweep(frame); pictures.frame(frame);
        run(ops.canvas_clear, [r, gr, b]);
      },
      canvas_image: named(ops.canvas_image, (a) => a[2] * base, (a) => a[3] * base),
      canvas_rect: plain(ops.canvas_rect),
      canvas_dot: plain(ops.canvas_dot),
      canvas_clip: plain(ops.canvas_clip),
      canvas_unclip: plain(ops.canvas_unclip),
      mask_begin: named(ops.mask_begin, (a) => a[0] * base, (a) => a[1] * base),
      mask_shape: named(ops.mask_shape, (a) => a[0] * base * Math.hypot(a[2], a[4]), (a) => a[1] * base * Math.hypot(a[3], a[5])),
      mask_draw: plain(ops.mask_draw),
      text_measure(ptr, len, px, bold) {
        // The same labels are laid out every frame: their widths are kept.
        const text = readString(ctx, ptr, len), key = `${bold ? 'b' : ''}${px}|${text}`;
        let w = widths.get(key);
        if (w !== undefined) return w;
        g.font = `${bold ? 'bold ' : ''}${px}px "${FONT}"`;
        w = 0;
        for (const ch of text) w += advance(g, ch);
        if (widths.size >= 4000) widths.clear();
        widths.set(key, w);
        return w;
      },
      text_line_height(px) { return Math.ceil(px * LINE); },
      text_piece(ptr, len, ...rest) { run(ops.text_piece, [readString(ctx, ptr, len), ...rest]); },
      text_draw: plain(ops.text_draw),
    },
  };
}
