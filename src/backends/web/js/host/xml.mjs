// XML documents through a DOM parser (the browser's DOMParser, or
// @xmldom/xmldom's under Node), handed to the game as JSON:
// {"root": ELEMENT} or {"error": "..."}, ELEMENT being
// {"name", "text", "children"}. An element's text is its first run of text or
// CDATA, runs of blanks between elements being no text (as the native reader
// keeps them).
import { passBytes, readString, writeU32 } from './memory.mjs';

const ELEMENT = 1, TEXT = 3, CDATA = 4;

function toJson(element) {
  let text = null;
  const children = [];
  for (let n = element.firstChild; n; n = n.nextSibling) {
    if (n.nodeType === ELEMENT) children.push(toJson(n));
    else if (text === null && (n.nodeType === CDATA || (n.nodeType === TEXT && /[^ \t\r\n]/.test(n.data))))
      text = n.data;
  }
  return { name: element.nodeName, text: text ?? '', children };
}

// `parse(text)` gives a Document or throws with the reason.
export function readXml(parse, text) {
  let doc;
  try {
    doc = parse(text);
  } catch (e) {
    return { error: String(e && e.message ? e.message : e).split('\n')[0] };
  }
  const fault = doc.getElementsByTagName('parsererror');  // how a browser reports one
  if (fault.length > 0) return { error: (fault[0].textContent || 'not well-formed').split('\n')[0] };
  if (!doc.documentElement) return { error: 'no document element found' };
  doc.normalize();
  return { root: toJson(doc.documentElement) };
}

export function makeXml(ctx, parse) {
  return {
    xml_to_json(ptr, len, outLen) {
      const [p, n] = passBytes(ctx, JSON.stringify(readXml(parse, readString(ctx, ptr, len))));
      writeU32(ctx, outLen, n);
      return p;
    },
  };
}

// A parser over @xmldom/xmldom that stops at the first error, as a browser's does.
export async function xmldomParser() {
  const { DOMParser } = await import('@xmldom/xmldom');
  return (text) =>
    new DOMParser({
      onError(level, message) {
        if (level !== 'warning') throw new Error(message);
      },
    }).parseFromString(text, 'text/xml');
}
