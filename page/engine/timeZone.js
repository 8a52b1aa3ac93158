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

/** UTC offset of the user's zone at an instant, in hours (5.5 for UTC+5:30). */
export function getLocalOffsetHours(date) {
  const instant = date instanceof Date ? date : new Date(date);
  try {
    const zoned = wallClockMs(wallClockInZone(instant, USER_TIMEZONE));
    const utc = wallClockMs(wallClockInZone(instant, 'UTC'));
    const hours = (zoned - utc) / 3600000;
    if (Number.isFinite(hours)) return hours;
  } catch {
    // fall through to the platform's own offset
  }
  const platformMinutes = instant.getTimezoneOffset();
  return Number.isFinite(platformMinutes) ? -platformMinutes / 60 : 0;
}

const UNIX_EPOCH_JD = 2440587.5;
const OFFSET_CACHE_LIMIT = 50000;
const offsetByHour = new Map();

/**
 * UTC offset of the user's zone, in hours, at the instant of a UT Julian date:
 * the zone's own rules at that instant (daylight saving included), so a
 * December time in Berlin reads UTC+1 and a June one UTC+2.
 */
export function localOffsetAtJd(jd) {
  // Zones change offset on the hour, so one answer per UT hour is exact; the
  // cache spares a year of cells thousands of Intl look-ups.
  const hour = Math.floor(jd * 24);
  let hours = offsetByHour.get(hour);
  if (hours === undefined) {
    if (offsetByHour.size >= OFFSET_CACHE_LIMIT) offsetByHour.clear();
    hours = getLocalOffsetHours(new Date((hour / 24 - UNIX_EPOCH_JD) * 86400000));
    offsetByHour.set(hour, hours);
  }
  return hours;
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
  offsetByHour.clear();
  const loadInstant = now();
  LOCAL_TZ_OFFSET = getLocalOffsetHours(loadInstant);
  LOCAL_TZ_LABEL = utcOffsetLabel(LOCAL_TZ_OFFSET);
}

fixLocalZoneConstants();
onClockChange(fixLocalZoneConstants);
