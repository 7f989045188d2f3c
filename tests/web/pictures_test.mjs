// What the page draws its pictures from, with the browser's Image and canvas stood in: a bitmap
// made at the size drawn, the document let go and loaded again only to draw larger, a
// background drawn from its document, and the bitmaps let go by age and by budget.
// Usage: node --test tests/web/pictures_test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

// An Image loads on the next turn: `src` of a broken picture fails.
const made = [];
globalThis.Image = class {
  set src(url) {
    this.url = url;
    made.push(this);
    setTimeout(() => (this.broken ? this.onerror?.(new Error('broken')) : this.onload?.()), 0);
  }
};
// A canvas only knows its size; a bitmap is the canvas it was painted on.
globalThis.document = {
  createElement: () => ({ width: 0, height: 0, getContext() { return { drawImage() {} }; } }),
};

// The page's own scripts, from the source: the build copies them as they are.
const page = new URL('../../src/backends/web/js/page/', import.meta.url);
const { makePictures } = await import(new URL('pictures.js', page));
const { Kept } = await import(new URL('bitmaps.js', page));

const svg = (w, h) => new TextEncoder().encode(`<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}"/>`);
const assets = () => new Map([
  ['/assets/art/placeholder.svg', svg(64, 64)],
  ['/assets/art/apple.svg', svg(100, 100)],
  ['/assets/art/background.svg', svg(1280, 720)],
  ['/assets/art/broken.svg', svg(10, 10)],
]);
// As the page starts: the placeholder first.
const ready = async () => { const pictures = makePictures(assets()); await pictures.want('art/placeholder'); return pictures; };
const frames = (pictures, from, count) => { for (let f = from; f < from + count; f++) pictures.frame(f); return from + count; };

test('a small picture is drawn from a bitmap of its size; its document goes and comes back only to draw larger', async () => {
  const pictures = await ready();
  const wait = pictures.want('art/apple', 80, 60);
  assert.ok(wait, 'not loaded yet: the frame waits for it');
  assert.equal(pictures.get('art/apple', 80, 60), undefined, 'nothing to draw while it loads');
  await wait;
  assert.equal(pictures.want('art/apple', 80, 60), null);
  const first = pictures.get('art/apple', 80, 60);
  assert.deepEqual([first.width, first.height], [80, 60], 'made at the size drawn');
  assert.equal(pictures.get('art/apple', 40, 30), first, 'drawn smaller: the same bitmap');
  assert.equal(pictures.loaded, 2, 'the placeholder and the apple');

  // Not drawn from for a while, the document is let go; the bitmap still draws it.
  let f = frames(pictures, 1, 150);
  assert.equal(pictures.loaded, 1, 'only the placeholder stays');
  assert.equal(pictures.want('art/apple', 80, 60), null);
  assert.equal(pictures.get('art/apple', 80, 60), first);

  // Larger than its bitmap: loaded again (the frame waits), and made larger with room to grow.
  const again = pictures.want('art/apple', 100, 90);
  assert.ok(again, 'drawn larger than its bitmap: loaded again');
  assert.equal(pictures.get('art/apple', 100, 90), first, 'the old bitmap meanwhile');
  await again;
  const grown = pictures.get('art/apple', 100, 90);
  assert.ok(grown.width >= 115 && grown.height >= 103, `${grown.width}x${grown.height}: room to grow`);
  assert.equal(pictures.get('art/apple', 110, 100), grown, 'growing within the room: no new bitmap');
  f = frames(pictures, f, 150);
  assert.equal(pictures.loaded, 1);
});

test('a picture drawn as large as a background is drawn from its document, let go once not drawn', async () => {
  const pictures = await ready();
  await pictures.want('art/background', 1280, 720);
  const doc = pictures.get('art/background', 1280, 720);
  assert.ok(doc instanceof Image, 'the document itself');
  let f = 1;
  for (; f < 200; f++) { pictures.frame(f); assert.equal(pictures.get('art/background', 1280, 720), doc); }
  assert.equal(pictures.loaded, 2, 'drawn every frame: kept');
  f = frames(pictures, f, 150);
  assert.equal(pictures.loaded, 1, 'a scene left behind keeps none of it');
  assert.ok(pictures.want('art/background', 1280, 720), 'drawn again: loaded again');
});

test('a missing or broken picture is null, and the placeholder is always ready', async () => {
  const pictures = await ready();
  assert.equal(pictures.want('art/nothing', 10, 10), null);
  assert.equal(pictures.get('art/nothing', 10, 10), null);
  const wait = pictures.want('art/broken', 10, 10);
  made[made.length - 1].broken = true;
  await wait;
  assert.equal(pictures.want('art/broken', 10, 10), null, 'broken: never waited for again');
  assert.equal(pictures.get('art/broken', 10, 10), null);
  frames(pictures, 1, 400);
  assert.ok(pictures.get('art/placeholder') instanceof Image, 'never let go');
});

test('kept bitmaps go least recently drawn first past the budget, and once not drawn for long enough', () => {
  const freed = [];
  const kept = new Kept(4 * 100 * 3, (v) => freed.push(v.id), 10);
  const bitmap = (id) => () => ({ id, width: 10, height: 10 });
  kept.sweep(1);
  kept.get('a', bitmap('a')); kept.get('b', bitmap('b')); kept.get('c', bitmap('c'));
  kept.sweep(3);
  assert.equal(kept.get('a', bitmap('a2')).id, 'a', 'kept: made once');
  kept.get('d', bitmap('d'));
  assert.deepEqual(freed, ['b'], 'past the budget: the least recently drawn');
  assert.equal(kept.peek('b'), undefined);
  kept.sweep(5);
  assert.equal(kept.peek('c').id, 'c');
  kept.sweep(11);
  assert.deepEqual(freed, ['b', 'c'], 'drawn at frame 1 (peeked at 5, which does not count): gone at 11');
  kept.drop('a');
  kept.drop('nothing');
  kept.sweep(13);
  assert.deepEqual(freed, ['b', 'c', 'a', 'd'], 'dropped at once; drawn at 3: gone at 13');
  assert.equal(kept.size, 0);
  assert.equal(kept.bytes, 0);

  // Past the budget with everything drawn in this frame or the last: kept, let go once older.
  kept.get('e', bitmap('e')); kept.sweep(14);
  for (const k of ['f', 'g', 'h']) kept.get(k, bitmap(k));
  assert.equal(kept.size, 4, 'the budget is for three, but all four were drawn just now');
  kept.sweep(15);
  kept.get('f', bitmap('f'));
  kept.sweep(16);
  kept.get('i', bitmap('i'));
  assert.deepEqual(freed.slice(4), ['e', 'g'], 'drawn two frames ago or more: let go for the new one');

  // One larger than the whole budget, with nothing else kept (a tinted background on a large
  // screen): kept, not a failure.
  const alone = new Kept(100, () => {});
  assert.equal(alone.get('big', () => ({ width: 100, height: 100 })).width, 100);
  assert.equal(alone.size, 1);
});
