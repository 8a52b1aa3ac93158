// The entries of the all-events browser: every stored event as a list entry
// with its search text, sort tuple, headings, start and end day and colour.
// Pure: reads the store, touches neither document nor window.
import {
  FULL_MONTH_NAMES,
  formatDateKeyForDisplay,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
} from '../../engine/dayNumbers.js';
import {
  ANCHOR_ASTRO_SPRING,
  MONTHS,
  amDateToJdnGlobal,
  calculateGregorianFromAM,
  formatAMYear,
} from '../../engine/amCalendar.js';
import { EventStorage } from '../../store/eventStorage.js';
import { idText } from '../../store/eventIds.js';
import {
  EVENTS_PREFIX,
  dayKeyOf,
  onListsWritten,
  readGeneration,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';
import { getStorage } from '../../platform/storage.js';
import { repeatingEventDateKey } from '../../store/linkingList.js';

/** Day number of the anchor day; the timelines span 7000 Julian years from it. */
export const RANGE_START = prolepticGregorianToJdn(
  ANCHOR_ASTRO_SPRING.y,
  ANCHOR_ASTRO_SPRING.m,
  ANCHOR_ASTRO_SPRING.d,
);
export const RANGE_SPAN = 7000 * 365.25;

export const ENTRY_COLORS = Object.freeze([
  '#4299e1',
  '#48bb78',
  '#ed8936',
  '#9f7aea',
  '#f56565',
  '#38b2ac',
  '#ed64a6',
  '#ecc94b',
  '#667eea',
  '#fc8181',
  '#68d391',
  '#76e4f7',
  '#b794f4',
  '#fbd38d',
  '#90cdf4',
]);

const AM_MONTH_NUMBER = new Map([
  ...MONTHS.map((m, i) => [m, i + 1]),
  ['Adar II', 13],
  ['Leap Week', 14],
]);
const UNPLACEABLE = -99999999;

export const fractionOfRange = (day) => (day - RANGE_START) / RANGE_SPAN;

/** "<g> AD" or "<1 - g> BC". */
export const adBcYear = (g) => (g < 1 ? `${1 - g} BC` : `${g} AD`);

/** "March 15, 2024 AD" for a parsed Gregorian date. */
export const gregorianDateText = ({ y, m, d }) => `${FULL_MONTH_NAMES[m - 1]} ${d}, ${adBcYear(y)}`;

const hasValue = (v) => v !== undefined && v !== null && v !== '';

export function isAmEntry(entry) {
  if (!hasValue(entry.amYear) || !hasValue(entry.amMonth)) return false;
  const scope = entry.calendarScope;
  return entry.createdWithCalendarType === 'am' || scope === 'Talvo-only' || scope === 'am';
}

function amSortDay(year, month, day) {
  const y = Number(year);
  const d = hasValue(day) ? Number(day) : 0;
  const m = AM_MONTH_NUMBER.get(month) ?? 0;
  return [Math.round(RANGE_START + (y - 1) * 365.25 + (m - 1) * 29.5 + d), y, m, d];
}

function sortTuple(entry, greg) {
  if (entry.isAm) return amSortDay(entry.amYear, entry.amMonth, entry.amDay);
  if (greg) return [prolepticGregorianToJdn(greg.y, greg.m, greg.d), 0, 0, 0];
  const am = parseAMKey(entry.dateKey);
  if (am) return amSortDay(am.year, am.month, am.day);
  return [UNPLACEABLE, 0, 0, 0];
}

export function compareTuples(a, b) {
  for (let i = 0; i < 4; i++) if (a[i] !== b[i]) return a[i] - b[i];
  return 0;
}

const gregorianDayOf = (key) => {
  if (typeof key !== 'string' || key.startsWith('AM-')) return null;
  const g = parseGregorianKey(key);
  return g ? prolepticGregorianToJdn(g.y, g.m, g.d) : null;
};

/** Start day: the first present Gregorian-ish field if it is a Gregorian key, else the AM start. */
export function entryStartDay(entry) {
  const first = [entry.gregorianDate, entry.eventDate, entry.originalDate, entry.dateKey].find(
    hasValue,
  );
  const day = gregorianDayOf(first);
  if (day !== null) return day;
  return hasValue(entry.amYear) && hasValue(entry.amMonth)
    ? amDateToJdnGlobal(entry.amYear, entry.amMonth, hasValue(entry.amDay) ? entry.amDay : 1)
    : null;
}

/** End day: endEventDate when a Gregorian key, else the AM end, else null. */
export function entryEndDay(entry) {
  const day = gregorianDayOf(entry.endEventDate);
  if (day !== null) return day;
  return hasValue(entry.endAMYear) && hasValue(entry.endAMMonth)
    ? amDateToJdnGlobal(
        entry.endAMYear,
        entry.endAMMonth,
        hasValue(entry.endAMDay) ? entry.endAMDay : 1,
      )
    : null;
}

function headingLabels(entry, greg) {
  if (entry.isAm) {
    const day = hasValue(entry.amDay) ? Number(entry.amDay) : null;
    return {
      year: formatAMYear(entry.amYear),
      month: entry.amMonth,
      day: day === null ? null : day === 31 ? 'Tekufah' : `Day ${day}`,
    };
  }
  if (greg)
    return { year: adBcYear(greg.y), month: FULL_MONTH_NAMES[greg.m - 1], day: String(greg.d) };
  return { year: 'Unknown', month: 'Unknown', day: null };
}

/** "📅 …" date text of a card (without the time). */
function cardDateText(entry, greg) {
  if (entry.isAm) {
    const day = hasValue(entry.amDay) ? Number(entry.amDay) : null;
    const prefix = day === null ? '' : day === 31 ? 'Tekufah ' : `${day} `;
    return `${prefix}${entry.amMonth}, ${formatAMYear(entry.amYear)}`;
  }
  return greg ? gregorianDateText(greg) : formatDateKeyForDisplay(entry.dateKey);
}

function searchText(entry, greg) {
  let date = '';
  if (entry.isAm)
    date = `am ${entry.amYear} ${entry.amMonth} ${hasValue(entry.amDay) ? entry.amDay : ''}`;
  else if (greg)
    date = `${FULL_MONTH_NAMES[greg.m - 1]} ${greg.d}, ${adBcYear(greg.y).toLowerCase()}`;
  return `${entry.title ?? ''} ${entry.details ?? ''} ${date} ${entry.amMonth ?? ''}`.toLowerCase();
}

/** Text of the link picker's option for this entry, as the Copy button puts it on the clipboard. */
export function linkPickerText(entry) {
  const isAm = [entry.repeatType, entry.calendarScope, entry.createdWithCalendarType].includes(
    'am',
  );
  let date;
  if (isAm && hasValue(entry.amYear) && hasValue(entry.amMonth) && hasValue(entry.amDay)) {
    date = `${entry.amDay} ${entry.amMonth}, ${formatAMYear(entry.amYear)}`;
  } else if (typeof entry.anchorDate === 'string' && entry.anchorDate.startsWith('AM-')) {
    date = formatDateKeyForDisplay(entry.anchorDate);
  } else {
    date = formatDateKeyForDisplay(entry.linkKey);
  }
  return `${entry.isRepeating ? '🔄' : '📅'} ${entry.title ?? ''} (${date})`;
}

/** Completes a list entry (a copy of a record with dateKey, storageKey, isRepeating). */
function describe(entry) {
  entry.idText = idText(entry.id);
  entry.isAm = isAmEntry(entry);
  const greg = entry.isAm ? null : parseGregorianKey(entry.dateKey);
  entry.greg = greg;
  entry.tuple = sortTuple(entry, greg);
  entry.labels = headingLabels(entry, greg);
  entry.dateText = cardDateText(entry, greg);
  entry.haystack = searchText(entry, greg);
  entry.startDay = entryStartDay(entry);
  entry.endDay = entryEndDay(entry);
  return entry;
}

/** Every stored event as a list entry, in collection order (day lists in storage order, then the repeating list). */
export function collectEntries() {
  const entries = [];
  for (const storageKey of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const listKey = dayKeyOf(storageKey);
    for (const record of EventStorage.getEvents(listKey)) {
      entries.push({
        ...record,
        dateKey: hasValue(record.gregorianDate) ? record.gregorianDate : listKey,
        storageKey: listKey,
        linkKey: listKey,
        isRepeating: false,
      });
    }
  }
  for (const record of EventStorage.getRepeatingEvents()) {
    entries.push({
      ...record,
      dateKey: hasValue(record.gregorianDate) ? record.gregorianDate : record.eventDate,
      linkKey: repeatingEventDateKey(record),
      isRepeating: true,
    });
  }
  return entries.map(describe);
}

/**
 * Entries sorted by their tuples (stable), cached until the stored data
 * change: every write of a list through the store drops the cache, and a
 * change of storage, of the data generation or of the number of day lists
 * (storage changed under the store's feet) reads afresh.
 */
let cache = null;
onListsWritten(() => (cache = null));
export function sortedEntries() {
  const storage = getStorage();
  const generation = readGeneration();
  const storageLength = storageKeysWithPrefix(EVENTS_PREFIX).length;
  if (
    cache?.storage !== storage ||
    cache.generation !== generation ||
    cache.storageLength !== storageLength
  ) {
    const entries = collectEntries();
    entries.sort((a, b) => compareTuples(a.tuple, b.tuple));
    cache = { storage, generation, storageLength, entries };
  }
  return cache.entries;
}

export const searchTerms = (query) =>
  String(query ?? '')
    .toLowerCase()
    .trim()
    .split(/\s+/)
    .filter(Boolean);

export const matchesTerms = (entry, terms) => terms.every((t) => entry.haystack.includes(t));

/**
 * Colours of a sequence with the no-repeat rule: base index |round(id)| mod 15,
 * stepped forward while it equals the previous entry's (at most 14 times).
 */
export function sequenceColorIndexes(entries) {
  const out = new Array(entries.length);
  let previous = -1;
  entries.forEach((entry, i) => {
    const id = Number(entry.id);
    let index = Math.abs(Math.round(Number.isFinite(id) ? id : 0)) % ENTRY_COLORS.length;
    for (let step = 0; i > 0 && index === previous && step < 14; step++) {
      index = (index + 1) % ENTRY_COLORS.length;
    }
    out[i] = index;
    previous = index;
  });
  return out;
}

/** The Gregorian display of an AM entry's date, or null when it does not convert. */
export function amEntryGregorianText(entry) {
  if (!entry.isAm) return null;
  return (
    calculateGregorianFromAM(entry.amYear, entry.amMonth, hasValue(entry.amDay) ? entry.amDay : 1)
      ?.display ?? null
  );
}

/** "(3 days)", "(2 mos)", "(1.1 yrs)" length of an end after the start. */
export function durationText(days) {
  if (days < 31) return `${days} day${days === 1 ? '' : 's'}`;
  if (days < 365.25) {
    const months = Math.round(days / 30.44);
    return `${months} mo${months === 1 ? '' : 's'}`;
  }
  const years = Math.round((days / 365.25) * 10) / 10;
  return `${years} yr${years === 1 ? '' : 's'}`;
}

/** The end line's date: the AM end when given, else the Gregorian end. */
export function endDateText(entry) {
  if (hasValue(entry.endAMYear) && hasValue(entry.endAMMonth)) {
    const day = hasValue(entry.endAMDay) ? `${entry.endAMDay} ` : '';
    return `${day}${entry.endAMMonth}, ${formatAMYear(entry.endAMYear)}`;
  }
  const g = parseGregorianKey(entry.endEventDate);
  return g ? gregorianDateText(g) : null;
}
