// Time between two days in the Talvo calendar ("1 year, 1 day"), with the
// prophetic reckoning (360-day years, weeks of seven such years) and the
// 50-year generations, for the linked-events panel.
import {
  MONTHS,
  amPartsBetween,
  getCalendarArrays,
  getLeapWeekDayNumber,
  gregorianJdnToamParts,
  ordinal,
} from '../../engine/index.js';
import { gregorianDayOf } from './occurrences.js';

const LEAP_WEEK = 'Leap Week';

const plural = (n, unit) => `${n} ${unit}${n === 1 ? '' : 's'}`;

/** The AM date of a day number with Tekufah days as day 31 and leap-week days as "Leap Week" n. */
function normalisedAmDate(jdn) {
  const { adar31Secs, leapFlags, adar31Jdns } = getCalendarArrays();
  const am = gregorianJdnToamParts(jdn, adar31Secs, leapFlags, 0, adar31Jdns);
  if (am.note === LEAP_WEEK) {
    return { amYear: am.amYear, m: LEAP_WEEK, d: getLeapWeekDayNumber(jdn), special: true };
  }
  return { amYear: am.amYear, m: am.m, d: am.d, special: am.special === true };
}

/** Ordinal of a day within its year for the leap-week count: months of 31, leap week after. */
function yearOrdinal(am) {
  if (am.m === LEAP_WEEK) return 372 + am.d;
  return Math.max(MONTHS.indexOf(am.m), 0) * 31 + am.d;
}

function talvoParts(earlier, later, dayNumbers, extra) {
  if (earlier.m === LEAP_WEEK || later.m === LEAP_WEEK) {
    let t = yearOrdinal(later) - yearOrdinal(earlier) + extra;
    if (later.amYear > earlier.amYear) t += 372 * (later.amYear - earlier.amYear);
    // From a leap-week day into the next year the ordinals overlap: count real days.
    if (t < 0) t = Math.abs(dayNumbers[1] - dayNumbers[0]) + extra;
    return { years: Math.floor(t / 372), months: Math.floor((t % 372) / 31), days: (t % 372) % 31 };
  }
  const point = (am) => ({ year: am.amYear, monthIndex: MONTHS.indexOf(am.m), day: am.d });
  return amPartsBetween(point(earlier), point(later), extra);
}

function talvoText({ years, months, days }) {
  const parts = [];
  if (years > 0) parts.push(plural(years, 'year'));
  if (months > 0) parts.push(plural(months, 'month'));
  if (days > 0 || parts.length === 0) parts.push(plural(days, 'day'));
  return parts.join(', ');
}

function joinedOrZero(parts) {
  const present = parts.filter(([n]) => n > 0).map(([n, unit]) => plural(n, unit));
  return present.length ? present.join(' + ') : '0 days';
}

function propheticTexts(r) {
  const yearsForm = (x) => [
    [Math.floor(x / 360), 'year'],
    [Math.floor((x % 360) / 30), 'month'],
    [x % 30, 'day'],
  ];
  return {
    propheticYears: joinedOrZero(yearsForm(r)),
    propheticWeeks: joinedOrZero([[Math.floor(r / 2520), 'week'], ...yearsForm(r % 2520)]),
  };
}

function generationsText(y1, y2) {
  const y = Math.abs(y2 - y1);
  if (y <= 0) return null;
  const rest = y % 50;
  const next = rest ? ` (${plural(50 - rest, 'year')} till next Generation)` : '';
  return `${ordinal(Math.floor(y / 50) + 1)} Generation${next}`;
}

/**
 * Time between two day keys (Gregorian or AM) in the Talvo calendar:
 * {am, am1, am2, propheticWeeks, propheticYears, generations}; texts are
 * null where an end has no AM date.
 */
export function calculateTimeBetween(key1, key2, startAtOne = false) {
  const result = {
    am: null,
    am1: null,
    am2: null,
    propheticWeeks: null,
    propheticYears: null,
    generations: null,
  };
  const g1 = gregorianDayOf(key1);
  const g2 = gregorianDayOf(key2);
  if (!g1 || !g2) return result;
  const am1 = normalisedAmDate(g1.jdn);
  const am2 = normalisedAmDate(g2.jdn);
  Object.assign(result, { am1, am2 });
  const extra = startAtOne ? 1 : 0;
  const yearsKnown = Number.isInteger(am1.amYear) && Number.isInteger(am2.amYear);
  if (am1.m != null && am1.d != null && am2.m != null && am2.d != null) {
    const [earlier, later] = g1.jdn <= g2.jdn ? [am1, am2] : [am2, am1];
    result.am = talvoText(talvoParts(earlier, later, [g1.jdn, g2.jdn], extra));
    if (yearsKnown) Object.assign(result, propheticTexts(Math.abs(g2.jdn - g1.jdn) + extra));
  }
  if (yearsKnown) result.generations = generationsText(am1.amYear, am2.amYear);
  return result;
}
