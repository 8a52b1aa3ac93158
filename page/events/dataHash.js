// The data hash the backup button compares. Each stored list is hashed once
// per text (djb2 over its JSON) and the data hash is djb2 over the JSON text
// {"events": {dateKey: listHash, ...}, "repeatingEvents": listHash,
// "customHolidays": listHash}, the day lists in ascending order of their
// storage keys so that the order storage enumerates them in does not matter.
// Hashing the list hashes instead of the lists keeps a save with thousands of
// stored events cheap: only the list that changed is hashed again.
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  REPEATING_KEY,
  dayKeyOf,
  readableListText,
  storageKeysWithPrefix,
} from './storeLists.js';

const HASH_SEED = 5381;
const listHashes = new Map(); // storage key → { text, hash }

/** djb2 (multiply by 33, xor) over UTF-16 code units, as unsigned base-36 text. */
export function hashString(text) {
  const s = String(text);
  let h = HASH_SEED;
  for (let i = 0; i < s.length; i++) h = (Math.imul(h, 33) ^ s.charCodeAt(i)) >>> 0;
  return h.toString(36);
}

/** The hash of a readable stored list, or null when it is absent or cannot be read. */
function listHash(storageKey) {
  const text = readableListText(storageKey);
  if (text === null) return null;
  const cached = listHashes.get(storageKey);
  if (cached && cached.text === text) return cached.hash;
  const hash = hashString(text);
  listHashes.set(storageKey, { text, hash });
  return hash;
}

/** The hash of all stored data (unreadable lists left out, as in a backup file). */
export function computeCurrentDataHash() {
  const events = {};
  for (const storageKey of storageKeysWithPrefix(EVENTS_PREFIX).sort()) {
    const hash = listHash(storageKey);
    if (hash !== null) events[dayKeyOf(storageKey)] = hash;
  }
  return hashString(
    JSON.stringify({
      events,
      repeatingEvents: listHash(REPEATING_KEY) ?? hashString('[]'),
      customHolidays: listHash(HOLIDAYS_KEY) ?? hashString('[]'),
    }),
  );
}
