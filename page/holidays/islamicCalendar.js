// The Islamic (Hijri) calendar as the Umm al-Qura rule computes it: a month
// begins on the day after the evening at Mecca on which the conjunction has
// happened before sunset and the Moon sets after the Sun; otherwise a day
// later. The tabular calendar (30-year cycles of 354- and 355-day years from
// the civil epoch of 16 July 622) only numbers the months: each month is the
// lunation nearest its tabular start. Where the month is begun by sighting
// the new crescent the observed day may differ from this by a day.
import { calcMoonPos, calcSolarPos } from '../astronomy/index.js';
import { jdnToProlepticGregorian } from '../engine/index.js';
import { lunationNear, newMoonJd } from './lunations.js';

/** Day number of 1 Muharram 1 AH. */
const HIJRI_EPOCH_JDN = 1948440;

export const HIJRI_MONTHS = Object.freeze([
  'Muharram',
  'Safar',
  "Rabi' al-awwal",
  "Rabi' al-thani",
  'Jumada al-awwal',
  'Jumada al-thani',
  'Rajab',
  "Sha'ban",
  'Ramadan',
  'Shawwal',
  "Dhu al-Qi'dah",
  'Dhu al-Hijjah',
]);

/** Day number of a Hijri year, month (1-12) and day in the tabular calendar. */
export function tabularHijriToJdn(year, month, day) {
  return (
    HIJRI_EPOCH_JDN -
    1 +
    (year - 1) * 354 +
    Math.floor((3 + 11 * year) / 30) +
    29 * (month - 1) +
    Math.floor(month / 2) +
    day
  );
}

const MECCA = { latitude: 21.4225, longitude: 39.8262, zoneHours: 3 };
const SUNSET_ALTITUDE = -0.833;

const dateOf = (jdn) => jdnToProlepticGregorian(jdn);

/** The Sun's altitude at Mecca `hours` after midnight UT of day number `jdn`. */
function meccaSunAltitude({ y, m, d }, hours) {
  return calcSolarPos(y, m, d, hours, MECCA.latitude, MECCA.longitude).altitude;
}

/** The Moon's altitude above its setting horizon (parallax, semi-diameter, refraction) at Mecca. */
function meccaMoonAboveHorizon({ y, m, d }, hours) {
  const moon = calcMoonPos(y, m, d, hours, MECCA.latitude, MECCA.longitude);
  return moon.altitude - (0.7275 * moon.parallax - 0.5667);
}

/** Hours after midnight UT of sunset at Mecca on a date (bisection of the Sun's altitude, to a second). */
function meccaSunsetHours(date) {
  let low = 12; // 15:00 local: the Sun is up
  let high = 18; // 21:00 local: it has set
  while (high - low > 1 / 3600) {
    const mid = (low + high) / 2;
    if (meccaSunAltitude(date, mid) > SUNSET_ALTITUDE) low = mid;
    else high = mid;
  }
  return (low + high) / 2;
}

const monthStarts = new Map();

/** Day number of the first day of the month that lunation k begins, by the rule above. */
function monthStartOfLunation(k) {
  if (!monthStarts.has(k)) {
    const conjunction = newMoonJd(k);
    const day = Math.floor(conjunction + 0.5 + MECCA.zoneHours / 24);
    const date = dateOf(day);
    const sunset = meccaSunsetHours(date);
    const beforeSunset = conjunction < day - 0.5 + sunset / 24;
    const moonUp = meccaMoonAboveHorizon(date, sunset) > 0;
    monthStarts.set(k, beforeSunset && moonUp ? day + 1 : day + 2);
  }
  return monthStarts.get(k);
}

/** Day number of a Hijri year, month (1-12) and day. */
export function hijriToJdn(year, month, day) {
  const lunation = lunationNear(tabularHijriToJdn(year, month, 1) - 1);
  return monthStartOfLunation(lunation) + day - 1;
}

/** The Hijri year that holds a day number. */
export function hijriYearOfJdn(jdn) {
  let year = Math.floor((30 * (jdn - HIJRI_EPOCH_JDN) + 10646) / 10631);
  while (tabularHijriToJdn(year + 1, 1, 1) <= jdn) year++;
  while (tabularHijriToJdn(year, 1, 1) > jdn) year--;
  return year;
}

/** Day numbers of a Hijri month and day that fall within [fromJdn, toJdn] (none, one or two). */
export function hijriDatesBetween(month, day, fromJdn, toJdn) {
  const out = [];
  // Nothing before the first year of the Hijra.
  for (let year = Math.max(1, hijriYearOfJdn(fromJdn - 3)); ; year++) {
    const jdn = hijriToJdn(year, month, day);
    if (jdn > toJdn) return out;
    if (jdn >= fromJdn) out.push(jdn);
  }
}
