// The lunar months of the Hindu and Buddhist calendars of South and South-East
// Asia (amanta reckoning): a month runs from new moon to new moon and is named
// by the sidereal sign the Sun enters during it (entering Aries makes Chaitra,
// month 1); a month in which the Sun enters no sign is a leap (adhika) month
// and takes the name of the month after it. Sidereal longitudes use the Lahiri
// ayanamsa. The lunar year of a Gregorian year starts with its Chaitra.
import { fullMoonJd, lunationNear, newMoonJd } from './lunations.js';
import { elongationCrossing, localDayOf, solarLongitude, solarTermJd } from '../astronomy/index.js';

export const INDIAN_LUNAR_MONTHS = Object.freeze([
  'Chaitra',
  'Vaishakha',
  'Jyeshtha',
  'Ashadha',
  'Shravana',
  'Bhadrapada',
  'Ashvin',
  'Kartika',
  'Margashirsha',
  'Pausha',
  'Magha',
  'Phalguna',
]);

/** Lahiri ayanamsa in degrees at a Julian date (linear in time; good to a few arc seconds over centuries near 2000). */
const ayanamsa = (jd) => 23.853 + (0.013969 * (jd - 2451545)) / 365.25;

const siderealSign = (jd) => {
  const longitude = solarLongitude(jd) - ayanamsa(jd);
  return Math.floor((longitude - 360 * Math.floor(longitude / 360)) / 30);
};

const yearCache = new Map();

/**
 * The lunations from the Chaitra of Gregorian year `year` to the one before
 * the next Chaitra: [{number (1-12), leap, lunation}], the lunation's new
 * moon beginning the month; null outside the seasonal tables.
 */
export function indianLunarYear(year) {
  if (!yearCache.has(year)) {
    // The Sun enters sidereal Aries about 24 days after the March equinox.
    const equinox = solarTermJd(year, 0);
    let months = null;
    if (equinox != null) {
      const entersAries = (k) =>
        siderealSign(newMoonJd(k)) !== 0 && siderealSign(newMoonJd(k + 1)) === 0;
      let k = lunationNear(equinox + 24) - 1;
      while (!entersAries(k)) k++;
      months = [];
      for (; months.length === 0 || !entersAries(k); k++) {
        const startSign = siderealSign(newMoonJd(k));
        const endSign = siderealSign(newMoonJd(k + 1));
        const leap = startSign === endSign;
        months.push({ number: leap ? ((endSign + 1) % 12) + 1 : endSign + 1, leap, lunation: k });
      }
    }
    yearCache.set(year, months);
  }
  return yearCache.get(year);
}

const FULL_MOON_TITHI_START = 168; // the Moon's elongation when the full-moon tithi begins
const EVENING_HOURS = 6; // a tithi beginning after 18:00 counts from the next day

/**
 * Day number, at a UTC offset, of a lunar month's phase in the lunar year of
 * Gregorian year `year`, or null when the year has no such month. Phases:
 * "full" the day of the full moon, "new" the day of the new moon that ends
 * the month, "poya" the day the full-moon tithi begins (the next day when it
 * begins after 18:00), as Sri Lanka reckons its Poya days. Month 0 with
 * `leap` is the year's leap month, whichever it is.
 */
export function indianLunarPhaseDay(year, month, phase, zoneHours, leap = false) {
  const found = indianLunarYear(year)?.find(
    (m) => m.leap === Boolean(leap) && (month === 0 ? leap : m.number === month),
  );
  if (!found) return null;
  if (phase === 'new') return localDayOf(newMoonJd(found.lunation + 1), zoneHours);
  const fullMoon = fullMoonJd(found.lunation);
  if (phase !== 'poya') return localDayOf(fullMoon, zoneHours);
  return localDayOf(tithiStartJd(found.lunation) + EVENING_HOURS / 24, zoneHours);
}

const tithiStarts = new Map();

/** Julian date (UT) at which the full-moon tithi of lunation k begins. */
function tithiStartJd(k) {
  if (!tithiStarts.has(k)) {
    const fullMoon = fullMoonJd(k);
    tithiStarts.set(k, elongationCrossing(FULL_MOON_TITHI_START, fullMoon - 12 / 12.19));
  }
  return tithiStarts.get(k);
}
