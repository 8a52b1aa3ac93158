// The Sun's apparent ecliptic longitude and the instants it reaches a given
// longitude (the solar terms), for the lunisolar calendar and the equinox and
// solstice days. The four seasonal instants come from the engine's tables; the
// other terms from the low-precision solar theory (about 0.01°, a quarter of
// an hour), corrected by that theory's error at the surrounding seasons.
import {
  getAstroAutumnForYear,
  getAstroSummerForYear,
  getAstroWinterForYear,
  getDeltaT,
  getJPLSpringEquinox,
} from '../engine/index.js';

const DEG = Math.PI / 180;
const SECONDS_PER_DAY = 86400;
const MEAN_DEGREES_PER_DAY = 360 / 365.2422;
const SEASONS = [
  getJPLSpringEquinox,
  getAstroSummerForYear,
  getAstroAutumnForYear,
  getAstroWinterForYear,
];

const reduce360 = (deg) => deg - 360 * Math.floor(deg / 360);

const deltaTByTenthYear = new Map();

/** ΔT in days near a Julian date, taken at the nearest tenth of a year (it changes slowly). */
export function deltaTDays(jd) {
  const tenth = Math.round((2000 + (jd - 2451545) / 365.2425) * 10);
  let days = deltaTByTenthYear.get(tenth);
  if (days === undefined)
    deltaTByTenthYear.set(tenth, (days = getDeltaT(tenth / 10) / SECONDS_PER_DAY));
  return days;
}

/** Apparent geocentric longitude of the Sun in degrees at a Julian date in UT. */
export function solarLongitude(jdUt) {
  const T = (jdUt + deltaTDays(jdUt) - 2451545) / 36525;
  const L0 = 280.46646 + T * (36000.76983 + 0.0003032 * T);
  const M = (357.52911 + T * (35999.05029 - 0.0001537 * T)) * DEG;
  const C =
    (1.914602 - T * (0.004817 + 0.000014 * T)) * Math.sin(M) +
    (0.019993 - 0.000101 * T) * Math.sin(2 * M) +
    0.000289 * Math.sin(3 * M);
  const omega = (125.04 - 1934.136 * T) * DEG;
  return reduce360(L0 + C - 0.00569 - 0.00478 * Math.sin(omega));
}

/** Julian date (UT) at which the formula above reads `degrees`, near `guessJd`. */
function formulaCrossing(degrees, guessJd) {
  let jd = guessJd;
  for (let i = 0; i < 6; i++) {
    const gap = reduce360(degrees - solarLongitude(jd) + 180) - 180;
    jd += gap / MEAN_DEGREES_PER_DAY;
    if (Math.abs(gap) < 1e-7) break;
  }
  return jd;
}

/** Julian date (UT) of a season of a year from the tables (0 March equinox … 3 December solstice), or null. */
function seasonJd(year, season) {
  const row = SEASONS[season](year);
  return row ? row.absSeconds / SECONDS_PER_DAY - 0.5 : null;
}

/**
 * Julian date (UT) at which the Sun's longitude reaches `degrees` (0-359) in
 * Gregorian year `year`, or null outside the seasonal tables. Multiples of 90°
 * are the table instants; between them the formula's crossing is shifted by
 * its error at the two neighbouring seasons, interpolated.
 */
export function solarTermJd(year, degrees) {
  const fromSpring = reduce360(degrees);
  const season = Math.floor(fromSpring / 90);
  const startJd = seasonJd(year, season);
  if (startJd == null) return null;
  if (fromSpring % 90 === 0) return startJd;
  const endJd = season === 3 ? seasonJd(year + 1, 0) : seasonJd(year, season + 1);
  if (endJd == null) return null;
  const startError = formulaCrossing(season * 90, startJd) - startJd;
  const endError = formulaCrossing((season + 1) * 90, endJd) - endJd;
  const share = (fromSpring - season * 90) / 90;
  const guess = startJd + share * (endJd - startJd);
  return formulaCrossing(fromSpring, guess) - (startError + share * (endError - startError));
}

/** Day number of the civil day that holds a Julian date (UT) at a fixed UTC offset in hours. */
export function localDayOf(jdUt, zoneHours) {
  return Math.floor(jdUt + 0.5 + zoneHours / 24);
}
