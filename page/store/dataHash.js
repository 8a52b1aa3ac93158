// The data hash the backup button compares. Each stored list is hashed once
// per text (djb2 over its JSON), mixed with its storage key, and the data
// hash is the sum of those values over every readable list (two 32-bit sums
// with different mixes). A sum does not depend on the order storage lists
// its keys in, and the store says which lists each change wrote, so a save
// re-hashes only those: the cost of a save does not grow with the number of
// stored events.
import { getStorage } from '../platform/storage.js';
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  REPEATING_KEY,
  onListsWritten,
  readableListText,
  storageKeysWithPrefix,
} from './storeLists.js';

const HASH_SEED = 5381;

function djb2(text) {
  const s = String(text);
  let h = HASH_SEED;
  for (let i = 0; i < s.length; i++) h = (Math.imul(h, 33) ^ s.charCodeAt(i)) >>> 0;
  return h;
}

/** djb2 (multiply by 33, xor) over UTF-16 code units, as unsigned base-36 text. */
export function hashString(text) {
  return djb2(text).toString(36);
}

function mix(keyHash, listHash, seed) {
  let h = Math.imul(keyHash ^ seed, 0x85ebca6b) ^ listHash;
  h = Math.imul(h ^ (h >>> 16), 0xc2b2ae35);
  return (h ^ (h >>> 13)) >>> 0;
}

const EMPTY_LIST_HASH = djb2('[]');
const contributions = new Map(); // storage key → [a, b]
const written = new Set();
let sums = [0, 0];
let primedFor = null;

onListsWritten((keys) => {
  if (!keys) primedFor = null;
  else for (const key of keys) written.add(key);
});

/** Forgets every list's part: the next hash reads them all (the storage changed under the store). */
export function invalidateDataHash() {
  primedFor = null;
}

/** A list's part of the sums; an unreadable day list has none, a missing other list counts as []. */
function contributionOf(storageKey) {
  const text = readableListText(storageKey);
  if (text === null && storageKey.startsWith(EVENTS_PREFIX)) return null;
  const listHash = text === null ? EMPTY_LIST_HASH : djb2(text);
  const keyHash = djb2(storageKey);
  return [mix(keyHash, listHash, 0x9e3779b1), mix(keyHash, listHash, 0x7f4a7c15)];
}

function account(storageKey) {
  const old = contributions.get(storageKey);
  if (old) sums = [(sums[0] - old[0]) >>> 0, (sums[1] - old[1]) >>> 0];
  const part = contributionOf(storageKey);
  if (part) {
    contributions.set(storageKey, part);
    sums = [(sums[0] + part[0]) >>> 0, (sums[1] + part[1]) >>> 0];
  } else contributions.delete(storageKey);
}

/** The hash of all stored data (unreadable lists left out, as in a backup file). */
export function computeCurrentDataHash() {
  const storage = getStorage();
  if (primedFor !== storage) {
    contributions.clear();
    written.clear();
    sums = [0, 0];
    for (const key of [...storageKeysWithPrefix(EVENTS_PREFIX), REPEATING_KEY, HOLIDAYS_KEY]) {
      account(key);
    }
    primedFor = storage;
  }
  for (const key of written) account(key);
  written.clear();
  return `d${sums[0].toString(36)}.${sums[1].toString(36)}`;
}
