// Event identity: a new id is the current time in milliseconds plus a random
// fraction; ids are compared by their canonical decimal text, because an id
// read back from an element attribute or a backup file may be a string.
import { now } from '../platform/clock.js';

let lastIssued = -Infinity;

/**
 * A fresh id, greater than every id issued before in this run. At today's
 * times a double keeps only about 4,096 fractions of a millisecond, so random
 * fractions alone collide within a bulk import made in one millisecond.
 */
export function newEventId() {
  let id = now().getTime() + Math.random();
  if (id <= lastIssued) id = lastIssued + Math.max(Math.abs(lastIssued) * Number.EPSILON, 1e-9);
  lastIssued = id;
  return id;
}

/** The text two ids are compared by: "1700000000000.25" for 1700000000000.25 or "1700000000000.250". */
export function idText(id) {
  if (typeof id === 'number') return String(id);
  const text = String(id ?? '').trim();
  const number = Number(text);
  return text !== '' && Number.isFinite(number) ? String(number) : text;
}

/**
 * Missing, null, the empty string and numbers JSON cannot carry (NaN, and the
 * Infinity that 1e400 parses to) are not ids (0 is).
 */
export function hasUsableId(record) {
  const id = record?.id;
  if (id === undefined || id === null || id === '') return false;
  return typeof id !== 'number' || Number.isFinite(id);
}

/** Gives a record without a usable id a fresh one, with timestamps where missing. */
export function ensureEventId(record, isoNow) {
  if (hasUsableId(record)) return false;
  record.id = newEventId();
  if (!record.createdAt) record.createdAt = isoNow;
  record.updatedAt = isoNow;
  return true;
}
