// The user's local time zone: the constants fixed when the page loads
// (recomputed only when a test pins the clock or the zone), UTC offsets of any
// instant, and today's wall-clock date in that zone.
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

function shortZoneName(timeZone, date) {
  try {
    const parts = new Intl.DateTimeFormat('en-US', {
      timeZone,
      timeZoneName: 'short',
    }).formatToParts(date);
    return parts.find((p) => p.type === 'timeZoneName')?.value || timeZone;
  } catch {
    return timeZone;
  }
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
  const loadInstant = now();
  LOCAL_TZ_LABEL = shortZoneName(USER_TIMEZONE, loadInstant);
  LOCAL_TZ_OFFSET = getLocalOffsetHours(loadInstant);
}

fixLocalZoneConstants();
onClockChange(fixLocalZoneConstants);
