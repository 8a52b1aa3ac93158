// The user's local time zone: its UTC offset at any instant (the local times
// shown use the offset of their own instant), the offset and label fixed when
// the page loads (recomputed only when a test pins the clock or the zone; the
// drift series use them), and today's wall-clock date in that zone.
import { getTimeZone, now, onClockChange } from '../platform/clock.js';

export let USER_TIMEZONE = 'UTC';
export let LOCAL_TZ_LABEL = 'UTC';
export let LOCAL_TZ_OFFSET = 0;

const formatters = new Map();

function wallClockFormatter(timeZone) {
  let formatter = formatters.get(timeZone);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat('en-US', {
      timeZone,
      hourCycle: 'h23',
      era: 'short',
      year: 'numeric',
      month: 'numeric',
      day: 'numeric',
      hour: 'numeric',
      minute: 'numeric',
      second: 'numeric',
    });
    formatters.set(timeZone, formatter);
  }
  return formatter;
}

/**
 * The wall-clock date and time of an instant in a zone: {y, m, d, h, mi, s}
 * with the astronomical year (1 BC is 0).
 */
export function wallClockInZone(date, timeZone) {
  const parts = {};
  for (const { type, value } of wallClockFormatter(timeZone).formatToParts(date)) {
    parts[type] = value;
  }
  const year = Number(parts.year);
  return {
    y: /^B/i.test(parts.era ?? '') ? 1 - year : year,
    m: Number(parts.month),
    d: Number(parts.day),
    h: Number(parts.hour) % 24,
    mi: Number(parts.minute),
    s: Number(parts.second),
  };
}

function wallClockMs(w) {
  const date = new Date(Date.UTC(2000, w.m - 1, w.d, w.h, w.mi, w.s));
  date.setUTCFullYear(w.y);
  return date.getTime();
}

/** UTC offset of a zone at an instant, in hours (5.5 for UTC+5:30), read from the platform's zone data. */
function zoneOffsetHours(instant, timeZone) {
  const utcSeconds = Math.floor(instant.getTime() / 1000) * 1000;
  return (wallClockMs(wallClockInZone(instant, timeZone)) - utcSeconds) / 3600000;
}

/** UTC offset of the user's zone at an instant, in hours (5.5 for UTC+5:30). */
export function getLocalOffsetHours(date) {
  const instant = date instanceof Date ? date : new Date(date);
  try {
    const hours = zoneOffsetHours(instant, USER_TIMEZONE);
    if (Number.isFinite(hours)) return hours;
  } catch {
    // fall through to the platform's own offset
  }
  const platformMinutes = instant.getTimezoneOffset();
  return Number.isFinite(platformMinutes) ? -platformMinutes / 60 : 0;
}

const UNIX_EPOCH_JD = 2440587.5;
const MINUTE_MS = 60000;
const WEEK_MS = 7 * 86400000;
const BLOCK_WEEKS = 52;
const BLOCK_LIMIT = 4000;
const offsetBlocks = new Map();

/**
 * The offsets of a zone (the user's when null) over one block of 52 weeks:
 * [[fromMs, hours], ...] in time order. Zones change offset at most a few
 * times a year, never twice in a week, so weekly samples find every change
 * and a bisection places it to the minute: about 80 platform look-ups for a
 * year of instants.
 */
function offsetBlock(block, zone = null) {
  const cacheKey = zone === null ? block : `${zone}|${block}`;
  let segments = offsetBlocks.get(cacheKey);
  if (segments) return segments;
  const start = block * BLOCK_WEEKS * WEEK_MS;
  const at = (ms) =>
    zone === null ? getLocalOffsetHours(new Date(ms)) : zoneOffsetHours(new Date(ms), zone);
  segments = [[-Infinity, at(start)]];
  for (let week = 1; week <= BLOCK_WEEKS; week++) {
    let before = start + (week - 1) * WEEK_MS;
    let after = start + week * WEEK_MS;
    const offset = at(after);
    if (offset === segments[segments.length - 1][1]) continue;
    while (after - before > MINUTE_MS) {
      const middle = before + Math.floor((after - before) / 2 / MINUTE_MS) * MINUTE_MS;
      if (at(middle) === offset) after = middle;
      else before = middle;
    }
    segments.push([after, offset]);
  }
  if (offsetBlocks.size >= BLOCK_LIMIT) offsetBlocks.clear();
  offsetBlocks.set(cacheKey, segments);
  return segments;
}

/** The offset in hours at instant ms from the cached blocks of a zone (the user's when null). */
function cachedOffsetHours(ms, zone = null) {
  const segments = offsetBlock(Math.floor(ms / (BLOCK_WEEKS * WEEK_MS)), zone);
  let hours = segments[0][1];
  for (let i = 1; i < segments.length && segments[i][0] <= ms; i++) hours = segments[i][1];
  return hours;
}

/**
 * UTC offset of a named zone at instant ms, in hours, from cached blocks of
 * its rules: what many instants of one zone cost (a series kept in its zone).
 */
export function zoneOffsetHoursAt(ms, zone) {
  return cachedOffsetHours(ms, zone);
}

/**
 * UTC offset of the user's zone, in hours, at the instant of a UT Julian date:
 * the zone's own rules at that instant (daylight saving included), so a
 * December time in Berlin reads UTC+1 and a June one UTC+2.
 */
export function localOffsetAtJd(jd) {
  // A Julian date carries about 50 µs of rounding: whole milliseconds keep an
  // instant on the side of a change it was made for.
  return cachedOffsetHours(Math.round((jd - UNIX_EPOCH_JD) * 86400000));
}

/** The one label form of an offset: "UTC+1", "UTC-5", "UTC+5:30", "UTC+0". */
export function utcOffsetLabel(hours) {
  const minutes = Math.round(Math.abs(hours) * 60);
  const whole = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return `UTC${hours < 0 ? '-' : '+'}${whole}${rest ? `:${String(rest).padStart(2, '0')}` : ''}`;
}

/** Today's date and time of day in the user's zone: {y, m, d, h, mi, s}. */
export function getTodayInUserTimeZone() {
  const instant = now();
  try {
    return wallClockInZone(instant, USER_TIMEZONE);
  } catch {
    return {
      y: instant.getFullYear(),
      m: instant.getMonth() + 1,
      d: instant.getDate(),
      h: instant.getHours(),
      mi: instant.getMinutes(),
      s: instant.getSeconds(),
    };
  }
}

function fixLocalZoneConstants() {
  USER_TIMEZONE = getTimeZone();
  offsetBlocks.clear();
  const loadInstant = now();
  LOCAL_TZ_OFFSET = getLocalOffsetHours(loadInstant);
  LOCAL_TZ_LABEL = utcOffsetLabel(LOCAL_TZ_OFFSET);
}

fixLocalZoneConstants();
onClockChange(fixLocalZoneConstants);
