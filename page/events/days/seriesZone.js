// A zoned series' wall-clock times as instants, and those instants as the
// viewer's local day and time. Zone rules come from the platform once per
// zone and year (the engine's cached offset blocks, read through its one
// formatter per zone), so an occurrence costs arithmetic only.
import { jdnToProlepticGregorian, toGregorianKey, zoneOffsetHoursAt } from '../../engine/index.js';

export { isKnownTimeZone } from '../../store/seriesFields.js';

const HOUR_MS = 3600000;
const DAY_MS = 86400000;

/** Milliseconds of a wall-clock reading taken as if it were UTC (any year). */
function wallMs(jdn, minutes) {
  return (jdn - 2440588) * DAY_MS + minutes * 60000;
}

/** The zone's UTC offset at instant ms, in ms, from the engine's cached blocks of its rules. */
const offsetMs = (ms, zone) => Math.round(zoneOffsetHoursAt(ms, zone) * 3600000);

/**
 * The instant (ms) of the wall-clock time `minutes` after midnight of day
 * `jdn` in `zone`. A time the zone repeats (the fall-back hour) gives its
 * first instant; a time it skips (the spring-forward hour) is read with the
 * offset before the change, so it lands that much later, as calendar files do.
 */
export function zoneInstant(jdn, minutes, zone) {
  const wall = wallMs(jdn, minutes);
  const before = wall - offsetMs(wall - 12 * HOUR_MS, zone);
  const after = wall - offsetMs(wall + 12 * HOUR_MS, zone);
  const fits = (ms) => ms + offsetMs(ms, zone) === wall;
  if (fits(before) && fits(after)) return Math.min(before, after);
  if (fits(after)) return after;
  return before;
}

// Where a zone's day at a time of day lands for the viewer, shared by every
// series of that zone and time: "viewer zone|zone|minutes" → Map(zone day →
// {jdn, time, day}), where day is the zone day as the rules read it, made once.
const landings = new Map();
const MAX_LANDINGS = 50000;

/** The platform's local zone name, which the viewer's days and times are read in. */
export const viewerZoneName = () => Intl.DateTimeFormat().resolvedOptions().timeZone;

/**
 * A function from a zone's day (Julian day number) to where its time
 * `minutes` lands for the viewer: {jdn, time} (the viewer's local day and
 * "HH:MM"), remembered for every series of that zone and time.
 */
export function zoneLandings(zone, minutes, viewer = viewerZoneName()) {
  const key = `${viewer}|${zone}|${minutes}`;
  let byDay = landings.get(key);
  if (!byDay) {
    if (landings.size > 100) landings.clear();
    byDay = new Map();
    landings.set(key, byDay);
  }
  return (jdn) => {
    let landing = byDay.get(jdn);
    if (!landing) {
      if (byDay.size > MAX_LANDINGS) byDay.clear();
      landing = localDayAndTime(zoneInstant(jdn, minutes, zone), viewer);
      byDay.set(jdn, landing);
    }
    return landing;
  };
}

/**
 * The viewer's local day (jdn) and "HH:MM" of an instant, in the platform's
 * local zone (the zone event times are read in), from the cached offsets.
 */
export function localDayAndTime(instantMs, viewer = viewerZoneName()) {
  const local = instantMs + offsetMs(instantMs, viewer);
  const days = Math.floor(local / DAY_MS);
  const minutes = Math.floor((local - days * DAY_MS) / 60000);
  const hh = String(Math.floor(minutes / 60)).padStart(2, '0');
  return { jdn: days + 2440588, time: `${hh}:${String(minutes % 60).padStart(2, '0')}` };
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
