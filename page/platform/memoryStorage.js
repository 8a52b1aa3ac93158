// Storage held in memory only: what the page shows when its database could
// not be opened (a snapshot, read-only), and what a migration is prepared in.
export class MemoryStorage {
  constructor(items = []) {
    this.values = new Map(items);
    this.keyList = null;
    this.readOnly = false;
  }

  get length() {
    return this.values.size;
  }

  key(index) {
    this.keyList ??= [...this.values.keys()];
    return this.keyList[index] ?? null;
  }

  getItem(key) {
    return this.values.has(key) ? this.values.get(key) : null;
  }

  setItem(key, value) {
    if (!this.values.has(String(key))) this.keyList = null;
    this.values.set(String(key), String(value));
  }

  removeItem(key) {
    if (this.values.delete(String(key))) this.keyList = null;
  }

  /** The items as [[key, value], ...]. */
  entries() {
    return [...this.values];
  }
}

/** A copy of any storage's items, in its enumeration order. */
export function copyOfStorage(storage) {
  const items = [];
  if (!storage) return new MemoryStorage(items);
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null) items.push([key, storage.getItem(key)]);
  }
  return new MemoryStorage(items);
}
