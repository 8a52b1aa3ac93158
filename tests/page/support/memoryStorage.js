// An in-memory stand-in for the page's storage (getItem, setItem, removeItem,
// length, key), installed through the storage accessor.
import { setStorage } from '../../../page/platform/storage.js';

export function memoryStorage(entries = {}) {
  const map = new Map(Object.entries(entries));
  let keys = null; // the key order, rebuilt after a key is added or removed
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => {
      if (!map.has(k)) keys = null;
      map.set(k, String(v));
    },
    removeItem: (k) => {
      if (map.delete(k)) keys = null;
    },
    key: (i) => (keys ??= [...map.keys()])[i] ?? null,
    get length() {
      return map.size;
    },
  };
}

/** Installs a fresh storage holding `entries` (values are JSON-encoded unless text). */
export function useStorage(entries = {}) {
  const encoded = Object.fromEntries(
    Object.entries(entries).map(([k, v]) => [k, typeof v === 'string' ? v : JSON.stringify(v)]),
  );
  const storage = memoryStorage(encoded);
  setStorage(storage);
  return storage;
}
