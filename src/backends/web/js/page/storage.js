// The data folder of the browser game: the save file and the settings store, kept in the
// origin's localStorage. Each file is one item, so a write is whole or not written at all: a
// reload or a killed tab leaves the last whole file. Storage the browser refuses (private mode,
// quota) costs one log line and the game plays on from memory, as on a read-only disk.

const PREFIX = 'pizza-chef/';

function bytesToItem(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return s;
}

function itemToBytes(item) {
  const bytes = new Uint8Array(item.length);
  for (let i = 0; i < item.length; i++) bytes[i] = item.charCodeAt(i) & 0xff;
  return bytes;
}

// log(line): where the one line about refused storage goes.
export function openDataFolder(log, backing = null) {
  const memory = new Map();
  let store = backing;
  let warned = false;
  const refuse = (what, err) => {
    if (!warned) log(`warning: the browser refused ${what} (${err && err.name || err}); ` +
                     'progress and settings are kept only until the page closes');
    warned = true;
  };
  if (!store) {
    try {
      store = window.localStorage;
      const probe = PREFIX + '.probe';
      store.setItem(probe, '1');
      store.removeItem(probe);
    } catch (err) {
      refuse('to keep the game\'s files', err);
      store = null;
    }
  }
  return {
    // The file's bytes, or null when there is none.
    read(name) {
      if (memory.has(name)) return memory.get(name).slice();
      if (!store) return null;
      try {
        const item = store.getItem(PREFIX + name);
        return item === null ? null : itemToBytes(item);
      } catch (err) { refuse(`to read ${name}`, err); return null; }
    },
    // Replaces the file whole; false when only the page's memory holds it now.
    write(name, bytes) {
      if (store) {
        try {
          store.setItem(PREFIX + name, bytesToItem(bytes));
          memory.delete(name);
          return true;
        } catch (err) { refuse(`to store ${name}`, err); }
      }
      memory.set(name, bytes.slice());
      return false;
    },
    remove(name) {
      memory.delete(name);
      if (!store) return;
      try { store.removeItem(PREFIX + name); } catch (err) { refuse(`to remove ${name}`, err); }
    },
    names() {
      const out = new Set(memory.keys());
      if (store) {
        try {
          for (let i = 0; i < store.length; i++) {
            const key = store.key(i);
            if (key && key.startsWith(PREFIX) && key !== PREFIX + '.probe') out.add(key.slice(PREFIX.length));
          }
        } catch (err) { refuse('to list the game\'s files', err); }
      }
      return [...out].sort();
    },
  };
}

// One tab plays at a time, as one copy of the desktop game holds its data folder. Resolves
// true while this tab holds the lock (until it closes), false when another tab has it. A
// browser without the Web Locks API plays on with one log line.
export async function holdDataFolder(log, name = 'pizza-chef-data') {
  if (!navigator.locks) {
    log('warning: this browser cannot tell whether the game is open in another tab; ' +
        'another tab could overwrite its progress');
    return true;
  }
  return new Promise((resolve) => {
    navigator.locks.request(name, { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      // Held for the life of the page.
      return lock ? new Promise(() => {}) : undefined;
    }).catch((err) => {
      log(`warning: could not lock the game's data (${err && err.name || err}); ` +
          'another tab could overwrite its progress');
      resolve(true);
    });
  });
}
