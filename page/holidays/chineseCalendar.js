// The Chinese lunisolar calendar at a fixed UTC offset (+8 China and Taiwan,
// +9 Korea, +7 Vietnam), computed astronomically: a month starts on the civil
// day of a new moon; the month that holds the December solstice is the 11th;
// in a solstice year of 13 months the first month without a major solar term
// (a multiple of 30° of solar longitude) is a leap month repeating the
// previous month's number.
import { fullMoonJd, lunationStartingOnOrBefore, newMoonDay } from './lunations.js';
import { localDayOf, solarLongitude, solarTermJd } from '../astronomy/index.js';

const WINTER_SOLSTICE = 270;

/** Index (0-11) of the last major term reached by the start of civil day `jdn`. */
function majorTermAt(jdn, zoneHours) {
  return Math.floor(solarLongitude(jdn - 0.5 - zoneHours / 24) / 30);
}

/**
 * The months from the 11th month before the December solstice of `year - 1`
 * to the one before the 11th month of `year`: [{number, leap, startJdn}], or
 * null outside the seasonal tables.
 */
function solsticeYearMonths(year, zoneHours) {
  const fromJd = solarTermJd(year - 1, WINTER_SOLSTICE);
  const toJd = solarTermJd(year, WINTER_SOLSTICE);
  if (fromJd == null || toJd == null) return null;
  const first = lunationStartingOnOrBefore(localDayOf(fromJd, zoneHours), zoneHours);
  const next11 = lunationStartingOnOrBefore(localDayOf(toJd, zoneHours), zoneHours);
  let leapPending = next11 - first === 13;
  const months = [];
  let number = 11;
  for (let k = first; k < next11; k++) {
    const startJdn = newMoonDay(k, zoneHours);
    const noMajorTerm =
      majorTermAt(startJdn, zoneHours) === majorTermAt(newMoonDay(k + 1, zoneHours), zoneHours);
    if (k > first && leapPending && noMajorTerm) {
      months.push({ number, leap: true, startJdn });
      leapPending = false;
      continue;
    }
    if (k > first) number = (number % 12) + 1;
    months.push({ number, leap: false, startJdn });
  }
  return months;
}

const yearCache = new Map();

/**
 * The months of the Chinese year whose first month starts in Gregorian year
 * `year`, from month 1 to month 12 (leap months in place), each
 * {number, leap, startJdn}; null outside the seasonal tables.
 */
export function chineseYearMonths(year, zoneHours) {
  const key = `${year}|${zoneHours}`;
  if (!yearCache.has(key)) {
    const these = solsticeYearMonths(year, zoneHours);
    const next = solsticeYearMonths(year + 1, zoneHours);
    let months = null;
    if (these && next) {
      const firstOf = (list) => list.findIndex((m) => m.number === 1 && !m.leap);
      months = [...these.slice(firstOf(these)), ...next.slice(0, firstOf(next))];
    }
    yearCache.set(key, months);
  }
  return yearCache.get(key);
}

/**
 * Day number of a day of a Chinese month in the Chinese year that starts in
 * Gregorian year `year`, or null when that year has no such (leap) month.
 */
export function chineseDateToJdn(year, month, day, zoneHours, leap = false) {
  const found = findMonth(year, month, zoneHours, leap);
  return found ? found.startJdn + day - 1 : null;
}

const findMonth = (year, month, zoneHours, leap) =>
  chineseYearMonths(year, zoneHours)?.find((m) => m.number === month && m.leap === Boolean(leap));

/** Day number of the full moon of a Chinese month (the 14th to 16th day), or null. */
export function chineseFullMoonJdn(year, month, zoneHours, leap = false) {
  const found = findMonth(year, month, zoneHours, leap);
  if (!found) return null;
  return localDayOf(fullMoonJd(lunationStartingOnOrBefore(found.startJdn, zoneHours)), zoneHours);
}
