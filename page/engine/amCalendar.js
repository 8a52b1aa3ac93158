// AM years: the calendar arrays built from the spring-equinox table (year
// boundaries at 31 Adar and the leap weeks), and conversion of day numbers to
// AM dates and back. No operation throws: days outside the built years give
// the "Past Adar 30" record, AM-to-day conversions answer null.
import {
  DRIFT_THRESHOLD_SECONDS,
  TROPICAL_YEAR_SECONDS,
  anchorToAbsSeconds,
  formatDateKeyForDisplay,
  jdnToProlepticGregorian,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from './dayNumbers.js';
import { SEASON_FIRST_YEAR, SPRING_EQUINOX_ABS } from './seasonTables.js';
import { getTodayInUserTimeZone } from './timeZone.js';

export const ANCHOR_ASTRO_SPRING = Object.freeze({ y: -3925, m: 3, d: 20, h: 12, min: 0, s: 0 });
export const AM_ANCHOR_YEAR = 0;
export const ANNO_AETERNO_LABEL = 'Anno Aeterno';
export const MONTHS = Object.freeze([
  'Nisan',
  'Iyar',
  'Sivan',
  'Tammuz',
  'Av',
  'Elul',
  'Tishri',
  'Cheshvan',
  'Kislev',
  'Tevet',
  'Shevat',
  'Adar',
]);
export const WEEKDAYS_SHORT = Object.freeze(['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat']);
export const WEEKDAY_NAMES = Object.freeze([
  'Sunday',
  'Monday',
  'Tuesday',
  'Wednesday',
  'Thursday',
  'Friday',
  'Saturday',
]);
export const TEKUKAH = Object.freeze([
  Object.freeze({ id: 1, offset: 0, name: 'Spring', month: 'Adar' }),
  Object.freeze({ id: 2, offset: 90, name: 'Summer', month: 'Sivan' }),
  Object.freeze({ id: 3, offset: 181, name: 'Fall', month: 'Elul' }),
  Object.freeze({ id: 4, offset: 272, name: 'Winter', month: 'Kislev' }),
]);
export const Talvo_MONTH_STARTS_G = Object.freeze([
  0, 0, 30, 60, 91, 121, 151, 182, 212, 242, 273, 303, 333,
]);
export const _AM_MONTH_NUM_G = Object.freeze({
  Nisan: 1,
  Iyar: 2,
  Sivan: 3,
  Tammuz: 4,
  Av: 5,
  Elul: 6,
  Tishri: 7,
  Cheshvan: 8,
  Kislev: 9,
  Tevet: 10,
  Shevat: 11,
  Adar: 12,
  'Adar II': 13,
  'Leap Week': 14,
});

/** Upper Gregorian year of the default arrays: boundaries 0..7003, AM years 0..7003. */
export const DEFAULT_CALENDAR_UPPER_YEAR = ANCHOR_ASTRO_SPRING.y + 7002;
// Larger ranges are clamped here so a wild request cannot allocate without bound.
const MAX_CALENDAR_UPPER_YEAR = 10000;
const DAY_SECONDS = 86400;
const ANCHOR_ABS_SECONDS = anchorToAbsSeconds(ANCHOR_ASTRO_SPRING);

// The summer, fall and winter Tekufah days: month whose day 31 they are, days after 1 Nisan.
const MID_YEAR_TEKUFAH_OFFSETS = Object.freeze({ Sivan: 90, Elul: 181, Kislev: 272 });
const TEKUFAH_BY_OFFSET = new Map(TEKUKAH.filter((t) => t.offset > 0).map((t) => [t.offset, t]));

/** The default calendar arrays, built once at load. */
export let _calCache = null;
// One larger range (asked for by views beyond the default years), kept beside the default.
let _largerCalCache = null;

function toInteger(value) {
  if (typeof value === 'number') return Number.isInteger(value) ? value : null;
  if (typeof value === 'string' && /^\s*-?\d+\s*$/.test(value)) return Number(value);
  return null;
}

export function buildAstronomicalSpringAbsSecJPL(
  upToAstroYear,
  anchorSeconds = ANCHOR_ABS_SECONDS,
  baseYear = ANCHOR_ASTRO_SPRING.y,
) {
  const upperYear = Math.min(Math.floor(upToAstroYear), MAX_CALENDAR_UPPER_YEAR);
  const count = Math.max(1, upperYear - baseYear + 2) || 1;
  const springs = new Array(count);
  springs[0] = anchorSeconds;
  for (let n = 1; n < count; n++) {
    const row = baseYear + n - SEASON_FIRST_YEAR;
    springs[n] =
      row >= 0 && row < SPRING_EQUINOX_ABS.length
        ? SPRING_EQUINOX_ABS[row]
        : anchorSeconds + n * TROPICAL_YEAR_SECONDS;
  }
  return springs;
}

/**
 * Year boundaries (31 Adar at the anchor's time of day) and leap weeks: a leap
 * week follows boundary i when, without it, next year's equinox would lie 3.5
 * days or more after next year's boundary noon.
 */
export function buildAdar31AbsSeconds(springAbsList, anchorNisanAbs = ANCHOR_ABS_SECONDS) {
  const count = springAbsList?.length ?? 0;
  const adar31Secs = new Array(count);
  const leapFlags = new Array(count);
  if (count === 0) return { adar31Secs, leapFlags };
  adar31Secs[0] = anchorNisanAbs;
  leapFlags[0] = false;
  for (let i = 1; i < count; i++) {
    const boundary = adar31Secs[i - 1] + (leapFlags[i - 1] ? 371 : 364) * DAY_SECONDS;
    adar31Secs[i] = boundary;
    const nextDrift =
      i + 1 < count
        ? springAbsList[i + 1] - (boundary + 364 * DAY_SECONDS)
        : springAbsList[i] - boundary;
    leapFlags[i] = nextDrift >= DRIFT_THRESHOLD_SECONDS;
  }
  return { adar31Secs, leapFlags };
}

/** A fresh calendar arrays record for an upper Gregorian year (uncached). */
export function buildCalendarArrays(upperYear) {
  const springsAbs = buildAstronomicalSpringAbsSecJPL(upperYear);
  const { adar31Secs, leapFlags } = buildAdar31AbsSeconds(springsAbs, ANCHOR_ABS_SECONDS);
  const adar31Jdns = adar31Secs.map((secs) => Math.floor(secs / DAY_SECONDS));
  return { key: upperYear, springsAbs, adar31Secs, leapFlags, adar31Jdns };
}

/**
 * The calendar arrays for Gregorian years up to max(upToAstroYear, 3077).
 * Built once per effective upper year; the default range stays cached for
 * the life of the page, and one larger range is kept beside it.
 */
export function getCalendarArrays(upToAstroYear) {
  const requested = Math.floor(Number(upToAstroYear));
  const upperYear = Number.isFinite(requested)
    ? Math.min(Math.max(requested, DEFAULT_CALENDAR_UPPER_YEAR), MAX_CALENDAR_UPPER_YEAR)
    : DEFAULT_CALENDAR_UPPER_YEAR;
  if (upperYear === DEFAULT_CALENDAR_UPPER_YEAR) {
    _calCache ??= buildCalendarArrays(upperYear);
    return _calCache;
  }
  if (_largerCalCache?.key !== upperYear) _largerCalCache = buildCalendarArrays(upperYear);
  return _largerCalCache;
}

function defaultArrays() {
  return getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
}

/** Index i with adar31jdns[i] <= day < adar31jdns[i + 1], clamped to the arrays. */
export function findYearIndexForJdn(datejdn, adar31jdns) {
  const jdns = adar31jdns ?? defaultArrays().adar31Jdns;
  const last = jdns.length - 1;
  if (last <= 0 || !(datejdn >= jdns[0])) return 0;
  if (datejdn >= jdns[last]) return last;
  let lo = 0;
  let hi = last;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (jdns[mid] <= datejdn) lo = mid;
    else hi = mid;
  }
  return lo;
}

function amRecord(amYear, m, d, special, note) {
  return { amYear, m, d, special, note };
}

/** The AM date record of a day number. */
export function gregorianJdnToamParts(
  datejdn,
  adar31sec,
  leapFlags,
  amAnchorYear = AM_ANCHOR_YEAR,
  adar31JdnsCache,
) {
  let jdns = adar31JdnsCache?.length ? adar31JdnsCache : null;
  let flags = leapFlags?.length ? leapFlags : null;
  if (!jdns || !flags) {
    if (adar31sec?.length && flags) {
      jdns = adar31sec.map((secs) => Math.floor(secs / DAY_SECONDS));
    } else {
      ({ adar31Jdns: jdns, leapFlags: flags } = defaultArrays());
    }
  }
  const anchorYear = amAnchorYear ?? AM_ANCHOR_YEAR;
  if (!Number.isFinite(datejdn)) return amRecord(anchorYear, null, null, true, 'Past Adar 30');
  const day = Math.floor(datejdn);
  const i = findYearIndexForJdn(day, jdns);
  const boundary = jdns[i];
  const year = anchorYear + i;
  const leap = flags[i] === true;
  const nisan1 = boundary + (leap ? 8 : 1);

  if (leap && day > boundary && day < nisan1) {
    return amRecord(year - 1, null, null, true, 'Leap Week');
  }
  if (day === boundary) {
    return year === 0
      ? amRecord(0, 'Nisan', 0, true, 'Anchor')
      : amRecord(year - 1, 'Adar', 31, true, 'Tekufah (Spring)');
  }
  let k = day - nisan1;
  const tekufah = TEKUFAH_BY_OFFSET.get(k);
  if (tekufah) return amRecord(year, tekufah.month, 31, true, `Tekufah (${tekufah.name})`);
  if (k > 272) k -= 3;
  else if (k > 181) k -= 2;
  else if (k > 90) k -= 1;
  const monthIndex = Math.floor(k / 30);
  if (monthIndex < 0 || monthIndex > 11) return amRecord(year, null, null, true, 'Past Adar 30');
  return amRecord(year, MONTHS[monthIndex], (k % 30) + 1, false, null);
}

/** Position 1-7 of a leap-week day within its leap week, or null for other days. */
export function getLeapWeekDayNumber(datejdn) {
  const { adar31Jdns, leapFlags } = defaultArrays();
  const i = findYearIndexForJdn(datejdn, adar31Jdns);
  const n = datejdn - adar31Jdns[i];
  return leapFlags[i] && n >= 1 && n <= 7 ? n : null;
}

/** Number of AM years Y, fromYear <= Y < toYear, that end with a leap week. */
export function countLeapWeeksBetween(fromYear, toYear) {
  const counts = leapCountsBefore();
  const at = (year) => counts[Math.min(Math.max(year + 1 - AM_ANCHOR_YEAR, 0), counts.length - 1)];
  return toYear > fromYear ? at(toYear) - at(fromYear) : 0;
}

// counts[i] = leap weeks after boundaries 0..i-1 of the default arrays.
let _leapCounts = null;
function leapCountsBefore() {
  if (!_leapCounts) {
    const { leapFlags } = defaultArrays();
    _leapCounts = new Int32Array(leapFlags.length + 1);
    for (let i = 0; i < leapFlags.length; i++) {
      _leapCounts[i + 1] = _leapCounts[i] + (leapFlags[i] ? 1 : 0);
    }
  }
  return _leapCounts;
}

/** Day number of an AM date (month name or "Leap Week"/"Adar II"), or null. */
export function amDateToJdnGlobal(amYear, amMonthName, amDay) {
  const year = toInteger(amYear);
  if (year === null || typeof amMonthName !== 'string' || !amMonthName) return null;
  const { adar31Jdns, leapFlags } = defaultArrays();
  const i = year - AM_ANCHOR_YEAR;
  if (i < 0 || i >= adar31Jdns.length) return null;
  const day = amDay == null || amDay === '' ? 1 : toInteger(amDay);
  if (day === null) return null;
  const nisan1 = adar31Jdns[i] + (leapFlags[i] ? 8 : 1);
  if (amMonthName === 'Adar' && day === 31) {
    return i + 1 < adar31Jdns.length ? adar31Jdns[i + 1] : null;
  }
  if (day === 31 && Object.hasOwn(MID_YEAR_TEKUFAH_OFFSETS, amMonthName)) {
    return nisan1 + MID_YEAR_TEKUFAH_OFFSETS[amMonthName];
  }
  const n = Object.hasOwn(_AM_MONTH_NUM_G, amMonthName) ? _AM_MONTH_NUM_G[amMonthName] : 1;
  const offset = n <= 12 ? Talvo_MONTH_STARTS_G[n] : 364;
  return nisan1 + offset + (day - 1);
}

export function formatAMYear(amYear) {
  return Number(amYear) === 0 && amYear !== null && amYear !== ''
    ? ANNO_AETERNO_LABEL
    : `${amYear} AM`;
}

/** {amYear, amMonth, amDay, display} of a Gregorian key; null for an empty or unreadable key. */
export function calculateAMFromGregorian(gregorianDateStr) {
  const date = parseGregorianKey(gregorianDateStr);
  if (!date) return null;
  const jdn = prolepticGregorianToJdn(date.y, date.m, date.d);
  const { adar31Secs, leapFlags, adar31Jdns } = defaultArrays();
  const am = gregorianJdnToamParts(jdn, adar31Secs, leapFlags, AM_ANCHOR_YEAR, adar31Jdns);
  const yearText = formatAMYear(am.amYear);
  switch (am.note) {
    case 'Leap Week': {
      const n = jdn - adar31Jdns[findYearIndexForJdn(jdn, adar31Jdns)];
      return {
        amYear: am.amYear,
        amMonth: 'Leap Week',
        amDay: n,
        display: `Leap ${n}, ${yearText}`,
      };
    }
    case 'Anchor':
      return {
        amYear: am.amYear,
        amMonth: 'Nisan',
        amDay: 0,
        display: `Intercalary Day — Day the Sun was Created, ${yearText}`,
      };
    case 'Past Adar 30':
      return { amYear: am.amYear, amMonth: null, amDay: null, display: 'Past Adar 30' };
    default:
      return {
        amYear: am.amYear,
        amMonth: am.m,
        amDay: am.d,
        display: `${am.d} ${am.m}, ${yearText}`,
      };
  }
}

/** {dateStr, display} of an AM date (day 1-30, a Tekufah day 31, or Leap Week 1-7), or null. */
export function calculateGregorianFromAM(amYear, amMonth, amDay) {
  const jdn = amDateToJdnStrict(amYear, amMonth, amDay);
  if (jdn === null) return null;
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  const dateStr = toGregorianKey(y, m, d);
  return { dateStr, display: formatDateKeyForDisplay(dateStr) };
}

// Like amDateToJdnGlobal, but only for dates that name a real day of the calendar.
function amDateToJdnStrict(amYear, amMonth, amDay) {
  const year = toInteger(amYear);
  const day = toInteger(amDay);
  if (year === null || day === null || typeof amMonth !== 'string') return null;
  if (!Object.hasOwn(_AM_MONTH_NUM_G, amMonth)) return null;
  if (amMonth !== 'Leap Week' && day >= 1 && day <= 30) {
    return amDateToJdnGlobal(year, amMonth, day);
  }
  const { adar31Jdns, leapFlags } = defaultArrays();
  const i = year - AM_ANCHOR_YEAR;
  if (i < 0 || i >= adar31Jdns.length) return null;
  const closing = i + 1 < adar31Jdns.length ? adar31Jdns[i + 1] : null;
  if (amMonth === 'Adar' && day === 31) return closing;
  if (day === 31 && Object.hasOwn(MID_YEAR_TEKUFAH_OFFSETS, amMonth)) {
    return amDateToJdnGlobal(year, amMonth, day);
  }
  if (amMonth === 'Leap Week' && day >= 1 && day <= 7 && closing !== null && leapFlags[i + 1]) {
    return closing + day;
  }
  return null;
}

/** The AM date record of today in the user's time zone. */
export function getTodayamDate() {
  const today = getTodayInUserTimeZone();
  const { adar31Secs, leapFlags, adar31Jdns } = defaultArrays();
  return gregorianJdnToamParts(
    prolepticGregorianToJdn(today.y, today.m, today.d),
    adar31Secs,
    leapFlags,
    AM_ANCHOR_YEAR,
    adar31Jdns,
  );
}

// The arrays for the whole default range are built while the page loads.
getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
