// The backup document {timestamp, events, repeatingEvents, customHolidays}:
// built from the stored texts, and merged back in. A document is checked
// whole (member types, record shapes, day keys) before anything is written,
// and the merge is written as one batch, so an import applies whole or not at
// all.
import { now } from '../platform/clock.js';
import { isValidDateKey } from './dateKeys.js';
import { ensureEventId } from './eventIds.js';
import { stageEventMerge } from './importMerge.js';
import { dropUnusableSeriesFieldsOfDocument } from './seriesFields.js';
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  ListBatch,
  REPEATING_KEY,
  dayKeyOf,
  readableListText,
  storageKeysWithPrefix,
} from './storeLists.js';
import { StoreWriteError } from './storeNotices.js';

/** Longest document text accepted (storage holds about five million characters). */
export const MAX_DOCUMENT_CHARS = 50_000_000;

/**
 * The document as compact JSON text. Day lists come in the order storage
 * enumerates them; lists that cannot be read are left out. extra: members
 * appended after the four (the snapshot's generation).
 */
export function buildBackupDocumentText(extra = {}) {
  const parts = [`{"timestamp":${JSON.stringify(now().toISOString())},"events":{`];
  let first = true;
  for (const storageKey of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const text = readableListText(storageKey);
    if (text === null) continue;
    parts.push(`${first ? '' : ','}${JSON.stringify(dayKeyOf(storageKey))}:${text}`);
    first = false;
  }
  parts.push(`},"repeatingEvents":${readableListText(REPEATING_KEY) ?? '[]'}`);
  parts.push(`,"customHolidays":${readableListText(HOLIDAYS_KEY) ?? '[]'}`);
  for (const [name, value] of Object.entries(extra)) {
    parts.push(`,${JSON.stringify(name)}:${JSON.stringify(value)}`);
  }
  parts.push('}');
  return parts.join('');
}

// ---- Checking a document ----
const isPlainObject = (value) =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

const TYPES = {
  text: (v) => typeof v === 'string',
  number: (v) =>
    typeof v === 'number' ||
    (typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v))),
  boolean: (v) => typeof v === 'boolean',
  id: (v) => typeof v === 'number' || typeof v === 'string',
  links: (v) => Array.isArray(v) && v.every((link) => isPlainObject(link) && TYPES.id(link.id)),
};

// Members of an event record and their types; null or absent is always allowed.
const EVENT_FIELDS = {
  title: 'text',
  time: 'text',
  eventDate: 'text',
  details: 'text',
  reminder: 'text',
  hideUntilReminder: 'boolean',
  calendarScope: 'text',
  trackTime: 'boolean',
  showCountdown: 'boolean',
  countdownDays: 'number',
  countdownStartAtZero: 'boolean',
  showCountdownBefore: 'boolean',
  countdownBeforeDays: 'number',
  countdownBeforeStartAtZero: 'boolean',
  createdWithCalendarType: 'text',
  amMonth: 'text',
  amDay: 'number',
  amYear: 'number',
  gregorianDate: 'text',
  originalDate: 'text',
  linkedEvents: 'links',
  linkedEventsStartAtOne: 'boolean',
  endEventDate: 'text',
  endTime: 'text',
  endAMMonth: 'text',
  endAMDay: 'number',
  endAMYear: 'number',
  anchorDate: 'text',
  isRepeating: 'boolean',
  repeatType: 'text',
  repeatFrequency: 'text',
  customIntervalValue: 'number',
  customIntervalUnit: 'text',
  id: 'id',
  createdAt: 'text',
  updatedAt: 'text',
};

const HOLIDAY_FIELDS = {
  id: 'id',
  name: 'text',
  calendarType: 'text',
  description: 'text',
  color: 'text',
  country: 'text',
  visibility: 'text',
  month: 'text',
  createdAt: 'text',
  updatedAt: 'text',
};

function recordProblem(record, fields, where) {
  if (!isPlainObject(record)) return `${where} is not a record`;
  for (const [name, type] of Object.entries(fields)) {
    const value = record[name];
    if (value !== undefined && value !== null && !TYPES[type](value)) {
      return `${where}.${name} has the wrong type`;
    }
  }
  return null;
}

function listProblem(list, fields, where) {
  if (!Array.isArray(list)) return `${where} is not a list`;
  for (let i = 0; i < list.length; i++) {
    const problem = recordProblem(list[i], fields, `${where}[${i}]`);
    if (problem) return problem;
  }
  return null;
}

/** The first thing wrong with a parsed document, or null when it can be merged. */
export function documentProblem(doc) {
  if (!isPlainObject(doc)) return 'the file does not hold a backup object';
  const members = ['events', 'repeatingEvents', 'customHolidays'].filter((m) => m in doc);
  if (members.length === 0) return 'the file holds no events, repeating events or holidays';
  if ('events' in doc) {
    if (!isPlainObject(doc.events)) return 'events is not an object of day lists';
    for (const [dateKey, list] of Object.entries(doc.events)) {
      if (!isValidDateKey(dateKey))
        return `events has a member that is not a day: ${JSON.stringify(dateKey.slice(0, 40))}`;
      const problem = listProblem(list, EVENT_FIELDS, `events[${JSON.stringify(dateKey)}]`);
      if (problem) return problem;
      if (list.some((record) => typeof record.title !== 'string')) {
        return `events[${JSON.stringify(dateKey)}] has an event without a title`;
      }
    }
  }
  if ('repeatingEvents' in doc) {
    const problem = listProblem(doc.repeatingEvents, EVENT_FIELDS, 'repeatingEvents');
    if (problem) return problem;
  }
  if ('customHolidays' in doc) {
    const problem = listProblem(doc.customHolidays, HOLIDAY_FIELDS, 'customHolidays');
    if (problem) return problem;
  }
  return null;
}

/**
 * Parses and checks a document text: { ok: true, doc, notes } or { ok: false,
 * error }. notes: the series fields taken out of their records, as sentences.
 */
export function parseBackupDocument(text) {
  if (typeof text !== 'string' || text.trim() === '')
    return { ok: false, error: 'the file is empty' };
  if (text.length > MAX_DOCUMENT_CHARS)
    return { ok: false, error: 'the file is too large to be a backup' };
  let doc;
  try {
    doc = JSON.parse(text);
  } catch (error) {
    // The parser's own text means nothing to a user; it stays in the console.
    console.error('Backup document is not JSON:', error.message);
    return { ok: false, error: 'the file is not complete JSON: it is cut short or damaged' };
  }
  const problem = documentProblem(doc);
  if (problem) return { ok: false, error: problem };
  return { ok: true, doc, notes: dropUnusableSeriesFieldsOfDocument(doc) };
}

// ---- Merging ----
const holidayTime = (holiday) => Date.parse(holiday.updatedAt ?? holiday.createdAt ?? '') || 0;

/**
 * Custom holidays: an empty store takes the incoming list; otherwise a newer
 * version of a stored holiday replaces it, and only with force (a file the
 * user chose) are holidays the store lacks added (at start-up their absence
 * means the user deleted them).
 */
function mergeHolidays(stored, incoming, forceAdd) {
  if (stored.length === 0) return [...incoming];
  const list = [...stored];
  for (const holiday of incoming) {
    const index = list.findIndex((existing) => existing.id === holiday.id);
    if (index < 0) {
      if (forceAdd) list.push(holiday);
    } else if (holidayTime(holiday) > holidayTime(list[index])) {
      list[index] = holiday;
    }
  }
  return list;
}

/**
 * Stages the merge of a checked document: incoming events replace stored ones
 * of the same id (see importMerge.js). Returns the counts of stageEventMerge.
 */
/**
 * Stages, in batch, the document's lists in place of every stored one
 * (deletions included); the custom holidays only when the document has them.
 * Records without a usable id get one.
 */
export function stageDocumentReplacement(batch, doc, isoTime = now().toISOString()) {
  const withIds = (list) => {
    for (const record of list) ensureEventId(record, isoTime);
    return list;
  };
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) batch.set(key, null);
  for (const [dateKey, list] of Object.entries(doc.events ?? {})) {
    batch.set(EVENTS_PREFIX + dateKey, withIds(list));
  }
  batch.set(REPEATING_KEY, withIds(doc.repeatingEvents ?? []));
  if (doc.customHolidays) batch.set(HOLIDAYS_KEY, doc.customHolidays);
  return batch;
}

export function stageDocumentMerge(batch, doc, forceAddHolidays) {
  const merged = stageEventMerge(batch, doc, now().toISOString());
  if (doc.customHolidays) {
    batch.set(
      HOLIDAYS_KEY,
      mergeHolidays(batch.get(HOLIDAYS_KEY), doc.customHolidays, forceAddHolidays),
    );
  }
  return merged;
}

/**
 * Merges a document text into storage as one write. Returns { ok: true, merged,
 * notes } (the counts of stageEventMerge, the series fields left out) or
 * { ok: false, error, storageFull }; on failure storage is as it was.
 */
export function importBackupText(text, forceAddHolidays = false) {
  const parsed = parseBackupDocument(text);
  if (!parsed.ok) return parsed;
  try {
    const batch = new ListBatch();
    const merged = stageDocumentMerge(batch, parsed.doc, forceAddHolidays);
    if (batch.changed) batch.commit();
    return { ok: true, merged, notes: parsed.notes };
  } catch (error) {
    if (error instanceof StoreWriteError)
      return { ok: false, error: error.message, storageFull: error.storageFull };
    throw error;
  }
}
