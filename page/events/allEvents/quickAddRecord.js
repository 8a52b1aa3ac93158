// Quick-add: checks the strip's entries and builds the record and the key it
// is filed under. Pure: no document, no window.
import { FULL_MONTH_NAMES, daysInGregorianMonth, toGregorianKey } from '../../engine/dayNumbers.js';
import {
  MONTHS,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
} from '../../engine/amCalendar.js';
import { adBcYear } from './allEventsEntries.js';
import { blankRecord } from '../../store/eventRecord.js';

export const QUICK_ADD_ERAS = ['AD', 'BC', 'AM'];
export const ERA_KEY = 'quickAddLastEra';
/** The leap week, offered in the AM month list under this name. */
export const ADAR_II = 'Adar II';
const TEKUFAH_MONTHS = new Set(['Adar', 'Sivan', 'Elul', 'Kislev']);

/** [value, label] pairs of the month list for an era. */
export function monthOptions(era) {
  if (era === 'AM') {
    return [...MONTHS.map((m, i) => [m, `${m} (${i + 1})`]), [ADAR_II, 'Adar II (intercalary)']];
  }
  return FULL_MONTH_NAMES.map((m, i) => [String(i + 1), m]);
}

/** Highest day the day box offers: 31 for Gregorian months and the Tekufah months, else 30. */
export function maxDayOffered(era, month) {
  return era !== 'AM' || TEKUFAH_MONTHS.has(month) ? 31 : 30;
}

export function readStoredEra(storage) {
  try {
    const era = storage?.getItem(ERA_KEY);
    return QUICK_ADD_ERAS.includes(era) ? era : 'AM';
  } catch {
    return 'AM';
  }
}

const integer = (text) => (/^\s*-?\d+\s*$/.test(String(text ?? '')) ? Number(text) : NaN);

function amEntry(title, year, month, day) {
  let monthName = month;
  if (month === ADAR_II) {
    // "Adar II" is the leap week after the year's spring Tekufah: filed under
    // its Leap Week key, which the calendar's leap-week cells carry.
    if (day < 1 || day > 7) return { error: 'Adar II (the leap week) has days 1–7.' };
    if (!calculateGregorianFromAM(year, 'Leap Week', day)) {
      return { error: `${year} AM has no leap week, so it has no Adar II.` };
    }
    monthName = 'Leap Week';
  }
  const key = `AM-${year}-${monthName}-${day}`;
  const gregorian = calculateGregorianFromAM(year, monthName, day)?.dateStr ?? '';
  const record = {
    ...blankRecord(title),
    eventDate: gregorian || key,
    calendarScope: 'am',
    createdWithCalendarType: 'am',
    amMonth: monthName,
    amDay: day,
    amYear: year,
    gregorianDate: gregorian,
    originalDate: gregorian || key,
  };
  return { key, record };
}

function gregorianEntry(title, era, year, month, day) {
  const y = era === 'BC' ? -(year - 1) : year;
  const length = daysInGregorianMonth(y, month);
  if (day > length) {
    return { error: `${FULL_MONTH_NAMES[month - 1]} ${adBcYear(y)} has only ${length} days.` };
  }
  const key = toGregorianKey(y, month, day);
  const am = calculateAMFromGregorian(key);
  const record = {
    ...blankRecord(title),
    eventDate: key,
    calendarScope: 'gregorian',
    createdWithCalendarType: 'gregorian',
    amMonth: am?.amMonth ?? null,
    amDay: am?.amDay ?? null,
    amYear: am?.amMonth ? am.amYear : null,
    gregorianDate: key,
    originalDate: key,
  };
  return { key, record };
}

/**
 * Checks the strip's values ({ title, era, year, month, day } as typed) in
 * order and answers { error } at the first failure, else { key, record }.
 */
export function buildQuickAddEntry({ title, era, year, month, day }) {
  const trimmed = String(title ?? '').trim();
  if (!trimmed) return { error: 'Title is required.' };
  const y = integer(year);
  const minYear = era === 'AM' ? 0 : 1;
  if (Number.isNaN(y) || y < minYear) return { error: `Enter a valid year (≥ ${minYear}).` };
  if (!month) return { error: 'Select a month.' };
  const d = integer(day);
  if (Number.isNaN(d)) return { error: 'Enter a day.' };
  if (era === 'AM') {
    if (d < 0 || d > 30) return { error: 'AM day must be 0–30.' };
    return amEntry(trimmed, y, month, d);
  }
  if (d < 1 || d > 31) return { error: 'Day must be 1–31.' };
  return gregorianEntry(trimmed, era, y, Number(month), d);
}
