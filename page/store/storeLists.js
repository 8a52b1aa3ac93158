// The stored lists (day lists, the repeating list, the custom holidays) as JSON
// text in the page's storage. Reads classify each text once (kept in a small
// cache keyed by the text itself), so hashing and snapshots of thousands of
// lists reuse the stored text instead of parsing it again. Writes go through
// ListBatch: all lists of one change are written together or not at all, and
// every committed batch bumps the data generation that the start-up restore
// compares against the snapshot's.
import { getStorage, storageIsReadOnly } from '../platform/storage.js';
import { now } from '../platform/clock.js';
import { ensureEventId, hasUsableId } from './eventIds.js';
import {
  StoreWriteError,
  isQuotaError,
  readOnlyRefusal,
  reportDamagedList,
} from './storeNotices.js';

export const STORAGE_PREFIX = 'am-';
export const EVENTS_PREFIX = 'am-events-';
export const REPEATING_KEY = 'am-repeating-events';
export const HOLIDAYS_KEY = 'am-custom-holidays';
export const SNAPSHOT_KEY = 'am-embedded-backup';
/** Counts committed changes; the snapshot carries the value it was taken at. */
export const GENERATION_KEY = 'am-data-generation';
/** A damaged list that had to make room keeps its text under this prefix + its key. */
export const DAMAGED_PREFIX = 'am-damaged-';

const textCache = new Map(); // storage key → { text, status }
const writeListeners = new Set();

/** Calls fn(keys) after every committed batch with the lists it wrote (the snapshot follows the data this way). */
export function onListsWritten(fn) {
  writeListeners.add(fn);
  return () => writeListeners.delete(fn);
}

/** Storage keys beginning with prefix, in the order storage enumerates them. */
export function storageKeysWithPrefix(prefix) {
  const storage = getStorage();
  if (!storage) return [];
  const keys = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null && key.startsWith(prefix)) keys.push(key);
  }
  return keys;
}

export const dayKeyOf = (storageKey) => storageKey.slice(EVENTS_PREFIX.length);

function classify(text, repairable) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return 'damaged';
  }
  if (!Array.isArray(value)) return 'damaged';
  let status = 'ok';
  for (const record of value) {
    if (record === null || typeof record !== 'object' || Array.isArray(record)) return 'damaged';
    if (repairable && !hasUsableId(record)) status = 'repair';
  }
  return status;
}

/**
 * What a key holds: { text, status } with status "absent", "ok" (a JSON array
 * of objects), "repair" (an event list with records lacking ids) or "damaged".
 */
export function inspectStoredList(storageKey, { repairable = storageKey !== HOLIDAYS_KEY } = {}) {
  const text = getStorage()?.getItem(storageKey) ?? null;
  if (text === null) return { text, status: 'absent' };
  const cached = textCache.get(storageKey);
  if (cached && cached.text === text) return cached;
  const entry = { text, status: classify(text, repairable) };
  textCache.set(storageKey, entry);
  if (entry.status === 'damaged') reportDamagedList(storageKey);
  return entry;
}

/**
 * A fresh copy of a stored list: [] when absent or damaged (the damaged text
 * stays in place and is reported). Event lists get read repair: records
 * without a usable id get one and the repaired list is written back once.
 */
export function readStoredList(storageKey) {
  const { text, status } = inspectStoredList(storageKey);
  if (status === 'absent' || status === 'damaged') return [];
  const list = JSON.parse(text);
  if (status === 'repair') {
    const isoNow = now().toISOString();
    for (const record of list) ensureEventId(record, isoNow);
    try {
      new ListBatch().set(storageKey, list).commit();
    } catch (error) {
      // The ids hold for this read; the next read repairs again.
      console.error('Could not write repaired ids back:', storageKey, error);
    }
  }
  return list;
}

/** The stored text of a readable list (repaired first if needed), or null when absent or damaged. */
export function readableListText(storageKey) {
  let entry = inspectStoredList(storageKey);
  if (entry.status === 'repair') {
    readStoredList(storageKey);
    entry = inspectStoredList(storageKey);
  }
  return entry.status === 'ok' ? entry.text : null;
}

export function readGeneration() {
  const value = Number.parseInt(getStorage()?.getItem(GENERATION_KEY) ?? '', 10);
  return Number.isSafeInteger(value) && value > 0 ? value : 0;
}

/**
 * The lists one change writes. set(key, list) stages a list, set(key, null) a removal; commit() writes them
 * all or, when storage refuses one, puts back every key it had written and
 * throws a StoreWriteError. A damaged text about to be replaced is first kept
 * under DAMAGED_PREFIX + key, so its text is never lost.
 */
export class ListBatch {
  constructor() {
    this.staged = new Map();
  }

  /** The staged list, else a fresh read (not staged: only set() marks a list for writing). */
  get(storageKey) {
    if (this.staged.has(storageKey)) return this.staged.get(storageKey) ?? [];
    return readStoredList(storageKey);
  }

  set(storageKey, list) {
    this.staged.set(storageKey, list);
    return this;
  }

  get changed() {
    return this.staged.size > 0;
  }

  /** Writes the staged lists; generation: the value to store (default: one more). */
  commit({ generation } = {}) {
    const storage = getStorage();
    if (!storage) throw new StoreWriteError(new Error('storage is not available'));
    if (storageIsReadOnly()) throw new StoreWriteError(readOnlyRefusal());
    const writes = [];
    for (const [key, list] of this.staged) {
      const current = inspectStoredList(key);
      if (current.status === 'damaged') {
        writes.push([setAsideKey(storage, key), current.text]);
      }
      writes.push([key, list === null ? null : JSON.stringify(list)]);
    }
    writes.push([GENERATION_KEY, String(generation ?? readGeneration() + 1)]);
    try {
      writeAllOrNothing(storage, writes);
    } catch (error) {
      // The snapshot copy in storage (plain browser only) gives way to the data itself.
      if (!isQuotaError(error) || storage.getItem(SNAPSHOT_KEY) === null) {
        throw new StoreWriteError(error);
      }
      storage.removeItem(SNAPSHOT_KEY);
      try {
        writeAllOrNothing(storage, writes);
      } catch (retryError) {
        throw new StoreWriteError(retryError);
      }
    }
    for (const [key, text] of writes) {
      if (text === null) textCache.delete(key);
      else if (key !== GENERATION_KEY) textCache.set(key, { text, status: 'ok' });
    }
    const keys = [...this.staged.keys()];
    for (const fn of writeListeners) fn(keys);
  }
}

function setAsideKey(storage, key) {
  const base = DAMAGED_PREFIX + key;
  if (storage.getItem(base) === null) return base;
  return `${base}-${now().getTime()}`;
}

function writeAllOrNothing(storage, writes) {
  const previous = writes.map(([key]) => [key, storage.getItem(key)]);
  let done = 0;
  try {
    for (const [key, text] of writes) {
      if (text === null) storage.removeItem(key);
      else storage.setItem(key, text);
      done++;
    }
  } catch (error) {
    // Free the space of everything written first, then put the old texts back.
    for (let i = done - 1; i >= 0; i--) storage.removeItem(previous[i][0]);
    for (let i = 0; i < done; i++) {
      const [key, text] = previous[i];
      if (text !== null) storage.setItem(key, text);
    }
    throw error;
  }
}
