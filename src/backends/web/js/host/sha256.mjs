// SHA-256 for the save file's digest. Synchronous, as the game writes the
// digest in the frame that saves; the browser's crypto.subtle is not, so
// both hosts use @noble/hashes.
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';

import { bytesAt } from './memory.mjs';

export function makeSha256(ctx) {
  return {
    sha256_hex(ptr, len, out) {
      const hex = bytesToHex(sha256(bytesAt(ctx, ptr, len).slice()));
      bytesAt(ctx, out, 64).set(new TextEncoder().encode(hex));
    },
  };
}
