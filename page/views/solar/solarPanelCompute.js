// One day's series for the solar panel: hourly positions of the Sun, the Moon
// and the planets, their key times, the day's full moon and eclipse, and the
// current hour. Pure: the clock's instant is passed in.
import {
  prolepticGregorianToJdn,
  jdnToProlepticGregorian,
  getLocalOffsetHours,
  wallClockInZone,
  USER_TIMEZONE,
} from '../../engine/index.js';
import {
  calcSolarPos,
  calcMoonPos,
  findSolarKeyTimes,
  findMoonKeyTimes,
  findPlanetKeyTimes,
  PLANET_META,
  getLunarEclipseForDay,
  getEclipseColorInfo,
  getTrueFullMoonJdn,
} from '../../astronomy/index.js';
import { solarModeTiming, utcNoonOf } from './solarPanelModes.js';
import { fullMoonHourForDay, solarNowHour } from './solarPanelTime.js';

/** UTC date and hour of a local hour of a date (hours may run past midnight). */
export function localHourToUtc(jdn, localHour, offset) {
  const u = localHour - offset;
  const shift = Math.floor(u / 24);
  const { y, m, d } = jdnToProlepticGregorian(jdn + shift);
  return { y, m, d, hour: u - shift * 24 };
}

/** Offset and axis label of a mode on a date; local mode asks the user's zone. */
export function solarDayTiming(mode, year, month, day, { customOffset, lon } = {}) {
  const localOffset = mode === 'local' ? getLocalOffsetHours(utcNoonOf(year, month, day)) : 0;
  return solarModeTiming(mode, year, month, day, { localOffset, customOffset, lon });
}

function hourlySeries(fn, samples, lat, lon) {
  return samples.map((s) => fn(s.y, s.m, s.d, s.hour, lat, lon));
}

/**
 * Everything the panel draws for one date and place.
 * opts: {year, month, day, lat, lon, mode, offset, axisLabel, locName, nowDate}
 */
export function computeSolarDay(opts) {
  const { year, month, day, lat, lon, offset } = opts;
  const dayAndPlace = { year, month, day, lat, lon, offset };
  const jdn = prolepticGregorianToJdn(year, month, day);
  const samples = Array.from({ length: 25 }, (_, h) => localHourToUtc(jdn, h, offset));
  const planets = PLANET_META.map((meta) => ({
    key: meta.key,
    label: meta.label,
    emoji: meta.emoji,
    dotColor: meta.dotColor,
    series: hourlySeries(meta.fn, samples, lat, lon),
    keys: findPlanetKeyTimes(meta.fn, dayAndPlace),
  }));
  const eclipse = getLunarEclipseForDay(year, month, day);
  return {
    ...opts,
    sunSeries: hourlySeries(calcSolarPos, samples, lat, lon),
    moonSeries: hourlySeries(calcMoonPos, samples, lat, lon),
    sunKeys: findSolarKeyTimes(dayAndPlace),
    moonKeys: findMoonKeyTimes(dayAndPlace),
    planets,
    eclInfo: eclipse ? getEclipseColorInfo(eclipse) : null,
    fullMoonHour: fullMoonHourForDay(getTrueFullMoonJdn(jdn), jdn, offset),
    now: nowHourOf(opts),
  };
}

/** The current hour on the panel's axis, or null when the day is not today. */
function nowHourOf({ year, month, day, mode, offset, nowDate }) {
  const localWall = wallClockInZone(nowDate, USER_TIMEZONE);
  return solarNowHour({ mode, year, month, day, offset, nowDate, localWall });
}

// The last few days and places computed: reopening a day, the minute's
// refresh of today and going back to a place recompute only the current hour.
const recentDays = new Map();
const RECENT_DAYS = 8;

/** computeSolarDay, answered from the recent days when the day and place were computed. */
export function computeSolarDayRecent(opts) {
  const { nowDate, ...dayAndPlace } = opts;
  const key = JSON.stringify(dayAndPlace);
  let computed = recentDays.get(key);
  if (computed) {
    recentDays.delete(key);
  } else {
    computed = computeSolarDay(opts);
    if (recentDays.size >= RECENT_DAYS) recentDays.delete(recentDays.keys().next().value);
  }
  recentDays.set(key, computed);
  return { ...computed, nowDate, now: nowHourOf(opts) };
}
