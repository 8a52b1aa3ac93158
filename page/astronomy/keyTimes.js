// Rising, culmination and setting of the Sun, the Moon and the planets for one
// local calendar day, found by sampling altitudes and interpolating linearly
// between samples. Rise and set follow the almanacs' definitions: the Sun's
// upper limb with standard refraction (geometric altitude −0.833°), the Moon
// with its parallax, semi-diameter and refraction (0.7275 π − 0.5667°); the
// planets against the geometric horizon. Culmination altitudes stay geometric.
import { jdnToProlepticGregorian, prolepticGregorianToJdn } from '../engine/index.js';
import { _positionAtDayOf, calcMoonPos, calcSolarPos } from './skyPositions.js';

/**
 * A local day at a place: the Gregorian date, the observer's latitude and
 * longitude in degrees, and the zone's offset in hours (local = UTC + offset;
 * 0 when missing).
 * @typedef {{year: number, month: number, day: number, lat: number, lon: number, offset?: number}} DayAndPlace
 */

/**
 * Altitude sampler of a local day (DayAndPlace): altitudeAt(localHour) turns the
 * local hour into a UTC day and hour and asks the body's position.
 */
function localAltitudeSampler(fn, { year, month, day, lat, lon, offset }) {
  const jdn = prolepticGregorianToJdn(year, month, day);
  const offsetHours = Number.isFinite(offset) ? offset : 0;
  const atDay =
    _positionAtDayOf(fn) ??
    ((dayNumber, utHour, lat, lon) => {
      const date = jdnToProlepticGregorian(dayNumber);
      return fn(date.y, date.m, date.d, utHour, lat, lon);
    });
  return (localHour) => {
    const u = localHour - offsetHours;
    const dayShift = Math.floor(u / 24);
    return atDay(jdn + dayShift, u - 24 * dayShift, lat, lon);
  };
}

/**
 * Samples the position every 1/samplesPerHour hour over `hours` hours from local
 * midnight; a rise or set is where the altitude crosses horizon(position). Returns the first (or, with lastCrossingWins, the last) rise and set,
 * the hour of the highest sample after the first and that altitude.
 * setNeedsRise: a set counts only after a rise was found, or when the body was
 * already up at local midnight if upAtMidnightCounts is set.
 */
function scanDay(
  altitudeAt,
  { hours, samplesPerHour, lastCrossingWins, setNeedsRise, upAtMidnightCounts, horizon },
) {
  const step = 1 / samplesPerHour;
  const sampleCount = hours * samplesPerHour;
  const aboveHorizon = (position) => position.altitude - horizon(position);
  let previous = aboveHorizon(altitudeAt(0));
  const upAtMidnight = previous >= 0;
  let rise = null;
  let set = null;
  let peakHour = null;
  let maxAlt = -90;
  for (let i = 1; i <= sampleCount; i++) {
    const hour = i / samplesPerHour;
    const position = altitudeAt(hour);
    const altitude = aboveHorizon(position);
    const crossing = hour - (altitude / (altitude - previous)) * step;
    if (previous < 0 && altitude >= 0 && (lastCrossingWins || rise === null)) {
      rise = crossing;
    } else if (previous >= 0 && altitude < 0 && (lastCrossingWins || set === null)) {
      const setAllowed = !setNeedsRise || rise !== null || (upAtMidnightCounts && upAtMidnight);
      if (setAllowed) set = crossing;
    }
    if (position.altitude > maxAlt) {
      maxAlt = position.altitude;
      peakHour = hour;
    }
    previous = altitude;
  }
  return { rise, set, peakHour, maxAlt };
}

// Sun and Moon: every minute over 30 hours, first crossings, a set only after a rise
// (for the Moon also when it was up at local midnight).
const SUN_SCAN = {
  hours: 30,
  samplesPerHour: 60,
  lastCrossingWins: false,
  setNeedsRise: true,
  horizon: () => -0.833,
};
const MOON_SCAN = {
  ...SUN_SCAN,
  upAtMidnightCounts: true,
  horizon: (position) => 0.7275 * position.parallax - 0.5667,
};
// Planets: every ten minutes over 24 hours, the last crossings of the day.
const PLANET_SCAN = {
  hours: 24,
  samplesPerHour: 6,
  lastCrossingWins: true,
  setNeedsRise: false,
  horizon: () => 0,
};

function scanLocalDay(fn, scan, dayAndPlace) {
  return scanDay(localAltitudeSampler(fn, dayAndPlace), scan);
}

/** Sunrise, solar noon and sunset in local hours from local midnight (null when none). */
export function findSolarKeyTimes(dayAndPlace) {
  const { rise, set, peakHour, maxAlt } = scanLocalDay(calcSolarPos, SUN_SCAN, dayAndPlace);
  return { sunriseH: rise, sunsetH: set, noonH: peakHour ?? 12, maxAlt };
}

/** Moonrise, transit and moonset in local hours from local midnight (null when none). */
export function findMoonKeyTimes(dayAndPlace) {
  const { rise, set, peakHour, maxAlt } = scanLocalDay(calcMoonPos, MOON_SCAN, dayAndPlace);
  return { moonriseH: rise, moonsetH: set, transitH: peakHour, maxAlt };
}

/** A planet's last rise and last set within the local day, its transit and highest altitude. */
export function findPlanetKeyTimes(fn, dayAndPlace) {
  const { rise, set, peakHour, maxAlt } = scanLocalDay(fn, PLANET_SCAN, dayAndPlace);
  return { riseH: rise, setH: set, transitH: peakHour, maxAlt };
}
