// Rules of the event form that need no document: the AM day range by month,
// the Gregorian year rule, date labels, the first-occurrence tests, the end
// line's duration, and the hints shown under the reminder and repeat fields.
import {
  FULL_MONTH_NAMES,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  formatAMYear,
  formatDateKeyForDisplay,
  parseGregorianKey,
} from '../../engine/index.js';
import { parseReminderText, reminderTextProblem } from '../days/reminders.js';

/** Months whose day 31 is a Tekufah day. */
export const TEKUFAH_MONTHS = Object.freeze(['Adar', 'Sivan', 'Elul', 'Kislev']);

export const amDayMax = (month) => (TEKUFAH_MONTHS.includes(month) ? 31 : 30);

/** An edited event's AM day moved into its month's range: above → the maximum, empty or below 1 → 1. */
export function clampAmDay(value, month) {
  const n = Number.parseInt(value, 10);
  if (!Number.isFinite(n) || n < 1) return 1;
  return Math.min(n, amDayMax(month));
}

export const isAmKey = (key) => typeof key === 'string' && key.startsWith('AM-');
export const amKeyOf = (year, month, day) => `AM-${year}-${month}-${day}`;

/**
 * The year part of a Gregorian key from the year field: "0" and "-0" give
 * "0"; a value holding a minus sign "-" and the value without its first
 * minus; anything else the whole number (AD). null when it is no whole number.
 */
export function keyYearText(raw) {
  const text = String(raw ?? '').trim();
  if (text === '0' || text === '-0') return '0';
  const negative = text.includes('-');
  const digits = negative ? text.replace('-', '') : text;
  if (!/^\d+$/.test(digits)) return null;
  const n = Number(digits);
  if (n === 0) return '0';
  return negative ? `-${n}` : String(n);
}

/** The Gregorian key of the three fields; null when one is missing or the day does not exist. */
export function gregorianKeyFromFields(year, month, day) {
  const y = keyYearText(year);
  if (y === null || !month || !day) return null;
  const key = `${y}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
  return parseGregorianKey(key) ? key : null;
}

/** "15 Nisan, 5784 AM", "31 Adar, Anno Aeterno", "3 Leap Week, 5785 AM"; the day left out when missing. */
export function amDateLabel(year, month, day) {
  const dayPart = day === null || day === undefined || day === '' ? '' : `${day} `;
  return `${dayPart}${month}, ${formatAMYear(year)}`;
}

/** The calculated field: the AM form of a Gregorian key. */
export function amDisplayOfGregorianKey(key) {
  const am = key ? calculateAMFromGregorian(key) : null;
  return am ? am.display : '';
}

/** The calculated field: the Gregorian form of an AM date. */
export function gregorianDisplayOfAm(year, month, day) {
  if (year === '' || year == null || !month || day === '' || day == null) return '';
  return calculateGregorianFromAM(Number(year), month, Number(day))?.display ?? '';
}

/** A key with two-digit month and day ("2024-3-5" → "2024-03-05"); AM keys unchanged. */
export function normaliseKey(key) {
  if (typeof key !== 'string' || isAmKey(key)) return key ?? '';
  const match = /^(-?\d+)-(\d+)-(\d+)$/.exec(key.trim());
  if (!match) return key;
  return `${match[1]}-${match[2].padStart(2, '0')}-${match[3].padStart(2, '0')}`;
}

/** The key an item is known by: anchorDate, else originalDate, else eventDate, else the listed day. */
export const primaryKeyOf = (event, listedKey) =>
  event.anchorDate || event.originalDate || event.eventDate || listedKey;

/**
 * Whether a listed event is on its first occurrence: always for one-off
 * events; for an AM series with a year, by its AM start against the cell's AM
 * date; otherwise by its series start against the clicked Gregorian key.
 */
export function isOnFirstOccurrence(event, clickedGregorianKey, amDate) {
  if (event.isRepeating !== true) return true;
  if (event.repeatType === 'am' && event.amYear != null && amDate?.y != null) {
    return (
      Number(event.amYear) === Number(amDate.y) &&
      event.amMonth === amDate.m &&
      Number(event.amDay) === Number(amDate.d)
    );
  }
  const start = event.originalDate || event.eventDate || event.anchorDate;
  return normaliseKey(start) === normaliseKey(clickedGregorianKey);
}

/** "1.1 yrs", "1 yr", "12 mos", "1 mo", "5 days" for a span of days. */
export function durationText(days) {
  const years = days / 365.25;
  if (years >= 1) {
    const rounded = Math.round(years * 10) / 10;
    return `${rounded} yr${rounded === 1 ? '' : 's'}`;
  }
  if (days < 31) return `${days} day${days === 1 ? '' : 's'}`;
  const months = Math.round(days / 30.44);
  return `${months} mo${months === 1 ? '' : 's'}`;
}

/** "March 5, 2025 AD", "March 15, 44 BC" of a Gregorian key. */
export function longGregorianLabel(key) {
  const g = parseGregorianKey(key);
  if (!g) return formatDateKeyForDisplay(key);
  const year = g.y < 1 ? `${1 - g.y} BC` : `${g.y} AD`;
  return `${FULL_MONTH_NAMES[g.m - 1]} ${g.d}, ${year}`;
}

/** What the reminder field's text will do: {ok, text}, or null for an empty field. */
export function reminderPreview(text) {
  if (typeof text !== 'string' || !text.trim()) return null;
  const parsed = parseReminderText(text);
  if (!parsed) return { ok: false, text: `⚠️ ${reminderTextProblem(text)}` };
  const unit = parsed.value === 1 ? parsed.unit.slice(0, -1) : parsed.unit;
  if (parsed.value === 0) return { ok: false, text: '⚠️ A reminder of 0 never chimes.' };
  return { ok: true, text: `🔔 Chimes ${parsed.value} ${unit} before the event.` };
}

const ORDINAL_DAY = { 29: '29th', 30: '30th', 31: '31st' };

/**
 * The note under the repeat controls when a series skips months or years
 * that lack its start day; null when nothing is skipped. unit: the custom
 * interval's unit when the frequency is "custom".
 */
export function repeatSkipNote({ calendarType, frequency, unit, month, day }) {
  const monthly = frequency === 'monthly' || (frequency === 'custom' && unit === 'months');
  const yearly = frequency === 'yearly' || (frequency === 'custom' && unit === 'years');
  const d = Number(day);
  if (calendarType === 'am') {
    if (month === 'Leap Week' && (monthly || yearly)) {
      return yearly
        ? 'ℹ️ A yearly series from a leap-week day never occurs: pick a day of a month.'
        : 'ℹ️ A monthly series from a leap-week day falls on that day of every month, never in the leap week.';
    }
    if (monthly && d === 31) {
      return 'ℹ️ Only Sivan, Elul, Kislev and Adar have a day 31 (Tekufah): the other months are skipped.';
    }
    return null;
  }
  const m = Number(month);
  if (yearly && m === 2 && d === 29) {
    return 'ℹ️ 29 February occurs only in leap years: the other years are skipped.';
  }
  if (monthly && d >= 29 && d <= 31) {
    return `ℹ️ Months without a ${ORDINAL_DAY[d]} are skipped.`;
  }
  return null;
}

const TIME_HELP =
  'Type a time such as 10:30, 1030 or 9:30 pm, or leave it empty for an all-day event.';

/**
 * The time field's text as "HH:MM" (24-hour). Digits alone read as hours
 * ("9", "14") or hours and minutes ("930" → 09:30, "1030" → 10:30); a colon or
 * a dot may separate them; "am"/"pm" after 1–12 reads a 12-hour time. An empty
 * field is an all-day event: {time: ''}. Otherwise {error} says what to type.
 */
export function parseTimeText(text) {
  const raw = String(text ?? '')
    .trim()
    .toLowerCase();
  if (!raw) return { time: '' };
  const parts = /^(\d{1,2})(?:[:.]?(\d{2}))?\s*(am|pm|a\.m\.|p\.m\.)?$/.exec(raw);
  if (!parts) return { error: `⚠️ That is not a time. ${TIME_HELP}` };
  let hour = Number(parts[1]);
  const minute = Number(parts[2] ?? 0);
  const half = parts[3]?.replaceAll('.', '');
  if (half) {
    if (hour < 1 || hour > 12)
      return { error: `⚠️ With am or pm the hour goes from 1 to 12. ${TIME_HELP}` };
    hour = (hour % 12) + (half === 'pm' ? 12 : 0);
  }
  if (hour > 23 || minute > 59) {
    return {
      error: `⚠️ No such time of day: hours go from 0 to 23, minutes from 00 to 59. ${TIME_HELP}`,
    };
  }
  return { time: `${String(hour).padStart(2, '0')}:${String(minute).padStart(2, '0')}` };
}
