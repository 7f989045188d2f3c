// WASI for the page: the calls the game makes (files, clocks, output, random), over files held
// in memory. The assets are read-only under /assets; the data folder /data is the browser's
// (storage.js): a file is stored when it is closed after writing or renamed into place, so the
// game's write-then-rename stays whole or unwritten. Output lines go to the console.

const E = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOSYS: 52, NOTDIR: 54, NOTEMPTY: 55, ROFS: 69 };
const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
const RIGHT_FD_WRITE = 1n << 6n;
const O = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const APPEND = 1;
// What the game's writer names its files while they are written (platform/Files.cpp): kept
// in memory only, since a rename stores the finished file.
const TEMP_MARK = '.tmp-';

export class Exit extends Error {
  constructor(code) { super(`exit ${code}`); this.code = code; }
}

function normalize(path) {
  const out = [];
  for (const part of path.split('/')) {
    if (part === '' || part === '.') continue;
    if (part === '..') out.pop(); else out.push(part);
  }
  return '/' + out.join('/');
}

export function makeWasi({ args, env, assets, folder, log }) {
  let memory = null;
  const view = () => new DataView(memory.buffer);
  const bytes = (ptr, len) => new Uint8Array(memory.buffer, ptr, len);
  const text = (ptr, len) => new TextDecoder().decode(bytes(ptr, len).slice());
  const encoder = new TextEncoder();

  // The tree: path -> { dir: true } or { data: Uint8Array, size }.
  const nodes = new Map([['/', { dir: true }], ['/assets', { dir: true }], ['/data', { dir: true }], ['/page', { dir: true }]]);
  const addParents = (path) => {
    for (let p = path.slice(0, path.lastIndexOf('/')); p; p = p.slice(0, p.lastIndexOf('/')))
      if (!nodes.has(p)) nodes.set(p, { dir: true });
  };
  for (const [path, data] of assets) { addParents(path); nodes.set(path, { data, size: data.length, readOnly: true }); }
  for (const name of folder.names()) {
    if (name.includes('..')) continue;
    const data = folder.read(name);
    if (data === null) continue;
    const path = normalize('/data/' + name);
    addParents(path);
    nodes.set(path, { data, size: data.length });
  }
  const inData = (path) => path.startsWith('/data/');
  const storedName = (path) => path.slice('/data/'.length);
  const store = (path, node) => {
    if (!inData(path) || path.includes(TEMP_MARK)) return;
    folder.write(storedName(path), node.data.subarray(0, node.size));
  };
  const forget = (path) => { if (inData(path)) folder.remove(storedName(path)); };

  const fds = new Map([
    [0, { stdio: true }], [1, { stdio: true, line: '', out: (l) => log(l) }], [2, { stdio: true, line: '', out: (l) => log(l) }],
    [3, { path: '/assets', preopen: '/assets' }], [4, { path: '/data', preopen: '/data' }],
    [5, { path: '/page', preopen: '/page' }],
  ]);
  let nextFd = 6;
  const resolve = (dirfd, ptr, len) => {
    const dir = fds.get(dirfd);
    if (!dir || dir.stdio) return null;
    const rel = text(ptr, len);
    return normalize(rel.startsWith('/') ? rel : dir.path + '/' + rel);
  };
  const grow = (node, need) => {
    if (need <= node.data.length) return;
    const bigger = new Uint8Array(Math.max(need, node.data.length * 2, 256));
    bigger.set(node.data.subarray(0, node.size));
    node.data = bigger;
  };
  const filestat = (out, node) => {
    const v = view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(out + i, 0n, true);
    v.setUint8(out + 16, node.dir ? FILETYPE.DIR : FILETYPE.FILE);
    v.setBigUint64(out + 24, 1n, true);
    v.setBigUint64(out + 32, BigInt(node.dir ? 0 : node.size), true);
    const now = BigInt(Date.now()) * 1000000n;
    for (const at of [40, 48, 56]) v.setBigUint64(out + at, now, true);
  };
  const iovecs = (iovs, count) => {
    const v = view(), list = [];
    for (let i = 0; i < count; i++) list.push([v.getUint32(iovs + i * 8, true), v.getUint32(iovs + i * 8 + 4, true)]);
    return list;
  };
  const argBytes = args.map((a) => encoder.encode(a + '\0'));
  const envBytes = Object.entries(env).map(([k, v]) => encoder.encode(`${k}=${v}\0`));
  const sizes = (list, countPtr, sizePtr) => {
    view().setUint32(countPtr, list.length, true);
    view().setUint32(sizePtr, list.reduce((n, b) => n + b.length, 0), true);
    return E.SUCCESS;
  };
  const fill = (list, ptrs, buf) => {
    for (const b of list) { view().setUint32(ptrs, buf, true); bytes(buf, b.length).set(b); ptrs += 4; buf += b.length; }
    return E.SUCCESS;
  };

  const imports = {
    args_sizes_get: (c, s) => sizes(argBytes, c, s),
    args_get: (p, b) => fill(argBytes, p, b),
    environ_sizes_get: (c, s) => sizes(envBytes, c, s),
    environ_get: (p, b) => fill(envBytes, p, b),
    clock_time_get(id, precision, out) {
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(out, ns, true);
      return E.SUCCESS;
    },
    random_get(buf, len) {
      for (let at = 0; at < len; at += 65536) crypto.getRandomValues(bytes(buf + at, Math.min(65536, len - at)));
      return E.SUCCESS;
    },
    proc_exit(code) { throw new Exit(code); },
    fd_prestat_get(fd, out) {
      const f = fds.get(fd);
      if (!f || !f.preopen) return E.BADF;
      view().setUint8(out, 0);
      view().setUint32(out + 4, encoder.encode(f.preopen).length, true);
      return E.SUCCESS;
    },
    fd_prestat_dir_name(fd, ptr, len) {
      const f = fds.get(fd);
      if (!f || !f.preopen) return E.BADF;
      bytes(ptr, len).set(encoder.encode(f.preopen).subarray(0, len));
      return E.SUCCESS;
    },
    fd_fdstat_get(fd, out) {
      const f = fds.get(fd);
      if (!f) return E.BADF;
      const node = f.stdio ? null : nodes.get(f.path);
      view().setUint8(out, f.stdio ? FILETYPE.CHAR : node && node.dir ? FILETYPE.DIR : FILETYPE.FILE);
      view().setUint16(out + 2, f.append ? APPEND : 0, true);
      view().setBigUint64(out + 8, 0xffffffffffffffffn, true);
      view().setBigUint64(out + 16, 0xffffffffffffffffn, true);
      return E.SUCCESS;
    },
    fd_filestat_get(fd, out) {
      const f = fds.get(fd);
      if (!f) return E.BADF;
      if (f.stdio) { filestat(out, { size: 0 }); view().setUint8(out + 16, FILETYPE.CHAR); return E.SUCCESS; }
      const node = nodes.get(f.path);
      if (!node) return E.NOENT;
      filestat(out, node);
      return E.SUCCESS;
    },
    fd_close(fd) {
      const f = fds.get(fd);
      if (!f || f.preopen) return E.BADF;
      fds.delete(fd);
      if (f.written) { const node = nodes.get(f.path); if (node && !node.dir) store(f.path, node); }
      return E.SUCCESS;
    },
    fd_sync: () => E.SUCCESS,
    fd_seek(fd, offset, whence, out) {
      const f = fds.get(fd);
      if (!f || f.stdio) return E.BADF;
      const node = nodes.get(f.path);
      if (!node || node.dir) return E.ISDIR;
      const base = whence === 0 ? 0 : whence === 1 ? f.pos : node.size;
      const pos = base + Number(offset);
      if (pos < 0) return E.INVAL;
      f.pos = pos;
      view().setBigUint64(out, BigInt(pos), true);
      return E.SUCCESS;
    },
    fd_read(fd, iovs, count, out) {
      const f = fds.get(fd);
      if (!f) return E.BADF;
      if (f.stdio) { view().setUint32(out, 0, true); return E.SUCCESS; }
      const node = nodes.get(f.path);
      if (!node || node.dir) return E.ISDIR;
      let n = 0;
      for (const [buf, len] of iovecs(iovs, count)) {
        const take = Math.max(0, Math.min(len, node.size - f.pos));
        bytes(buf, take).set(node.data.subarray(f.pos, f.pos + take));
        f.pos += take; n += take;
        if (take < len) break;
      }
      view().setUint32(out, n, true);
      return E.SUCCESS;
    },
    fd_write(fd, iovs, count, out) {
      const f = fds.get(fd);
      if (!f) return E.BADF;
      let n = 0;
      if (f.stdio) {
        for (const [buf, len] of iovecs(iovs, count)) { f.line += text(buf, len); n += len; }
        let at;
        while ((at = f.line.indexOf('\n')) >= 0) { f.out(f.line.slice(0, at)); f.line = f.line.slice(at + 1); }
      } else {
        const node = nodes.get(f.path);
        if (!node || node.dir) return E.ISDIR;
        if (node.readOnly) return E.ROFS;
        for (const [buf, len] of iovecs(iovs, count)) {
          if (f.append) f.pos = node.size;
          grow(node, f.pos + len);
          node.data.set(bytes(buf, len), f.pos);
          f.pos += len; n += len;
          node.size = Math.max(node.size, f.pos);
        }
        f.written = true;
      }
      view().setUint32(out, n, true);
      return E.SUCCESS;
    },
    fd_readdir(fd, buf, bufLen, cookie, out) {
      const f = fds.get(fd);
      if (!f || f.stdio) return E.BADF;
      const prefix = f.path === '/' ? '/' : f.path + '/';
      const names = ['.', '..', ...[...nodes.keys()].filter((p) => p.startsWith(prefix) && p.length > prefix.length &&
                                                           !p.slice(prefix.length).includes('/')).map((p) => p.slice(prefix.length)).sort()];
      let used = 0;
      for (let i = Number(cookie); i < names.length; i++) {
        const name = encoder.encode(names[i]);
        const node = names[i] === '.' || names[i] === '..' ? { dir: true } : nodes.get(prefix + names[i]);
        const entry = new Uint8Array(24 + name.length);
        const dv = new DataView(entry.buffer);
        dv.setBigUint64(0, BigInt(i + 1), true);
        dv.setBigUint64(8, BigInt(i + 1), true);
        dv.setUint32(16, name.length, true);
        dv.setUint8(20, node.dir ? FILETYPE.DIR : FILETYPE.FILE);
        entry.set(name, 24);
        const room = Math.min(entry.length, bufLen - used);
        bytes(buf + used, room).set(entry.subarray(0, room));
        used += room;
        if (used >= bufLen) break;
      }
      view().setUint32(out, used, true);
      return E.SUCCESS;
    },
    path_open(dirfd, dirflags, ptr, len, oflags, rightsBase, rightsInheriting, fdflags, out) {
      const path = resolve(dirfd, ptr, len);
      if (path === null) return E.BADF;
      let node = nodes.get(path);
      const write = (BigInt(rightsBase) & RIGHT_FD_WRITE) !== 0n;
      if (node && (oflags & O.CREAT) && (oflags & O.EXCL)) return E.EXIST;
      if (!node) {
        if (!(oflags & O.CREAT)) return E.NOENT;
        if (!inData(path)) return E.ROFS;
        const parent = nodes.get(path.slice(0, path.lastIndexOf('/')) || '/');
        if (!parent) return E.NOENT;
        if (!parent.dir) return E.NOTDIR;
        node = { data: new Uint8Array(0), size: 0 };
        nodes.set(path, node);
      }
      if ((oflags & O.DIRECTORY) && !node.dir) return E.NOTDIR;
      if (node.dir && write) return E.ISDIR;
      if (write && node.readOnly) return E.ROFS;
      if ((oflags & O.TRUNC) && !node.dir) { node.size = 0; }
      const fd = nextFd++;
      fds.set(fd, { path, pos: 0, append: !!(fdflags & APPEND), written: !!(oflags & O.TRUNC) && write });
      view().setUint32(out, fd, true);
      return E.SUCCESS;
    },
    path_filestat_get(dirfd, flags, ptr, len, out) {
      const path = resolve(dirfd, ptr, len);
      if (path === null) return E.BADF;
      const node = nodes.get(path);
      if (!node) return E.NOENT;
      filestat(out, node);
      return E.SUCCESS;
    },
    path_create_directory(dirfd, ptr, len) {
      const path = resolve(dirfd, ptr, len);
      if (path === null) return E.BADF;
      if (nodes.has(path)) return E.EXIST;
      if (!inData(path)) return E.ROFS;
      nodes.set(path, { dir: true });
      return E.SUCCESS;
    },
    path_remove_directory(dirfd, ptr, len) {
      const path = resolve(dirfd, ptr, len);
      const node = path && nodes.get(path);
      if (!node) return E.NOENT;
      if (!node.dir) return E.NOTDIR;
      if ([...nodes.keys()].some((p) => p.startsWith(path + '/'))) return E.NOTEMPTY;
      nodes.delete(path);
      return E.SUCCESS;
    },
    path_unlink_file(dirfd, ptr, len) {
      const path = resolve(dirfd, ptr, len);
      const node = path && nodes.get(path);
      if (!node) return E.NOENT;
      if (node.dir) return E.ISDIR;
      if (node.readOnly) return E.ROFS;
      nodes.delete(path);
      forget(path);
      return E.SUCCESS;
    },
    path_rename(fromFd, fromPtr, fromLen, toFd, toPtr, toLen) {
      const from = resolve(fromFd, fromPtr, fromLen), to = resolve(toFd, toPtr, toLen);
      if (from === null || to === null) return E.BADF;
      const node = nodes.get(from);
      if (!node) return E.NOENT;
      if (!inData(from) || !inData(to)) return E.ROFS;
      if (node.dir) return E.NOSYS;
      nodes.delete(from);
      nodes.set(to, node);
      // The finished file in one write; what it replaced goes with it.
      store(to, node);
      forget(from);
      return E.SUCCESS;
    },
  };
  return {
    imports,
    bind(instance) { memory = instance.exports.memory; },
    flush() { for (const fd of [1, 2]) { const f = fds.get(fd); if (f.line) { f.out(f.line); f.line = ''; } } },
  };
}
