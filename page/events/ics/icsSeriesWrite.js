// What a series adds to its VEVENT: the zone its times are written in (its
// own timeZone, UTC, or floating for a series in local time), the RRULE's
// weekdays, monthly position and end (COUNT, or UNTIL at the end of the last
// day), its excluded days as EXDATE, and the RECURRENCE-ID that names the
// occurrence an override replaces.
import { calculateGregorianFromAM, parseAMKey } from '../../engine/index.js';
import { jdnOfKey } from './icsRecurrence.js';
import { ruleDayParts } from './icsRuleMap.js';
import { isKnownZone, msToZonedWall, zonedWallToMs } from './icsZone.js';

const pad2 = (n) => String(n).padStart(2, '0');
const pad4 = (n) => String(n).padStart(4, '0');

/** The zone a timed series is written in: its IANA zone or "UTC", or null (floating). */
export function seriesZoneOf(record) {
  const zone = record.timeZone;
  return typeof zone === 'string' && (zone === 'UTC' || isKnownZone(zone)) ? zone : null;
}

/** The Gregorian key of a day in the series' calendar (AM keys converted), or null. */
export function gregorianDayKey(key) {
  if (typeof key !== 'string') return null;
  const am = parseAMKey(key);
  if (!am) return jdnOfKey(key) === null ? null : key;
  return calculateGregorianFromAM(am.year, am.month, am.day)?.dateStr ?? null;
}

const compact = (key) => {
  const [y, m, d] = key.replace(/^-/, '').split('-');
  return `${pad4(y)}${m}${d}`;
};

/** UNTIL: the last day itself for an all-day series, else the end of that day in the zone. */
function untilText(lastKey, clock, zone) {
  if (!clock) return compact(lastKey);
  if (zone === null) return `${compact(lastKey)}T235959`;
  const [y, m, d] = lastKey.split('-').map(Number);
  const ms = zonedWallToMs({ y, m, d, h: 23, mi: 59, s: 59 }, zone);
  const w = msToZonedWall(ms, 'UTC');
  return `${pad4(w.y)}${pad2(w.m)}${pad2(w.d)}T${pad2(w.h)}${pad2(w.mi)}${pad2(w.s)}Z`;
}

/**
 * The RRULE text of a series of the "rrule" form (seriesForm) starting on
 * startKey, with its weekdays, monthly position and end.
 */
export function seriesRuleText(record, form, startKey, clock, zone) {
  const [y, m, d] = startKey.split('-').map(Number);
  let rule = form.rule + ruleDayParts(record, form.freq, { y, m, d });
  // A rule has one end: a last day, when given, else a count.
  const last = gregorianDayKey(record.repeatUntil);
  const count = record.repeatCount;
  if (last) rule += `;UNTIL=${untilText(last, clock, zone)}`;
  else if (Number.isInteger(count) && count >= 1) rule += `;COUNT=${count}`;
  return rule;
}

/** The Gregorian keys of a series' excluded days (sorted, real days only). */
export function exceptKeys(record) {
  if (!Array.isArray(record.exceptDates)) return [];
  return [...new Set(record.exceptDates.map(gregorianDayKey).filter(Boolean))].sort();
}
