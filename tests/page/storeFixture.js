// An in-memory stand-in for the page's storage: the five operations, an
// optional character budget that refuses writes past it like the web view's
// quota, enumeration in insertion or reverse order, and a count of writes.
import { setStorage } from '../../page/platform/storage.js';
import { DatabaseStorage } from '../../page/platform/databaseStorage.js';

// The store's tests run on both backends: this memory storage (as localStorage
// behaves) and, after useDatabaseBackend(), the host database's in-memory copy
// with a host that commits at once. Tests of a storage quota keep the memory
// storage: the database has none (its refusals are tested on their own).
let databaseBackend = false;

export function useDatabaseBackend() {
  databaseBackend = true;
}

class CountingDatabaseStorage extends DatabaseStorage {
  constructor() {
    super({ commitStore: async () => null });
    this.writes = 0;
  }

  get map() {
    return this.values;
  }

  setItem(key, value) {
    this.writes++;
    super.setItem(key, value);
  }
}

export function memoryStorage({ capacity = Infinity, reverse = false } = {}) {
  const map = new Map();
  const used = () => [...map].reduce((n, [k, v]) => n + k.length + v.length, 0);
  const keys = () => (reverse ? [...map.keys()].reverse() : [...map.keys()]);
  return {
    map,
    writes: 0,
    getItem: (key) => (map.has(key) ? map.get(key) : null),
    setItem(key, value) {
      const text = String(value);
      const after =
        used() - (map.has(key) ? key.length + map.get(key).length : 0) + key.length + text.length;
      if (after > capacity) {
        throw Object.assign(new Error('The quota has been exceeded.'), {
          name: 'QuotaExceededError',
        });
      }
      this.writes++;
      map.set(key, text);
    },
    removeItem: (key) => map.delete(key),
    get length() {
      return map.size;
    },
    key: (i) => keys()[i] ?? null,
  };
}

/** Installs a fresh memory storage holding `entries` ({key: value}, objects stored as JSON). */
export function useStorage(entries = {}, options = {}) {
  const onDatabase = databaseBackend && options.capacity === undefined && !options.reverse;
  const storage = onDatabase ? new CountingDatabaseStorage() : memoryStorage(options);
  for (const [key, value] of Object.entries(entries)) {
    storage.map.set(key, typeof value === 'string' ? value : JSON.stringify(value));
  }
  setStorage(storage);
  return storage;
}

export const stored = (storage, key) => JSON.parse(storage.map.get(key));
