// Whole AM years: where the calendar's years sit among the Gregorian ones and
// the helpers that answer for one whole year (its AM year at mid-June, its
// day range, today's AM year). Pure: the calendar arrays are passed in.
import { prolepticGregorianToJdn } from './dayNumbers.js';
import {
  ANCHOR_ASTRO_SPRING,
  AM_ANCHOR_YEAR,
  findYearIndexForJdn,
  gregorianJdnToamParts,
} from './amCalendar.js';
import { getTodayInUserTimeZone } from './timeZone.js';

/** AM year N begins in the spring of Gregorian (astronomical) year AM_EPOCH_GREGORIAN + N. */
export const AM_EPOCH_GREGORIAN = ANCHOR_ASTRO_SPRING.y;

/** The Gregorian year in whose spring AM year `amYear` begins. */
export function gregorianYearOfAmStart(amYear) {
  return AM_EPOCH_GREGORIAN + amYear;
}

/** The AM year that begins in the spring of Gregorian year `g`. */
export function amYearStartingIn(g) {
  return g - AM_EPOCH_GREGORIAN;
}

/** Converts one day number to its AM record with the shared calendar arrays. */
export function amPartsOf(jdn, cal) {
  return gregorianJdnToamParts(jdn, cal.adar31Secs, cal.leapFlags, AM_ANCHOR_YEAR, cal.adar31Jdns);
}

/** Number 1-7 of a leap-week day: days after the 31 Adar before it. */
export function leapDayNumber(jdn, cal) {
  return jdn - cal.adar31Jdns[findYearIndexForJdn(jdn, cal.adar31Jdns)];
}

/** AM year that holds 15 June of Gregorian year g (the year starting in g outside the range). */
export function amYearOfMidJune(g, cal) {
  const parts = amPartsOf(prolepticGregorianToJdn(g, 6, 15), cal);
  return parts ? parts.amYear : amYearStartingIn(g);
}

/** AM year of 1 June of Gregorian year g, or null outside the built years. */
export function amYearOfJuneFirst(g, cal) {
  const parts = amPartsOf(prolepticGregorianToJdn(g, 6, 1), cal);
  if (!parts || parts.amYear < 0 || parts.note === 'Past Adar 30') return null;
  return parts.amYear;
}

/**
 * The day range of AM year `target` (its own leap week included). Outside the
 * arrays the range falls back to 400 days around Gregorian year `year`, with
 * `fallback` set.
 */
export function talvoYearRange(target, year, cal) {
  const i = target - AM_ANCHOR_YEAR;
  const jdns = cal.adar31Jdns;
  if (i >= 0 && i + 1 < jdns.length) {
    const first = i === 0 ? jdns[0] : jdns[i] + (cal.leapFlags[i] ? 8 : 1);
    const last = jdns[i + 1] + (cal.leapFlags[i + 1] ? 7 : 0);
    return { first, last, fallback: false };
  }
  return {
    first: prolepticGregorianToJdn(year, 1, 1) - 400,
    last: prolepticGregorianToJdn(year, 12, 31) + 400,
    fallback: true,
  };
}

/** AM year of today in the user's time zone. */
export function todayAmYear(cal) {
  const t = getTodayInUserTimeZone();
  return amPartsOf(prolepticGregorianToJdn(t.y, t.m, t.d), cal).amYear;
}
