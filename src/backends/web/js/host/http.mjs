// HTTP for the game: a GET goes out and its answer comes back through the
// export pizza_http_done(id, status, body, bodyLen, error, errorLen), which
// hands it to the game's next frame.
import { passBytes, readString } from './memory.mjs';

function answer(ctx, id, status, body, error) {
  const [b, bl] = passBytes(ctx, body);
  const [e, el] = passBytes(ctx, error);
  ctx.exports().pizza_http_done(id, status, b, bl, e, el);
}

// With `fetchFn` (a page, or a host with an event loop), a real request with
// the game's limits; without it every request fails at once: a headless run
// under Node blocks in the game loop, so no answer could ever come in.
export function makeHttp(ctx, fetchFn = null) {
  return {
    http_get(id, urlPtr, urlLen, connectMs, totalMs, maxBytes) {
      const url = readString(ctx, urlPtr, urlLen);
      if (!fetchFn) {
        answer(ctx, id, 0, '', 'no network in the headless web host');
        return;
      }
      if (!/^https?:\/\//i.test(url)) {
        answer(ctx, id, 0, '', 'only http and https addresses are fetched');
        return;
      }
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), totalMs > 0 ? totalMs : 30000);
      (async () => {
        try {
          const response = await fetchFn(url, { signal: controller.signal, redirect: 'follow' });
          const reader = response.body.getReader();
          const parts = [];
          let size = 0;
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            if (size > maxBytes) {
              controller.abort();
              answer(ctx, id, 0, '', `the answer is larger than the cap of ${maxBytes} bytes`);
              return;
            }
            parts.push(value);
          }
          const body = new Uint8Array(size);
          let at = 0;
          for (const p of parts) { body.set(p, at); at += p.length; }
          answer(ctx, id, response.status, body, '');
        } catch (e) {
          answer(ctx, id, 0, '', controller.signal.aborted ? 'timed out' : String(e && e.message ? e.message : e));
        } finally {
          clearTimeout(timer);
        }
      })();
    },
  };
}
