// The data hash the backup button compares: a djb2-style hash over the JSON
// text {"events": {dateKey: list, ...}, "repeatingEvents": [...],
// "customHolidays": [...]}, with the day lists in ascending order of their
// storage keys so that the order storage enumerates them in does not matter.
// The stored texts are the compact JSON the store writes, so they are hashed
// as they are instead of being parsed and written out again.
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  REPEATING_KEY,
  dayKeyOf,
  readableListText,
  storageKeysWithPrefix,
} from './storeLists.js';

const HASH_SEED = 5381;

function hashInto(h, text) {
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 33) ^ text.charCodeAt(i)) >>> 0;
  return h;
}

/** djb2 (multiply by 33, xor) over UTF-16 code units, as unsigned base-36 text. */
export function hashString(text) {
  return hashInto(HASH_SEED, String(text)).toString(36);
}

/** The hash of all stored data (unreadable lists left out, as in a backup file). */
export function computeCurrentDataHash() {
  let h = hashInto(HASH_SEED, '{"events":{');
  let first = true;
  for (const storageKey of storageKeysWithPrefix(EVENTS_PREFIX).sort()) {
    const text = readableListText(storageKey);
    if (text === null) continue;
    h = hashInto(h, `${first ? '' : ','}${JSON.stringify(dayKeyOf(storageKey))}:`);
    h = hashInto(h, text);
    first = false;
  }
  h = hashInto(h, '},"repeatingEvents":');
  h = hashInto(h, readableListText(REPEATING_KEY) ?? '[]');
  h = hashInto(h, ',"customHolidays":');
  h = hashInto(h, readableListText(HOLIDAYS_KEY) ?? '[]');
  return hashInto(h, '}').toString(36);
}
