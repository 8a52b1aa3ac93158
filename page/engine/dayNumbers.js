// Civil day numbers (Julian Day Numbers of proleptic Gregorian dates), the
// Julian calendar, absolute seconds, Gregorian keys and their display texts.

export const TROPICAL_YEAR_SECONDS = 365 * 86400 + 5 * 3600 + 49 * 60 + 12;
export const DRIFT_THRESHOLD_SECONDS = 3.5 * 86400;

export const SHORT_MONTH_NAMES = [
  'Jan',
  'Feb',
  'Mar',
  'Apr',
  'May',
  'Jun',
  'Jul',
  'Aug',
  'Sep',
  'Oct',
  'Nov',
  'Dec',
];
export const FULL_MONTH_NAMES = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
];

export function mod(a, n) {
  return ((a % n) + n) % n;
}

export function prolepticGregorianToJdn(y, m, d) {
  const a = Math.floor((14 - m) / 12);
  const yy = y + 4800 - a;
  const mm = m + 12 * a - 3;
  return (
    d +
    Math.floor((153 * mm + 2) / 5) +
    365 * yy +
    Math.floor(yy / 4) -
    Math.floor(yy / 100) +
    Math.floor(yy / 400) -
    32045
  );
}

export function jdnToProlepticGregorian(jdn) {
  const a = jdn + 32044;
  const b = Math.floor((4 * a + 3) / 146097);
  const c = a - Math.floor((146097 * b) / 4);
  return monthDayFromCycle(c, 100 * b);
}

export function jdnToJulian(jdn) {
  return monthDayFromCycle(jdn + 32082, 0);
}

// Shared tail of the two inverse formulas: c counts days within the 4-year cycles.
function monthDayFromCycle(c, centuryYears) {
  const d = Math.floor((4 * c + 3) / 1461);
  const e = c - Math.floor((1461 * d) / 4);
  const m = Math.floor((5 * e + 2) / 153);
  return {
    y: centuryYears + d - 4800 + Math.floor(m / 10),
    m: m + 3 - 12 * Math.floor(m / 10),
    d: e - Math.floor((153 * m + 2) / 5) + 1,
  };
}

export function isGregorianLeapYear(y) {
  return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
}

export function daysInGregorianMonth(y, m) {
  if (m === 2) return isGregorianLeapYear(y) ? 29 : 28;
  return [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1];
}

export function formatBcYear(y) {
  return y < 1 ? `${1 - y} BC` : `${y} AD`;
}

export function getJulianDateString(y, m, d) {
  const j = jdnToJulian(prolepticGregorianToJdn(y, m, d));
  const yearText = j.y < 1 ? `${Math.abs(j.y - 1)} BC` : `${j.y} AD`;
  return `Julian: ${FULL_MONTH_NAMES[j.m - 1]} ${j.d}, ${yearText}`;
}

/** Absolute seconds of {y, m, d, h, min, s} (UT). */
export function anchorToAbsSeconds(anchor) {
  const { y, m, d, h = 0, min = 0, s = 0 } = anchor ?? {};
  return prolepticGregorianToJdn(y, m, d) * 86400 + h * 3600 + min * 60 + s;
}

/** The Gregorian key of a date: 2026-03-19, 0-01-01, -3924-03-18. */
export function toGregorianKey(y, m, d) {
  return `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

const GREGORIAN_KEY = /^(-?)(\d+)-(\d+)-(\d+)/;

/**
 * Reads a Gregorian key into {y, m, d}; null for anything that is not a real
 * date (AM keys, malformed text, month 13, February 30...).
 */
export function parseGregorianKey(key) {
  if (typeof key !== 'string') return null;
  const match = GREGORIAN_KEY.exec(key.trim());
  if (!match) return null;
  const y = Number(match[2]) * (match[1] ? -1 : 1) || 0;
  const m = Number(match[3]);
  const d = Number(match[4]);
  if (!Number.isSafeInteger(y) || m < 1 || m > 12 || d < 1 || d > daysInGregorianMonth(y, m)) {
    return null;
  }
  return { y, m, d };
}

const AM_KEY = /^AM-(-?\d+)-([^-]+)-(\d+)$/;

/** Reads an AM key ("AM-5951-Nisan-1", "AM-5951-Leap Week-3") into {year, month, day}. */
export function parseAMKey(key) {
  if (typeof key !== 'string') return null;
  const match = AM_KEY.exec(key.trim());
  if (!match) return null;
  return { year: Number(match[1]), month: match[2], day: Number(match[3]) };
}

export function formatDateKeyForDisplay(dateKey) {
  if (!dateKey || typeof dateKey !== 'string') return 'Date Unknown';
  if (dateKey.startsWith('AM-')) {
    const am = parseAMKey(dateKey);
    return am ? `${am.day} ${am.month}, ${am.year} AM` : 'Date Unknown';
  }
  const g = parseGregorianKey(dateKey);
  if (!g) return 'Date Unknown';
  return `${SHORT_MONTH_NAMES[g.m - 1]} ${g.d}, ${formatBcYear(g.y)}`;
}
