// The two lookups the year cards call per day: AM entries by feast key and the
// Gregorian entries of a date. Both take the list of holiday records as an
// argument and keep what they built until the list changes or
// invalidateHolidaysCache drops it.
import {
  FULL_MONTH_NAMES,
  daysInGregorianMonth,
  jdnToProlepticGregorian,
} from '../engine/index.js';
import { pageState } from '../views/pageState.js';
import { BASE_HOLIDAYS, MINOR_HOLIDAYS } from './feasts.js';
import {
  describeRule,
  isGregorianRuleKind,
  isWeekendJdn,
  jdnOf,
  nextFreeWeekdayJdn,
  ruleJdns,
  ruleNote,
  weekdayOfJdn,
} from './rules.js';

let amCache = { records: null, map: null };
let yearCache = { records: null, year: null, map: null };

/** Drops both caches; whoever changes the holiday list, and every render, calls it. */
export function invalidateHolidaysCache() {
  amCache = { records: null, map: null };
  yearCache = { records: null, year: null, map: null };
}

const isRecord = (r) => r !== null && typeof r === 'object';

function customEntry(record) {
  return {
    name: record.name,
    color: record.color,
    isCustom: true,
    visibility: record.visibility || 'both',
    country: record.country || '',
  };
}

function buildAmMap(records) {
  const map = {};
  for (const [key, names] of Object.entries(BASE_HOLIDAYS)) map[key] = [...names];
  for (const [key, names] of Object.entries(MINOR_HOLIDAYS)) {
    map[key] = [...(map[key] ?? []), ...names.map((name) => ({ name, isMinor: true }))];
  }
  for (const record of records) {
    if (!isRecord(record) || record.calendarType !== 'am') continue;
    const key = `${record.month},${record.day}`;
    (map[key] ??= []).push(customEntry(record));
  }
  return map;
}

/** Feast key -> entries: built-in names, then minor days, then custom AM holidays in list order. */
export function getHolidays(records = []) {
  if (amCache.records !== records || !amCache.map) {
    amCache = { records, map: buildAmMap(records) };
  }
  return amCache.map;
}

/** {moved} of a fixed-date record's occurrence at `jdn`; nothing for the other kinds. */
function fixedDateShift(record, ruleYear, jdn) {
  if (record.calendarType !== 'gregorian') return {};
  const month = Number(record.gregMonth);
  const day = Number(record.gregDay);
  const rolledOver = day > daysInGregorianMonth(ruleYear, month);
  return { moved: rolledOver || jdn !== jdnOf(ruleYear, month, day) };
}

const startYearOf = (record) => Number(record.startYear) || 1;
const groupOf = (record) => record.country || record.countryBulkSource || '';

/**
 * Dates of every Gregorian-kind record for the rule years around `year`:
 * [{index, record, jdn, moved}], moved telling that a fixed date is shown on
 * another day than the one its rule names (a weekend move, 29 February rolled
 * over to 1 March in a common year).
 */
function occurrencesAround(records, year) {
  const out = [];
  records.forEach((record, index) => {
    if (!isRecord(record) || !isGregorianRuleKind(record.calendarType)) return;
    for (let ruleYear = year - 1; ruleYear <= year + 1; ruleYear++) {
      if (ruleYear < Math.max(1, startYearOf(record))) continue;
      for (const jdn of ruleJdns(record, ruleYear)) {
        out.push({ index, record, jdn, moved: false, ...fixedDateShift(record, ruleYear, jdn) });
      }
    }
  });
  return out;
}

/** True when a record's substitute law applies to its own day (a Sunday, or a weekend day). */
function fallsOnRestDay(record, jdn) {
  const weekday = weekdayOfJdn(jdn);
  if (record.substitute === 'sunday') return weekday === 0;
  if (record.substitute === 'weekend' || record.substitute === 'nearest') {
    return weekday === 0 || weekday === 6;
  }
  return false;
}

const isMover = (record) => record.calendarType === 'gregorian' && record.moveNextFreeWeekday;

/**
 * Per country, in date order: moves each weekend holiday that observes on the
 * next free weekday onto the first weekday that no holiday of the same
 * country holds (Christmas on a Sunday lands on Tuesday when Boxing Day holds
 * Monday); then gives each holiday with a substitute law that falls on its
 * rest day (or, with substituteForHoliday, on a day an earlier-listed holiday
 * of the country already holds) a substitute day, the next such free weekday.
 * Answers the substitute occurrences; the others are changed in place.
 */
function placeSubstituteDays(occurrences) {
  const taken = new Map(); // country -> Set of jdn held on weekdays
  const firstHolder = new Map(); // country -> Map jdn -> the first occurrence listed there
  const movers = [];
  const lawful = [];
  for (const o of occurrences) {
    const group = groupOf(o.record);
    if (!taken.has(group)) {
      taken.set(group, new Set());
      firstHolder.set(group, new Map());
    }
    if (isMover(o.record) && isWeekendJdn(o.jdn)) {
      movers.push(o);
      continue;
    }
    taken.get(group).add(o.jdn);
    if (!firstHolder.get(group).has(o.jdn)) firstHolder.get(group).set(o.jdn, o);
    if (o.record.substitute) lawful.push(o);
  }
  const byDate = (a, b) => a.jdn - b.jdn || a.index - b.index;
  for (const o of movers.sort(byDate)) {
    const held = taken.get(groupOf(o.record));
    o.jdn = nextFreeWeekdayJdn(o.jdn, (jdn) => held.has(jdn));
    o.moved = true;
    held.add(o.jdn);
  }
  const substitutes = [];
  for (const o of lawful.sort(byDate)) {
    const group = groupOf(o.record);
    const displaced = o.record.substituteForHoliday && firstHolder.get(group).get(o.jdn) !== o;
    if (!displaced && !fallsOnRestDay(o.record, o.jdn)) continue;
    const held = taken.get(group);
    // The "nearest" law gives a Saturday's substitute on the Friday before.
    const step = o.record.substitute === 'nearest' && weekdayOfJdn(o.jdn) === 6 ? -1 : 1;
    const jdn = nextFreeWeekdayJdn(o.jdn, (day) => held.has(day), step);
    held.add(jdn);
    substitutes.push({ ...o, jdn, substituteFor: o.jdn });
  }
  return substitutes;
}

// The entry of a record shown on its own day, made once per record object and
// shared by every day and year it shows on (entries are only read); a year
// render with hundreds of country holidays would otherwise make them afresh.
const plainEntries = new WeakMap();

function gregorianEntry(record, occurrence) {
  const plain = occurrence.substituteFor == null && !occurrence.moved;
  if (plain && plainEntries.has(record)) return plainEntries.get(record);
  const originalDate = describeRule(record);
  const entry = { ...customEntry(record), originalDate, observedDate: null };
  if (occurrence.substituteFor != null) {
    const day = jdnToProlepticGregorian(occurrence.substituteFor);
    entry.observedDate = `Substitute holiday (for ${FULL_MONTH_NAMES[day.m - 1]} ${day.d}; ${originalDate})`;
  } else if (occurrence.moved) {
    entry.observedDate = `Observed (Original: ${originalDate})`;
  }
  const note = ruleNote(record);
  if (note) entry.note = note;
  if (plain) plainEntries.set(record, Object.freeze(entry));
  return entry;
}

function buildYearMap(records, year) {
  // Occurrences come in list order; the substitution changes days, not that order.
  const occurrences = occurrencesAround(records, year);
  const map = new Map();
  for (const o of [...occurrences, ...placeSubstituteDays(occurrences)]) {
    const date = jdnToProlepticGregorian(o.jdn);
    if (date.y !== year) continue;
    const key = date.m * 100 + date.d;
    if (!map.has(key)) map.set(key, []);
    map.get(key).push(gregorianEntry(o.record, o));
  }
  return map;
}

const NONE = Object.freeze([]);

/** Custom Gregorian entries of one date, in list order; none before year 1. */
export function getGregorianHolidaysForDate(year, month, day, records = []) {
  if (!(year >= 1)) return NONE;
  if (yearCache.records !== records || yearCache.year !== year) {
    yearCache = { records, year, map: buildYearMap(records, year) };
  }
  return yearCache.map.get(month * 100 + day) ?? NONE;
}

/** Built-in and minor entries always; custom entries by their visibility in the view mode. */
export function isHolidayVisibleInCurrentView(entry, viewMode = pageState.calendarViewMode) {
  if (typeof entry !== 'object' || entry === null || entry.isMinor) return true;
  switch (entry.visibility) {
    case 'hidden':
      return false;
    case 'Talvo-only':
      return viewMode === 'Talvo-only';
    case 'gregorian-only':
      return viewMode !== 'Talvo-only';
    default:
      return true;
  }
}

/** "<flag> " of a custom entry with a country key ("🇨🇦|Canada"), else "". */
export function getHolidayFlag(entry) {
  if (!entry?.isCustom || !entry.country) return '';
  return `${String(entry.country).split('|')[0]} `;
}
