// Day keys as local date-times, times of day on a 12-hour clock, today's key,
// and the hover text of the equinox and solstice marks.
import {
  SHORT_MONTH_NAMES,
  formatBcYear,
  jdnToProlepticGregorian,
  mod,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from './dayNumbers.js';
import {
  calculateGregorianFromAM,
  formatAMYear,
  getCalendarArrays,
  getLeapWeekDayNumber,
  gregorianJdnToamParts,
} from './amCalendar.js';
import { leapdayLabel } from './amArithmetic.js';
import { localOffsetAtJd, utcOffsetLabel } from './timeZone.js';
import { now } from '../platform/clock.js';

const TIME_OF_DAY = /^\s*(\d{1,2}):(\d{2})/;

/**
 * The local date-time (platform time zone) of a day key and an optional
 * "HH:MM"; local midnight without a time. An AM key is converted first; a key
 * that names no day gives the current instant.
 */
export function parseEventDateTime(dateKey, timeStr) {
  let key = dateKey;
  if (typeof key === 'string' && key.startsWith('AM-')) {
    const am = parseAMKey(key);
    const g = am && calculateGregorianFromAM(am.year, am.month, am.day);
    if (!g) return now();
    key = g.dateStr;
  }
  const day = parseGregorianKey(key);
  if (!day) return now();
  const time = typeof timeStr === 'string' ? TIME_OF_DAY.exec(timeStr) : null;
  const result = new Date(2000, 0, 1, 0, 0, 0, 0);
  // setFullYear keeps years 0..99 as they are (the Date constructor would read them as 19xx).
  result.setFullYear(day.y, day.m - 1, day.d);
  result.setHours(time ? Number(time[1]) : 0, time ? Number(time[2]) : 0, 0, 0);
  return result;
}

function twelveHour(h) {
  return { h12: mod(h, 12) || 12, half: h < 12 ? 'AM' : 'PM' };
}

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

/** "HH:MM" -> "h:MM AM/PM"; "" for an empty or unreadable time. */
export function formatTimeWithAMPM(timeStr) {
  const time = typeof timeStr === 'string' ? TIME_OF_DAY.exec(timeStr) : null;
  if (!time) return '';
  return to12hm(Number(time[1]), Number(time[2]));
}

export function to12h(h, m, s) {
  const { h12, half } = twelveHour(h);
  return `${h12}:${twoDigits(m)}:${twoDigits(s)} ${half}`;
}

export function to12hm(h, m) {
  const { h12, half } = twelveHour(h);
  return `${h12}:${twoDigits(m)} ${half}`;
}

/** Today's Gregorian key by the platform's local clock. */
export function todayISO() {
  const today = now();
  return toGregorianKey(today.getFullYear(), today.getMonth() + 1, today.getDate());
}

function shortDateText(jdn) {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return `${SHORT_MONTH_NAMES[m - 1]} ${d}, ${formatBcYear(y)}`;
}

/** The AM date of a day as the seasonal marks show it; "" outside the built years. */
function amDayText(jdn) {
  const { adar31Secs, leapFlags, adar31Jdns } = getCalendarArrays();
  const am = gregorianJdnToamParts(jdn, adar31Secs, leapFlags, 0, adar31Jdns);
  const yearText = formatAMYear(am.amYear);
  if (am.note === 'Leap Week') return `${leapdayLabel(getLeapWeekDayNumber(jdn))}, ${yearText}`;
  if (am.note === 'Anchor') return `Intercalary Day — Day the Sun was Created, ${yearText}`;
  if (am.m && am.d) return `${am.d} ${am.m}, ${yearText}`;
  return '';
}

/**
 * Hover text of a seasonal mark at UT h:m:s of `day` (its UT date): the event,
 * its local date and time (at the zone's offset at that instant), its UT date
 * and time, and the local AM date.
 */
export function getSunEventTitle(eventName, utcH, utcM, utcS, day) {
  const utJdn = prolepticGregorianToJdn(day?.gYear, day?.gMonth, day?.gDay);
  const lines = [eventName];
  if (Number.isFinite(utJdn)) {
    const utSeconds = utcH * 3600 + utcM * 60 + utcS;
    const offsetHours = localOffsetAtJd(utJdn - 0.5 + utSeconds / 86400);
    const localSeconds = utSeconds + Math.round(offsetHours * 3600);
    const localJdn = utJdn + Math.floor(localSeconds / 86400);
    const s = ((localSeconds % 86400) + 86400) % 86400;
    const localTime = to12h(Math.floor(s / 3600), Math.floor(s / 60) % 60, s % 60);
    lines.push(`Local (${utcOffsetLabel(offsetHours)}): ${shortDateText(localJdn)} ${localTime}`);
    lines.push(`UTC: ${shortDateText(utJdn)} ${to12h(utcH, utcM, utcS)}`);
    const amText = amDayText(localJdn);
    if (amText) lines.push(`Local Talvo: ${amText} ${localTime}`);
  }
  return lines.join('\n');
}
