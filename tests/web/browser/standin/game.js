// A stand-in for the game behind the page: it draws a marker, keeps what the page hands it, and
// saves on request, so the page's pieces are tested without the WebAssembly build.
const MARK = 'A';

async function digest(text) {
  const hash = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

export async function startGame(host) {
  const ctx = host.canvas.getContext('2d');
  ctx.fillStyle = MARK === 'A' ? '#3a7d44' : '#7d3a6a';
  ctx.fillRect(0, 0, 1280, 720);
  ctx.fillStyle = '#fff';
  ctx.font = '64px sans-serif';
  ctx.fillText('stand-in ' + MARK, 100, 200);
  const s = {
    started: true, mark: MARK, events: [], keys: [], typed: '', gestures: 0, hidden: [],
    options: Object.fromEntries(host.options),
    read(name) {
      const b = host.folder.read(name);
      return b === null ? null : new TextDecoder().decode(b);
    },
    write(name, text) { return host.folder.write(name, new TextEncoder().encode(text)); },
    // A save as the game makes it: a record and its digest, large enough to take a while.
    async save(n) {
      const body = JSON.stringify({ n, filler: 'x'.repeat(200000 + (n % 7) * 1000) });
      return s.write('SavedGame.json', JSON.stringify({ body, digest: await digest(body) }));
    },
    async check() {
      const text = s.read('SavedGame.json');
      if (text === null) return { n: -1, whole: true };
      const { body, digest: d } = JSON.parse(text);
      return { n: JSON.parse(body).n, whole: d === await digest(body) };
    },
    saving: 0,
    // As the game saves: at most once a frame.
    async saveLoop(from) {
      for (let n = from; ; n++) { await s.save(n); s.saving = n; await new Promise((r) => setTimeout(r, 0)); }
    },
  };
  window.standin = s;
  host.log('standin: started');
  return {
    pointer(kind, x, y) { s.events.push([kind, Math.round(x), Math.round(y), s.gestures]); },
    key(name, down) { s.keys.push([name, down]); },
    typed(text) { s.typed += text; },
    backspace() { s.typed = s.typed.slice(0, -1); },
    wheel(dx, dy) { s.events.push(['wheel', dx, dy]); },
    firstGesture() { s.gestures++; },
    setHidden(hidden) { s.hidden.push(hidden); },
  };
}
