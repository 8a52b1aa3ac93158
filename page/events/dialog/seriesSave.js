// The series part of the event form as record fields: weekdays of a
// week-stepping series, the "Nth weekday" form of a Gregorian monthly one,
// and the end (a last day, in the series' own calendar, or a count); and the
// local day and time of a zoned series' occurrence when one is replaced.
import {
  calculateAMFromGregorian,
  parseGregorianKey,
  prolepticGregorianToJdn,
} from '../../engine/index.js';
import { gregorianDayOf, seriesZoneOf } from '../days/occurrences.js';
import { gregorianKeyOfJdn, localDayAndTime, zoneInstant } from '../days/seriesZone.js';
import { amKeyOf } from './eventFormRules.js';
import { monthlyPositionOf } from './seriesText.js';

const MAX_COUNT = 9999;
const NONE = Object.freeze({
  repeatWeekdays: undefined,
  repeatMonthlyPosition: undefined,
  repeatUntil: undefined,
  repeatCount: undefined,
});

const jdnOfGregorian = (key) => {
  const g = parseGregorianKey(key);
  return g ? prolepticGregorianToJdn(g.y, g.m, g.d) : null;
};

function amKeyOfGregorian(key) {
  const am = calculateAMFromGregorian(key);
  return am && am.amMonth != null ? amKeyOf(am.amYear, am.amMonth, am.amDay) : null;
}

/**
 * {fields} (every series field, undefined where the form sets none, so an
 * edit drops it) or {error, focus}. values.series: {weekdays, monthlyMode
 * ("day", "nth", "last"), ends ("never", "date", "count"), until
 * ("YYYY-MM-DD"), count}; start: the form's start {eventDate}.
 */
export function readSeriesFields(values, start) {
  if (values.repeat !== true) return { fields: { ...NONE } };
  const form = values.series ?? {};
  const type = values.calendarType === 'am' ? 'am' : 'gregorian';
  const custom = values.frequency === 'custom';
  const byWeeks =
    values.frequency === 'weekly' ||
    values.frequency === 'biweekly' ||
    (custom && values.customUnit === 'weeks');
  const byMonths =
    type === 'gregorian' &&
    (values.frequency === 'monthly' || (custom && values.customUnit === 'months'));
  const fields = { ...NONE };
  const startJdn = jdnOfGregorian(start.eventDate);
  const weekdays = [...new Set(form.weekdays ?? [])].sort((a, b) => a - b);
  // Only the start's own weekday is the plain weekly rule: nothing to store.
  const plain = weekdays.length === 1 && startJdn !== null && weekdays[0] === (startJdn + 1) % 7;
  if (byWeeks && weekdays.length && !plain) fields.repeatWeekdays = weekdays;
  const position = monthlyPositionOf(start.eventDate);
  if (byMonths && position && form.monthlyMode === 'nth')
    fields.repeatMonthlyPosition = position.nth;
  if (byMonths && position?.isLast && form.monthlyMode === 'last')
    fields.repeatMonthlyPosition = -1;
  if (form.ends === 'date') {
    const last = jdnOfGregorian(form.until);
    if (last === null) {
      return {
        error: '⚠️ Choose the last day of the series, or another way for it to end.',
        focus: 'repeat-until',
      };
    }
    if (startJdn !== null && last < startJdn) {
      return {
        error: '⚠️ The last day of the series is before its first day.',
        focus: 'repeat-until',
      };
    }
    fields.repeatUntil = type === 'am' ? (amKeyOfGregorian(form.until) ?? undefined) : form.until;
  } else if (form.ends === 'count') {
    const count = Number(form.count);
    if (!Number.isInteger(count) || count < 1 || count > MAX_COUNT) {
      return {
        error: `⚠️ Enter how many times the series happens: a whole number from 1 to ${MAX_COUNT}.`,
        focus: 'repeat-count',
      };
    }
    fields.repeatCount = count;
  }
  return { fields };
}

/**
 * Where an override of a zoned series' occurrence is filed: the form's day
 * and time read in the series' zone, as the viewer's local day {key, fields}
 * (fields: the record's day and time fields to replace). A series without a
 * zone keeps the form's day and time.
 */
export function zonedToLocal(series, startKey, time) {
  const zone = seriesZoneOf({ ...series, time });
  const day = gregorianDayOf(startKey);
  if (!zone || !day) return { key: startKey, fields: {} };
  const [h, m] = time.split(':').map(Number);
  const local = localDayAndTime(zoneInstant(day.jdn, h * 60 + m, zone));
  const key = gregorianKeyOfJdn(local.jdn);
  const am = calculateAMFromGregorian(key);
  return {
    key,
    fields: {
      time: local.time,
      eventDate: key,
      gregorianDate: key,
      originalDate: key,
      createdWithCalendarType: 'gregorian',
      calendarScope: 'gregorian-only',
      amMonth: am?.amMonth ?? null,
      amDay: am?.amDay ?? null,
      amYear: am?.amYear ?? null,
    },
  };
}
