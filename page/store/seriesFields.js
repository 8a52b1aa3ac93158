// The series fields of a record read from a file (end, weekdays, monthly
// position, skipped days, override link, time zone): each one that cannot be
// used is taken out of its record with a note a user can read, and the rest
// of the record is kept. Records without them are left exactly as they are.
import { isValidDateKey } from './dateKeys.js';

const isGregorianKey = (key) => isValidDateKey(key) && !key.startsWith('AM-');
const isAmKey = (key) => isValidDateKey(key) && key.startsWith('AM-');
/** A day key of the calendar the record repeats in (Gregorian unless it is an AM series). */
const dayKeyTest = (record) => (record.repeatType === 'am' ? isAmKey : isGregorianKey);

const zoneChecks = new Map();

/** True for a zone name the platform knows ("Europe/Berlin"), remembered per name. */
export function isKnownTimeZone(name) {
  if (typeof name !== 'string' || !name.trim()) return false;
  if (!zoneChecks.has(name)) {
    let known = true;
    try {
      new Intl.DateTimeFormat('en-US', { timeZone: name });
    } catch {
      known = false;
    }
    zoneChecks.set(name, known);
  }
  return zoneChecks.get(name);
}

const isWeekdayList = (v) =>
  Array.isArray(v) &&
  v.length > 0 &&
  v.every((d) => Number.isInteger(d) && d >= 0 && d <= 6) &&
  new Set(v).size === v.length;

/** Field → [test(value, record), what the record loses without it]. */
const FIELD_RULES = {
  repeatUntil: [(v, r) => typeof v === 'string' && dayKeyTest(r)(v), 'its end date'],
  repeatCount: [(v) => Number.isSafeInteger(v) && v >= 1, 'its number of repeats'],
  repeatWeekdays: [isWeekdayList, 'its weekdays'],
  repeatMonthlyPosition: [
    (v, r) => r.repeatType !== 'am' && (v === -1 || (Number.isInteger(v) && v >= 1 && v <= 5)),
    'its "Nth weekday of the month" rule',
  ],
  seriesId: [
    (v) =>
      (typeof v === 'number' && Number.isFinite(v)) || (typeof v === 'string' && v.trim() !== ''),
    'its link to its series',
  ],
  occurrenceDate: [
    (v) => typeof v === 'string' && isValidDateKey(v),
    'the day of its series it replaces',
  ],
  timeZone: [isKnownTimeZone, 'its time zone (it keeps local time)'],
};

const nameOf = (record) =>
  typeof record.title === 'string' && record.title.trim()
    ? `“${record.title.trim().slice(0, 60)}”`
    : 'An event without a title';

/**
 * Takes the unusable series fields out of one record (exceptDates keeps its
 * readable days). Returns the notes, one sentence per field taken out.
 */
export function dropUnusableSeriesFields(record) {
  const notes = [];
  const drop = (field, loses) => {
    delete record[field];
    notes.push(`${nameOf(record)} could not keep ${loses}: it was not readable and was left out.`);
  };
  for (const [field, [usable, loses]] of Object.entries(FIELD_RULES)) {
    if (record[field] === undefined || record[field] === null) continue;
    if (!usable(record[field], record)) drop(field, loses);
  }
  if (Array.isArray(record.repeatWeekdays)) record.repeatWeekdays.sort((a, b) => a - b);
  const skipped = record.exceptDates;
  if (skipped !== undefined && skipped !== null) {
    if (!Array.isArray(skipped)) drop('exceptDates', 'its skipped days');
    else {
      const readable = skipped.filter((key) => typeof key === 'string' && dayKeyTest(record)(key));
      if (readable.length < skipped.length) {
        const lost = skipped.length - readable.length;
        notes.push(
          `${nameOf(record)} could not keep ${lost} of its skipped days: ${lost === 1 ? 'it was' : 'they were'} not readable, so the series shows on ${lost === 1 ? 'that day' : 'those days'}.`,
        );
        record.exceptDates = readable;
      }
    }
  }
  return notes;
}

/** The same for every event record of a checked backup document; returns all notes. */
export function dropUnusableSeriesFieldsOfDocument(doc) {
  const notes = [];
  for (const list of Object.values(doc.events ?? {})) {
    for (const record of list) notes.push(...dropUnusableSeriesFields(record));
  }
  for (const record of doc.repeatingEvents ?? []) notes.push(...dropUnusableSeriesFields(record));
  return notes;
}
