// Repeat rules between iCalendar's RRULE and this calendar's series fields,
// both ways. A rule maps when a series can say exactly the same: a frequency
// with its interval, weekdays of a weekly series, "the Nth (or last) weekday"
// of a monthly series (a yearly one on a month and position becomes every
// twelve months), and the parts that only restate the start day. Everything
// else (BYSETPOS, BYWEEKNO, BYYEARDAY, times of day, several month days or
// months) has no series form: the reader then writes out the rule's dates.
import { daysInGregorianMonth } from '../../engine/index.js';

export const WEEKDAY_CODES = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];
const UNIT_OF_FREQ = { DAILY: 'days', WEEKLY: 'weeks', MONTHLY: 'months', YEARLY: 'years' };
const PLAIN_FREQ = { DAILY: 'daily', WEEKLY: 'weekly', MONTHLY: 'monthly', YEARLY: 'yearly' };
// ical.js numbers the week start 1 (Sunday) to 7 (Saturday).
const weekdayOfWkst = (wkst) => (Number.isInteger(wkst) ? wkst - 1 : 1);
const MONDAY = 1;
const ORDINAL_DAY = /^([+-]?\d{1,2})?(SU|MO|TU|WE|TH|FR|SA)$/;

/** 0 (Sunday) … 6 of a Gregorian day {y, m, d}. */
export function weekdayOf({ y, m, d }) {
  const date = new Date(Date.UTC(2000, m - 1, d));
  date.setUTCFullYear(y);
  return date.getUTCDay();
}

/** The positions (1–5 and -1 for the last) the start day has among its month's same weekdays. */
function positionsOf({ y, m, d }) {
  const positions = [Math.ceil(d / 7)];
  if (d + 7 > daysInGregorianMonth(y, m)) positions.push(-1);
  return positions;
}

/** The frequency fields of a unit ("days" … "years") and interval. */
function frequencyFields(freq, interval) {
  if (interval === 1) return { repeatFrequency: PLAIN_FREQ[freq] };
  if (interval === 2 && freq === 'WEEKLY') return { repeatFrequency: 'biweekly' };
  return {
    repeatFrequency: 'custom',
    customIntervalValue: interval,
    customIntervalUnit: UNIT_OF_FREQ[freq],
  };
}

/** {ordinal, weekday} of a BYDAY value ("-1SU" → {-1, 0}), or null. */
function parseByDay(value) {
  const match = ORDINAL_DAY.exec(String(value).toUpperCase());
  if (!match) return null;
  return { ordinal: match[1] ? Number(match[1]) : null, weekday: WEEKDAY_CODES.indexOf(match[2]) };
}

/**
 * Weekdays of a weekly rule, or null when the series cannot hold them: every
 * n weeks, a series counts weeks from Monday to Sunday (iCalendar's default
 * week start), so another WKST maps only when it groups the start and the
 * listed days into the same weeks.
 */
function weeklyDays(values, start, interval, wkst) {
  const days = values.map(parseByDay);
  if (days.some((day) => !day || day.ordinal !== null)) return null;
  const weekdays = [...new Set(days.map((day) => day.weekday))].sort((a, b) => a - b);
  const startDay = weekdayOf(start);
  if (weekdays.length === 1 && weekdays[0] === startDay) return [];
  const order = (weekStart) =>
    [...new Set([...weekdays, startDay])]
      .sort((a, b) => ((a - weekStart + 7) % 7) - ((b - weekStart + 7) % 7))
      .join();
  if (interval > 1 && order(weekdayOfWkst(wkst)) !== order(MONDAY)) return null;
  return weekdays;
}

const MAPPED_PARTS = {
  DAILY: [],
  WEEKLY: ['BYDAY'],
  MONTHLY: ['BYDAY', 'BYMONTHDAY'],
  YEARLY: ['BYDAY', 'BYMONTHDAY', 'BYMONTH'],
};

const single = (list) => (Array.isArray(list) && list.length === 1 ? list[0] : undefined);

/**
 * Does a monthly rule's single part fall on the start day? Answers
 * {fields} (extra series fields) when it does, {offRule: true} when the rule
 * is of a mapped shape but the start is not one of its days, null otherwise.
 */
function monthlyFit(parts, start, month) {
  const { BYDAY: byDay, BYMONTHDAY: byMonthDay } = parts;
  if (byDay && byMonthDay) return null;
  const inMonth = month === undefined || month === start.m;
  if (byMonthDay) {
    const day = Number(single(byMonthDay));
    if (!(day >= 1 && day <= 31)) return null;
    return day === start.d && inMonth ? { fields: {} } : { offRule: true };
  }
  if (byDay) {
    const day = parseByDay(single(byDay) ?? '');
    if (
      !day ||
      day.ordinal === null ||
      !(day.ordinal === -1 || (day.ordinal >= 1 && day.ordinal <= 5))
    ) {
      return null;
    }
    const fits =
      inMonth && day.weekday === weekdayOf(start) && positionsOf(start).includes(day.ordinal);
    return fits ? { fields: { repeatMonthlyPosition: day.ordinal } } : { offRule: true };
  }
  return inMonth ? { fields: {} } : { offRule: true };
}

/**
 * The series fields of a rule (ICAL.Recur) from a start day {y, m, d} in the
 * series' own zone, without its end: {fields}, {offRule: true} when the rule
 * has a series form but the start day is not one of its dates (the series
 * then starts at the rule's first date), or null when it has no series form.
 */
export function seriesOfRule(recur, start) {
  const allowed = MAPPED_PARTS[recur.freq];
  if (!allowed) return null;
  const parts = recur.parts ?? {};
  if (Object.keys(parts).some((part) => !allowed.includes(part))) return null;
  const interval = recur.interval || 1;
  if (recur.freq === 'DAILY') return { fields: frequencyFields('DAILY', interval) };
  if (recur.freq === 'WEEKLY') {
    const weekdays = parts.BYDAY ? weeklyDays(parts.BYDAY, start, interval, recur.wkst) : [];
    if (!weekdays) return null;
    const fields = frequencyFields('WEEKLY', interval);
    return { fields: weekdays.length ? { ...fields, repeatWeekdays: weekdays } : fields };
  }
  if (recur.freq === 'MONTHLY') {
    const fit = monthlyFit(parts, start);
    return fit?.fields
      ? { fields: { ...frequencyFields('MONTHLY', interval), ...fit.fields } }
      : fit;
  }
  // Yearly: one month; a month day (or none: the start's), or a position, which
  // a series holds as every twelve months.
  const month = parts.BYMONTH ? Number(single(parts.BYMONTH)) : undefined;
  if (parts.BYMONTH && !(month >= 1 && month <= 12)) return null;
  if ((parts.BYDAY || parts.BYMONTHDAY) && month === undefined) return null;
  const fit = monthlyFit(parts, start, month);
  if (!fit?.fields) return fit;
  if (fit.fields.repeatMonthlyPosition === undefined) {
    return { fields: frequencyFields('YEARLY', interval) };
  }
  return { fields: { ...frequencyFields('MONTHLY', 12 * interval), ...fit.fields } };
}

// ---- Outgoing rules ----

const FREQ_OF_UNIT = { days: 'DAILY', weeks: 'WEEKLY', months: 'MONTHLY', years: 'YEARLY' };

/**
 * The RRULE parts after FREQ and INTERVAL for a series' weekdays (in weeks
 * from Monday, iCalendar's default) and monthly position: ";BYDAY=MO,WE" or
 * ";BYDAY=-1FR", or "".
 */
export function ruleDayParts(record, freq, start) {
  const weekdays = Array.isArray(record.repeatWeekdays) ? record.repeatWeekdays : [];
  if (freq === 'WEEKLY' && weekdays.length) {
    return `;BYDAY=${weekdays.map((day) => WEEKDAY_CODES[day]).join(',')}`;
  }
  const position = record.repeatMonthlyPosition;
  if (freq === 'MONTHLY' && (position === -1 || (position >= 1 && position <= 5))) {
    return `;BYDAY=${position}${WEEKDAY_CODES[weekdayOf(start)]}`;
  }
  return '';
}

export { FREQ_OF_UNIT };
