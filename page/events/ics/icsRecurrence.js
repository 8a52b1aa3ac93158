// Repeat rules between this calendar and iCalendar: the RRULE of a series
// whose days iCalendar can count (every Gregorian series, and the Talvo series
// that step by days or weeks), the dates of the Talvo series that step by
// Talvo months or years (they have no RRULE form), the first occurrence of a
// series from a given day on.
import {
  MONTHS,
  amDateToJdnGlobal,
  calculateGregorianFromAM,
  calculateAMFromGregorian,
  jdnToProlepticGregorian,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../engine/index.js';
import { amLookupOf, compileRepeatRule, lookupOf } from '../days/occurrences.js';

const LEAP_WEEK = 'Leap Week';
const FREQ_OF_UNIT = { days: 'DAILY', weeks: 'WEEKLY', months: 'MONTHLY', years: 'YEARLY' };

export const jdnOfKey = (key) => {
  const g = parseGregorianKey(key);
  return g ? prolepticGregorianToJdn(g.y, g.m, g.d) : null;
};

export const keyOfJdn = (jdn) => {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return toGregorianKey(y, m, d);
};

function intervalOf(record) {
  const n = Math.trunc(Number(record.customIntervalValue));
  return n >= 1 ? n : 1;
}

/** {freq, interval} of a series in iCalendar's terms, or null for an unknown frequency. */
function frequencyOf(record) {
  const frequency = record.repeatFrequency ?? 'yearly';
  if (frequency === 'daily') return { freq: 'DAILY', interval: 1 };
  if (frequency === 'weekly') return { freq: 'WEEKLY', interval: 1 };
  if (frequency === 'biweekly') return { freq: 'WEEKLY', interval: 2 };
  if (frequency === 'monthly') return { freq: 'MONTHLY', interval: 1 };
  if (frequency === 'yearly') return { freq: 'YEARLY', interval: 1 };
  if (frequency !== 'custom') return null;
  const freq = FREQ_OF_UNIT[record.customIntervalUnit ?? 'days'];
  return freq ? { freq, interval: intervalOf(record) } : null;
}

const isAmSeries = (record) => record.repeatType === 'am';

/**
 * How a series is written: { kind: "rrule", rule, freq, originJdn, step } (step: days
 * between occurrences when they step by days), { kind: "dates", originJdn } for
 * a Talvo series stepping by Talvo months or years, or { kind: "none", reason }.
 */
export function seriesForm(record) {
  const frequency = frequencyOf(record);
  if (!frequency) return { kind: 'none', reason: 'its repeat rule is unknown' };
  let originKey = record.originalDate;
  if (isAmSeries(record)) {
    originKey = calculateGregorianFromAM(record.amYear, record.amMonth, record.amDay)?.dateStr;
    if (!originKey) return { kind: 'none', reason: 'its Talvo start date is not a real day' };
  }
  const originJdn = jdnOfKey(originKey);
  if (originJdn === null) return { kind: 'none', reason: 'its start is not a Gregorian day' };
  const dayStep = { DAILY: 1, WEEKLY: 7 }[frequency.freq];
  // Days and weeks are the same length in both calendars; Talvo months and years are not.
  if (isAmSeries(record) && !dayStep) return { kind: 'dates', originJdn };
  const interval = frequency.interval > 1 ? `;INTERVAL=${frequency.interval}` : '';
  return {
    kind: 'rrule',
    rule: `FREQ=${frequency.freq}${interval}`,
    freq: frequency.freq,
    originJdn,
    step: dayStep ? dayStep * frequency.interval : null,
  };
}

/** Does the series fall on this Gregorian day (its Talvo date looked up for Talvo series)? */
function occursOn(rule, record, jdn) {
  const key = keyOfJdn(jdn);
  let am = null;
  if (isAmSeries(record)) {
    const converted = calculateAMFromGregorian(key);
    if (!converted || converted.amMonth == null) return false;
    am = { y: converted.amYear, m: converted.amMonth, d: converted.amDay };
  }
  return rule(lookupOf(key, am));
}

/** The first day (JDN) on or after fromJdn on which a series occurs, or null within ~800 years. */
export function firstOccurrenceFrom(record, form, fromJdn) {
  if (form.originJdn >= fromJdn) return form.originJdn;
  if (form.step) {
    return form.originJdn + Math.ceil((fromJdn - form.originJdn) / form.step) * form.step;
  }
  const rule = compileRepeatRule(record);
  for (let jdn = fromJdn; jdn < fromJdn + 800 * 366; jdn++) {
    if (occursOn(rule, record, jdn)) return jdn;
  }
  return null;
}

/**
 * The Gregorian days (JDNs, ascending) in [fromJdn, toJdn) on which a Talvo
 * series stepping by months or years falls, by this calendar's own rule:
 * only the days with the start's day number can match, so those are tried.
 */
export function amSeriesDays(record, fromJdn, toJdn) {
  const rule = compileRepeatRule(record);
  const day = Number(record.amDay);
  const firstYear = calculateAMFromGregorian(keyOfJdn(fromJdn))?.amYear;
  const lastYear = calculateAMFromGregorian(keyOfJdn(toJdn))?.amYear;
  if (firstYear == null || lastYear == null) return [];
  // A yearly series can only fall in its own month: the others need not be tried.
  const frequency = record.repeatFrequency ?? 'yearly';
  const byYears =
    frequency === 'yearly' || (frequency === 'custom' && record.customIntervalUnit === 'years');
  let months = day <= 7 ? [...MONTHS, LEAP_WEEK] : MONTHS;
  if (byYears) months = [record.amMonth];
  const days = [];
  for (let year = Math.max(firstYear, Number(record.amYear)); year <= lastYear; year++) {
    for (const month of months) {
      if (!rule(amLookupOf({ y: year, m: month, d: day }))) continue;
      // A year without a leap week has no such day; month days the rule accepted are real.
      if (month === LEAP_WEEK && !calculateGregorianFromAM(year, month, day)) continue;
      const jdn = amDateToJdnGlobal(year, month, day);
      if (jdn !== null && jdn >= fromJdn && jdn < toJdn) days.push(jdn);
    }
  }
  return days;
}
