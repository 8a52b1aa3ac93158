// Arithmetic on AM dates: ordering, day of year, days between, the Jubilee and
// Shemitah cycles, the 7,000-year week, leap-day labels and the elapsed-time
// texts ("2 years, 1 month, 5 days") in Gregorian and in AM terms.
import {
  daysInGregorianMonth,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
} from './dayNumbers.js';
import {
  MONTHS,
  calculateGregorianFromAM,
  countLeapWeeksBetween,
  getCalendarArrays,
  getTodayamDate,
  gregorianJdnToamParts,
} from './amCalendar.js';
import { getTodayInUserTimeZone } from './timeZone.js';

const TEKUFAH_MONTHS = new Set(['Sivan', 'Elul', 'Kislev', 'Adar']);

function sign(x) {
  return x < 0 ? -1 : x > 0 ? 1 : 0;
}

function yearOf(amDate) {
  const year = amDate?.amYear ?? amDate?.y;
  return Number.isInteger(year) ? year : null;
}

function escapeText(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function ordinalSuffix(n) {
  const abs = Math.abs(Math.trunc(Number(n))) || 0;
  if (abs % 100 >= 11 && abs % 100 <= 13) return 'th';
  return { 1: 'st', 2: 'nd', 3: 'rd' }[abs % 10] ?? 'th';
}

export function ordinal(n) {
  return `${n}${ordinalSuffix(n)}`;
}

/** "3rd Leapday", or the same as markup with the suffix set small beside the number. */
export function leapdayLabel(n, html) {
  if (!html) return `${ordinal(n)} Leapday`;
  return (
    '<span style="display:inline-flex;align-items:flex-end">' +
    `<span style="line-height:1">${escapeText(n)}</span>` +
    `<span style="font-size:0.45em;font-weight:600;line-height:1.2">${ordinalSuffix(n)} Leapday</span>` +
    '</span>'
  );
}

export function compareAMDates(a, b) {
  const ya = yearOf(a);
  const yb = yearOf(b);
  if (ya === null || yb === null) return 0;
  if (ya !== yb) return ya < yb ? -1 : 1;
  if (a.special || b.special) {
    const aLeap = a.m === 'Leap Week';
    const bLeap = b.m === 'Leap Week';
    if (aLeap !== bLeap) return aLeap ? 1 : -1;
    if (a.m === b.m) return sign((a.d ?? 0) - (b.d ?? 0));
  }
  const ia = MONTHS.indexOf(a.m);
  const ib = MONTHS.indexOf(b.m);
  if (ia < 0 || ib < 0) return 0;
  if (ia !== ib) return ia < ib ? -1 : 1;
  return sign((a.d ?? 0) - (b.d ?? 0));
}

/** 0 (anchor day) .. 371 (7th leap-week day), or null. */
export function getAMDayOfYear(amDate) {
  const month = amDate?.m;
  const day = amDate?.d;
  if (!month || day == null || !Number.isInteger(day)) return null;
  if (month === 'Leap Week') return day >= 1 && day <= 7 ? 364 + day : null;
  const i = MONTHS.indexOf(month);
  if (i < 0 || day < 0 || day > 31) return null;
  if (day === 31 && !TEKUFAH_MONTHS.has(month)) return null;
  const tekufahDaysPassed = (i >= 3) + (i >= 6) + (i >= 9);
  return 30 * i + day + tekufahDaysPassed;
}

/** Days from a to b (negative when b is earlier), or null. */
export function getAMDaysDifference(a, b) {
  const y1 = yearOf(a);
  const y2 = yearOf(b);
  const d1 = getAMDayOfYear(a);
  const d2 = getAMDayOfYear(b);
  if (y1 === null || y2 === null || d1 === null || d2 === null) return null;
  const leapWeeks = y2 > y1 ? countLeapWeeksBetween(y1, y2) : 0;
  return 364 * (y2 - y1) + 7 * leapWeeks + (d2 - d1);
}

export function calculateJubileeAndShemitah(amYear) {
  const y = Math.floor(Number(amYear));
  if (!Number.isFinite(y) || y <= 0) {
    return {
      jubileeYear: 0,
      shemitahYear: 0,
      isJubilee: false,
      isShemitah: false,
      totalJubilees: 0,
      lastJubileeNumber: 0,
      nthShemitahAfterLastJubilee: 0,
    };
  }
  const completed = y - 1;
  const totalJubilees = Math.floor(completed / 50);
  const jubileeYear = (completed % 50) + 1;
  const isJubilee = jubileeYear === 50;
  const shemitahCount = y - totalJubilees;
  const shemitahYear = ((shemitahCount - 1) % 7) + 1;
  const sinceJubilee = completed - 50 * totalJubilees;
  return {
    jubileeYear,
    shemitahYear,
    isJubilee,
    isShemitah: shemitahYear === 7 && !isJubilee,
    totalJubilees,
    lastJubileeNumber: totalJubilees,
    nthShemitahAfterLastJubilee: sinceJubilee >= 7 ? Math.floor(sinceJubilee / 7) : 0,
  };
}

/** Week (1-10, 700 years each) and day (1-7, 100 years each) of the 7,000-year timeline. */
export function getTalvoWeekAndDay(amYear) {
  const e = Math.max(1, Math.floor(Number(amYear)) || 1);
  return { week: Math.ceil(e / 700), day: Math.ceil((e % 700 || 700) / 100) };
}

function countText(count, unit) {
  return `${count} ${unit}${count === 1 ? '' : 's'}`;
}

/** "2 years, 1 month, 5 days"; days shown when above 0, or when nothing else is and showZeroDays. */
function elapsedText(years, months, days, showZeroDays) {
  const parts = [];
  if (years > 0) parts.push(countText(years, 'year'));
  if (months > 0) parts.push(countText(months, 'month'));
  if (days > 0 || (parts.length === 0 && showZeroDays))
    parts.push(countText(Math.max(days, 0), 'day'));
  return parts.length ? parts.join(', ') : '0 days';
}

/**
 * Years, months and days from `earlier` to `later` ({y, m, d}), borrowing the
 * length of the month before the later date's month. When the earlier day of
 * the month is past the end of that month (Jan 31 -> Mar 1), the days count
 * from that month's last day instead, as when adding months to a month end
 * (Jan 31 + 1 month = Feb 29): 1 month, 1 day.
 */
function gregorianDifference(earlier, later, extraDays = 0) {
  let years = later.y - earlier.y;
  let months = later.m - earlier.m;
  let days = later.d - earlier.d + extraDays;
  if (days < 0) {
    months -= 1;
    const borrowedMonth = later.m === 1 ? 12 : later.m - 1;
    const borrowedYear = later.m === 1 ? later.y - 1 : later.y;
    const borrowedLength = daysInGregorianMonth(borrowedYear, borrowedMonth);
    days = earlier.d > borrowedLength ? later.d + extraDays : days + borrowedLength;
  }
  if (months < 0) {
    years -= 1;
    months += 12;
  }
  return { years, months, days };
}

/** {y, m, d} of a Gregorian key, an AM key or a Date (its local calendar day); else null. */
function readDay(value) {
  if (value instanceof Date) {
    if (Number.isNaN(value.getTime())) return null;
    return { y: value.getFullYear(), m: value.getMonth() + 1, d: value.getDate() };
  }
  if (typeof value !== 'string' || !value.trim()) return null;
  if (value.startsWith('AM-')) {
    const am = parseAMKey(value);
    const g = am && calculateGregorianFromAM(am.year, am.month, am.day);
    return g ? parseGregorianKey(g.dateStr) : null;
  }
  return parseGregorianKey(value);
}

function dayNumber({ y, m, d }) {
  return prolepticGregorianToJdn(y, m, d);
}

/** Time from a day (Gregorian key or Date) until today; null when it lies after today. */
export function calculateTimeSince(startDate) {
  const start = readDay(startDate);
  if (!start) return null;
  const today = getTodayInUserTimeZone();
  if (dayNumber(start) > dayNumber(today)) return null;
  const { years, months, days } = gregorianDifference(start, today);
  return elapsedText(years, months, days, true);
}

/** Time between two days (Gregorian or AM keys), in either order. */
export function calculateGregorianTimeBetween(date1Key, date2Key, startAtOne) {
  const first = readDay(date1Key);
  const second = readDay(date2Key);
  if (!first || !second) return 'Date Unknown';
  const [earlier, later] =
    dayNumber(first) <= dayNumber(second) ? [first, second] : [second, first];
  const { years, months, days } = gregorianDifference(earlier, later, startAtOne ? 1 : 0);
  return elapsedText(years, months, days, true);
}

/**
 * Years, months and days from one AM point to a later one ({year, monthIndex,
 * day}; months of 31 days counting the Tekufah day), borrowing a month of 31
 * days and a year of 12 months. `extraDays` counts the start day too.
 */
export function amPartsBetween(from, to, extraDays = 0) {
  let years = to.year - from.year;
  let months = to.monthIndex - from.monthIndex;
  let days = to.day - from.day + extraDays;
  if (days < 0) {
    months -= 1;
    days += 31;
  }
  if (months < 0) {
    years -= 1;
    months += 12;
  }
  return { years, months, days };
}

/** {year, monthIndex, day} of an AM date record counted as a point within its year. */
function amPosition(am, { leapWeekAsYearEnd }) {
  if (am.note === 'Leap Week' && leapWeekAsYearEnd) {
    return { year: am.amYear, monthIndex: 11, day: 31 };
  }
  const monthIndex = MONTHS.indexOf(am.m);
  if (monthIndex < 0 || !(am.d >= 1)) return null;
  return { year: am.amYear, monthIndex, day: am.d };
}

/**
 * Time since a day in AM terms: a new AM year counts once its AM anniversary
 * has passed. The anchor's AM date is recomputed from its day (the month and
 * day arguments are not used). During a leap week today counts as the
 * year's closing 31 Adar, so the text holds still until 1 Nisan.
 */
export function calculateTimeSinceTalvo(anchorDate /* , anchoramMonth, anchoramDay */) {
  if (!anchorDate) return null;
  const start = readDay(anchorDate);
  if (!start) return null;
  const startJdn = dayNumber(start);
  const { adar31Secs, leapFlags, adar31Jdns } = getCalendarArrays();
  const anchorAm = gregorianJdnToamParts(startJdn, adar31Secs, leapFlags, 0, adar31Jdns);
  const from = amPosition(anchorAm, { leapWeekAsYearEnd: false });
  if (!from) return null;
  const today = getTodayInUserTimeZone();
  if (startJdn > dayNumber(today)) return null;
  const to = amPosition(getTodayamDate(), { leapWeekAsYearEnd: true });
  if (!to) return null;
  const { years, months, days } = amPartsBetween(from, to);
  if (years < 0) return null;
  return elapsedText(years, months, days, false);
}
