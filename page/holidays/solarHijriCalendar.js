// The Solar Hijri calendar of Iran: the year begins (1 Farvardin, Nowruz) on
// the day, at Tehran's meridian (UTC+3:30), on which the March equinox falls
// before noon, else on the day after; the first six months have 31 days, the
// next five 30, and Esfand 29 or 30 up to the next Nowruz.
import { localDayOf, solarTermJd } from '../astronomy/index.js';

export const SOLAR_HIJRI_MONTHS = Object.freeze([
  'Farvardin',
  'Ordibehesht',
  'Khordad',
  'Tir',
  'Mordad',
  'Shahrivar',
  'Mehr',
  'Aban',
  'Azar',
  'Dey',
  'Bahman',
  'Esfand',
]);

const TEHRAN_HOURS = 3.5;

/** Day number of 1 Farvardin of the Solar Hijri year that begins in March of `year`. */
export function nowruzJdn(year) {
  const equinox = solarTermJd(year, 0);
  // Counting the day from noon: an equinox in the afternoon starts the year a day later.
  return equinox == null ? null : localDayOf(equinox + 0.5, TEHRAN_HOURS);
}

/**
 * Day number of a month (1-12) and day of the Solar Hijri year that begins in
 * March of `year` (its last three months fall in the next Gregorian year);
 * null for a day the year does not have.
 */
export function solarHijriDateToJdn(year, month, day) {
  const start = nowruzJdn(year);
  const next = nowruzJdn(year + 1);
  if (start == null || next == null || !(month >= 1 && month <= 12)) return null;
  const monthStart = start + (month <= 6 ? (month - 1) * 31 : 186 + (month - 7) * 30);
  const monthEnd = month === 12 ? next : monthStart + (month <= 6 ? 31 : 30);
  const jdn = monthStart + day - 1;
  return day >= 1 && jdn < monthEnd ? jdn : null;
}
