// A zoned series' wall-clock times as instants, and those instants as the
// viewer's local day and time. Zone rules come from the platform through the
// one cached formatter per zone of the engine (wallClockInZone), so a render
// creates no Intl.DateTimeFormat per occurrence.
import {
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
  toGregorianKey,
  wallClockInZone,
} from '../../engine/index.js';

export { isKnownTimeZone } from '../../store/seriesFields.js';

const HOUR_MS = 3600000;
/** Milliseconds of a wall-clock reading taken as if it were UTC (any year). */
function wallMs(jdn, minutes) {
  return (jdn - 2440588) * 86400000 + minutes * 60000;
}

function readingMs(instantMs, zone) {
  const w = wallClockInZone(new Date(instantMs), zone);
  return wallMs(prolepticGregorianToJdn(w.y, w.m, w.d), w.h * 60 + w.mi) + w.s * 1000;
}

/**
 * The instant (ms) of the wall-clock time `minutes` after midnight of day
 * `jdn` in `zone`. A time the zone repeats (the fall-back hour) gives its
 * first instant; a time it skips (the spring-forward hour) is read with the
 * offset before the change, so it lands that much later, as calendar files do.
 */
export function zoneInstant(jdn, minutes, zone) {
  const wall = wallMs(jdn, minutes);
  const offsetNear = (ms) => readingMs(ms, zone) - ms;
  const before = wall - offsetNear(wall - 12 * HOUR_MS);
  const after = wall - offsetNear(wall + 12 * HOUR_MS);
  const candidates = [before, after].filter((ms) => readingMs(ms, zone) === wall);
  return candidates.length ? Math.min(...candidates) : before;
}

/** The viewer's local day (jdn) and "HH:MM" of an instant (the platform's local zone, as the event times are read). */
export function localDayAndTime(instantMs) {
  const date = new Date(instantMs);
  const jdn = prolepticGregorianToJdn(date.getFullYear(), date.getMonth() + 1, date.getDate());
  const time = `${String(date.getHours()).padStart(2, '0')}:${String(date.getMinutes()).padStart(2, '0')}`;
  return { jdn, time };
}

/** The Gregorian day key of a Julian day number. */
export function gregorianKeyOfJdn(jdn) {
  const g = jdnToProlepticGregorian(jdn);
  return toGregorianKey(g.y, g.m, g.d);
}

/** {y, m, d, jdn} of a Julian day number, as the Gregorian rules read it. */
export function gregorianLookupDay(jdn) {
  return { ...jdnToProlepticGregorian(jdn), jdn };
}
