// Overrides: one-off records with seriesId and occurrenceDate, each replacing
// one occurrence of its series. The index of the occurrence days they replace
// (series id text → day keys) is built from the day lists that mention
// seriesId at all, once per committed change of the store.
import { getStorage } from '../../platform/storage.js';
import { idText } from '../../store/eventIds.js';
import {
  EVENTS_PREFIX,
  readGeneration,
  readStoredList,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';

const MAY_HOLD_OVERRIDE = /"seriesId"\s*:/;

/** True for a record that replaces one occurrence of a series. */
export const isOverride = (record) =>
  record?.seriesId != null &&
  record.seriesId !== '' &&
  typeof record.occurrenceDate === 'string' &&
  record.occurrenceDate !== '';

// Per storage: the generation the index was built at, and the index.
const indexes = new WeakMap();

/** Every override as {record, dateKey} (the day list it is filed under). */
export function storedOverrides() {
  const storage = getStorage();
  const found = [];
  for (const name of storageKeysWithPrefix(EVENTS_PREFIX)) {
    if (!MAY_HOLD_OVERRIDE.test(storage.getItem(name) ?? '')) continue;
    const dateKey = name.slice(EVENTS_PREFIX.length);
    for (const record of readStoredList(name)) {
      if (isOverride(record)) found.push({ record, dateKey });
    }
  }
  return found;
}

/**
 * Map of series id text → occurrence day keys its overrides replace; the same
 * map until a change is committed (or the storage itself is replaced).
 */
export function replacedOccurrences() {
  const storage = getStorage();
  const generation = readGeneration();
  const cached = storage && indexes.get(storage);
  if (cached && cached.generation === generation) return cached.index;
  const index = new Map();
  for (const { record } of storedOverrides()) {
    const key = idText(record.seriesId);
    if (!index.has(key)) index.set(key, []);
    index.get(key).push(record.occurrenceDate);
  }
  if (storage) indexes.set(storage, { generation, index });
  return index;
}
