// An in-memory stand-in for the page's storage (getItem, setItem, removeItem,
// length, key), installed through the storage accessor.
import { setStorage } from '../../../page/platform/storage.js';

export function memoryStorage(entries = {}) {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => void map.set(k, String(v)),
    removeItem: (k) => void map.delete(k),
    key: (i) => [...map.keys()][i] ?? null,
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
