// Opening an address the game asked for (after the grown-up gate): a page
// opens it in a new tab; a headless host only says so.
import { readString } from './memory.mjs';

export function makeLinks(ctx, open = null) {
  return {
    open_url(ptr, len) {
      const url = readString(ctx, ptr, len);
      if (!/^https?:\/\//i.test(url)) return 0;
      return open ? (open(url) ? 1 : 0) : 0;
    },
  };
}
