// Wall-clock times in named zones for calendar files: turning a zone's wall
// time into an instant and back (through Intl, which knows the IANA zones),
// and describing the user's zone as a VTIMEZONE from its rules of one year.
import { ICAL } from './icsFormat.js';
import { daysInGregorianMonth } from '../../engine/dayNumbers.js';
import { wallClockInZone } from '../../engine/timeZone.js';

const HOUR_MS = 3600000;
const DAY_MS = 24 * HOUR_MS;

/** Milliseconds of a wall time {y, m, d, h, mi, s} read as if it were UTC. */
export function wallMs(w) {
  const date = new Date(Date.UTC(2000, w.m - 1, w.d, w.h ?? 0, w.mi ?? 0, w.s ?? 0));
  date.setUTCFullYear(w.y);
  return date.getTime();
}

// Zone names asked about, with the answer: a file names its few zones on every
// time, and making an Intl.DateTimeFormat to find out costs far more than a
// conversion.
const knownZones = new Map();
const MAX_REMEMBERED_ZONES = 1000;

/** True when Intl knows the zone name. */
export function isKnownZone(zone) {
  let known = knownZones.get(zone);
  if (known === undefined) {
    try {
      new Intl.DateTimeFormat('en-US', { timeZone: zone });
      known = true;
    } catch {
      known = false;
    }
    if (knownZones.size >= MAX_REMEMBERED_ZONES) knownZones.clear();
    knownZones.set(zone, known);
  }
  return known;
}

// The zone names Windows programs (Outlook, Exchange) write most, with the
// IANA zone each stands for.
const WINDOWS_ZONES = {
  'pacific standard time': 'America/Los_Angeles',
  'mountain standard time': 'America/Denver',
  'central standard time': 'America/Chicago',
  'eastern standard time': 'America/New_York',
  'atlantic standard time': 'America/Halifax',
  'gmt standard time': 'Europe/London',
  'greenwich standard time': 'Atlantic/Reykjavik',
  'w. europe standard time': 'Europe/Berlin',
  'romance standard time': 'Europe/Paris',
  'central europe standard time': 'Europe/Budapest',
  'central european standard time': 'Europe/Warsaw',
  'e. europe standard time': 'Europe/Chisinau',
  'fle standard time': 'Europe/Kiev',
  'gtb standard time': 'Europe/Bucharest',
  'russian standard time': 'Europe/Moscow',
  'india standard time': 'Asia/Kolkata',
  'china standard time': 'Asia/Shanghai',
  'tokyo standard time': 'Asia/Tokyo',
  'aus eastern standard time': 'Australia/Sydney',
  'new zealand standard time': 'Pacific/Auckland',
};

/** An IANA name for a TZID, also from the "/vendor/…/Europe/Berlin" and Windows forms; or null. */
export function ianaZone(tzid) {
  if (!tzid) return null;
  const windows = WINDOWS_ZONES[String(tzid).trim().toLowerCase()];
  if (windows && isKnownZone(windows)) return windows;
  const parts = String(tzid).replace(/^"|"$/g, '').split('/').filter(Boolean);
  for (let take = Math.min(parts.length, 3); take >= 1; take--) {
    const name = parts.slice(-take).join('/');
    if (isKnownZone(name) && (take > 1 || name === 'UTC')) return name;
  }
  return null;
}

/** UTC offset of a zone at an instant, in milliseconds. */
export function zoneOffsetMs(ms, zone) {
  if (zone === 'UTC') return 0;
  return wallMs(wallClockInZone(new Date(ms), zone)) - ms;
}

/**
 * The instant of a wall time in a zone. A time that the zone skips (the hour
 * lost in spring) lands an hour later, as most calendar programs read it; a
 * time the zone has twice (the hour repeated in autumn) is its first instant.
 */
export function zonedWallToMs(wall, zone) {
  const local = wallMs(wall);
  const before = zoneOffsetMs(local - DAY_MS, zone);
  const after = zoneOffsetMs(local + DAY_MS, zone);
  if (before === after) return local - before;
  const fits = [local - before, local - after].filter(
    (ms) => zoneOffsetMs(ms, zone) === local - ms,
  );
  return fits.length ? Math.min(...fits) : local - before;
}

/** Wall time {y, m, d, h, mi, s} of an instant in a zone. */
export const msToZonedWall = (ms, zone) =>
  zone === 'UTC' ? fieldsOf(ms) : wallClockInZone(new Date(ms), zone);

/** UTC date fields {y, m, d, h, mi, s} of milliseconds (the astronomical year). */
function fieldsOf(ms) {
  const date = new Date(ms);
  return {
    y: date.getUTCFullYear(),
    m: date.getUTCMonth() + 1,
    d: date.getUTCDate(),
    h: date.getUTCHours(),
    mi: date.getUTCMinutes(),
    s: date.getUTCSeconds(),
  };
}

// ---- VTIMEZONE of the user's zone ----

const WEEKDAY_CODES = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];

/** The instants within a year at which the zone's offset changes (to the minute). */
function transitionsOfYear(year, zone) {
  const found = [];
  let from = Date.UTC(year, 0, 1);
  let offset = zoneOffsetMs(from, zone);
  for (let day = 1; day <= 366; day++) {
    const to = Date.UTC(year, 0, 1) + day * 24 * HOUR_MS;
    const next = zoneOffsetMs(to, zone);
    if (next !== offset) {
      let lo = from;
      let hi = to;
      while (hi - lo > 60000) {
        const mid = lo + Math.floor((hi - lo) / 120000) * 60000;
        if (zoneOffsetMs(mid, zone) === offset) lo = mid;
        else hi = mid;
      }
      found.push({ at: hi, from: offset, to: next });
      offset = next;
    }
    from = to;
  }
  return found;
}

function observance(name, fromMs, toMs, start, rrule) {
  const part = new ICAL.Component(name);
  part.addPropertyWithValue('dtstart', ICAL.Time.fromData(start));
  part.addPropertyWithValue('tzoffsetfrom', ICAL.UtcOffset.fromSeconds(fromMs / 1000));
  part.addPropertyWithValue('tzoffsetto', ICAL.UtcOffset.fromSeconds(toMs / 1000));
  if (rrule) part.addPropertyWithValue('rrule', ICAL.Recur.fromString(rrule));
  return part;
}

/** The yearly rule of a change on a local day ("the last Sunday of March"), and its day in 1970. */
function yearlyRule({ y, m, d }) {
  const weekday = (year, day) => new Date(Date.UTC(year, m - 1, day)).getUTCDay();
  const nth = d + 7 > daysInGregorianMonth(y, m) ? -1 : Math.ceil(d / 7);
  const code = WEEKDAY_CODES[weekday(y, d)];
  const days = [];
  for (let day = 1; day <= daysInGregorianMonth(1970, m); day++) {
    if (weekday(1970, day) === weekday(y, d)) days.push(day);
  }
  return {
    rule: `FREQ=YEARLY;BYMONTH=${m};BYDAY=${nth}${code}`,
    day1970: nth < 0 ? days.at(-1) : days[nth - 1],
  };
}

/**
 * A VTIMEZONE for the zone as it behaves in `year`: one STANDARD observance
 * for a zone without daylight saving, else STANDARD and DAYLIGHT with yearly
 * rules. Readers that know the IANA name use their own data; the others get
 * the present rules, which is what calendar programs commonly write.
 */
export function buildVtimezone(zone, year) {
  const vtimezone = new ICAL.Component('vtimezone');
  vtimezone.addPropertyWithValue('tzid', zone);
  const changes = transitionsOfYear(year, zone);
  if (changes.length !== 2) {
    const offset = zoneOffsetMs(Date.UTC(year, 0, 1), zone);
    const start = { year: 1970, month: 1, day: 1, hour: 0, minute: 0 };
    vtimezone.addSubcomponent(observance('standard', offset, offset, start));
    return vtimezone;
  }
  for (const change of changes) {
    // An observance starts at the local time of the change, read before it.
    const local = fieldsOf(change.at + change.from);
    const { rule, day1970 } = yearlyRule(local);
    const start = { year: 1970, month: local.m, day: day1970, hour: local.h, minute: local.mi };
    const name = change.to > change.from ? 'daylight' : 'standard';
    vtimezone.addSubcomponent(observance(name, change.from, change.to, start, rule));
  }
  return vtimezone;
}
