// The JavaScript host's services on their own, beside the game. The XML
// cases are the ones tests/platform/xml_document_test.cpp gives the native
// reader: both readers make the same elements of them.
// Usage: node --test tests/web/host_test.mjs  (PIZZA_WEB_DIR=build/web)
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const web = resolve(process.env.PIZZA_WEB_DIR || 'build/web');
const { readXml, xmldomParser } = await import(pathToFileURL(`${web}/host/xml.mjs`));
const { makeSha256 } = await import(pathToFileURL(`${web}/host/sha256.mjs`));
const { readString } = await import(pathToFileURL(`${web}/host/memory.mjs`));
const parse = await xmldomParser();

const el = (name, text = '', children = []) => ({ name, text, children });

test('documents read into the same elements as natively', () => {
  const cases = [
    ['<games><game><name>A &amp; B &#233;</name></game></games>', el('games', '', [el('game', '', [el('name', 'A & B é')])])],
    ['<games>\n  <game> <name>  spaced  </name> </game>\n</games>', el('games', '', [el('game', '', [el('name', '  spaced  ')])])],
    ['<games><game><name><![CDATA[<b>bold</b>]]></name></game></games>', el('games', '', [el('game', '', [el('name', '<b>bold</b>')])])],
    ['<?xml version="1.0"?>\n<!-- before --><games><x/></games><!-- after -->', el('games', '', [el('x')])],
    ['<a>first<b/>second</a>', el('a', 'first', [el('b')])],
  ];
  for (const [text, root] of cases) assert.deepEqual(readXml(parse, text), { root }, text);
});

// The native reader refuses the first, second and last; a DOM parser, as a
// browser's, refuses also text with no element and an undefined entity.
test('what is not well-formed is an error, never a tree', () => {
  for (const text of ['<games><game></games>', '', 'no markup', '<a>&nope;</a>', '<a><b></a></b>'])
    assert.ok(readXml(parse, text).error, JSON.stringify(text));
});

test('the digest is SHA-256 in lowercase hexadecimal', () => {
  const memory = new WebAssembly.Memory({ initial: 1 });
  const ctx = { memory: () => memory, exports: () => ({}) };
  const bytes = new TextEncoder().encode('abc');
  new Uint8Array(memory.buffer).set(bytes, 16);
  makeSha256(ctx).sha256_hex(16, bytes.length, 128);
  assert.equal(new TextDecoder().decode(new Uint8Array(memory.buffer, 128, 64)),
    'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
});

// Short strings take a way of their own (no decoder): both ways read what was written, and
// broken UTF-8 reads as the browser's decoder reads it.
test('strings read back from the memory as they were written', () => {
  const memory = new WebAssembly.Memory({ initial: 1 });
  const ctx = { memory: () => memory, exports: () => ({}) };
  const cases = ['', 'art/placeholder', 'a\u0000b', 'x'.repeat(128), 'y'.repeat(129), 'Pizza für Kinder', 'é'.repeat(40), 'z'.repeat(127) + 'é',
    '3 × 2 … 5 €', 'Pizza 🍕!', '🍕'.repeat(32), '\u07ff\u0800\uffff\u{10000}\u{10ffff}'];
  for (const text of cases) {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(memory.buffer).set(bytes, 40);
    assert.equal(readString(ctx, 40, bytes.length), text, JSON.stringify(text));
  }
  // A broken UTF-8 byte reads as the replacement character, as before.
  new Uint8Array(memory.buffer).set([0x61, 0xff, 0x62], 40);
  assert.equal(readString(ctx, 40, 3), 'a\ufffdb');
  const broken = [[0xc3], [0x61, 0xe2, 0x82], [0xc0, 0xaf], [0xed, 0xa0, 0x80], [0xf4, 0x90, 0x80, 0x80], [0xe2, 0x28, 0xa1], [0xf0, 0x9f, 0x8d]];
  for (const bytes of broken) {
    new Uint8Array(memory.buffer).set(bytes, 40);
    assert.equal(readString(ctx, 40, bytes.length), new TextDecoder().decode(new Uint8Array(bytes)), JSON.stringify(bytes));
  }
});
