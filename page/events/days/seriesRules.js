// One repeating series as a test over days: its frequency (with weekdays for
// the week-stepping series and the "Nth weekday" form of monthly ones), its
// end (repeatUntil, or repeatCount turned into a last day once), and the days
// it skips (exceptDates and the occurrences its overrides replace). Every day
// is measured in the series' own calendar as days since its start, so an end
// or a skipped day is one number compared.
import {
  MONTHS,
  amDateToJdnGlobal,
  calculateAMFromGregorian,
  countLeapWeeksBetween,
  daysInGregorianMonth,
  getAMDayOfYear,
  jdnToProlepticGregorian,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../engine/index.js';

const LEAP_WEEK = 'Leap Week';

const mod0 = (value, n) => value % n === 0;

function intervalOf(event) {
  const n = Math.trunc(Number(event.customIntervalValue));
  return n >= 1 ? n : 1;
}

/** {y, m, d} with its day of the year and the number of leap weeks before its year. */
export function amPoint(am) {
  return { ...am, doy: getAMDayOfYear(am), leapWeeksBefore: countLeapWeeksBetween(0, am.y) };
}

/**
 * Days from the origin to the lookup day in the Talvo calendar (Tekufah days
 * and every leap week between counted), or null. A lookup in an earlier AM
 * year is always before the origin (a leap-week day ends its year, so it is
 * never "earlier" than the month days of the same year).
 */
function amDaysBetween(origin, current) {
  if (current.y < origin.y) return -1;
  if (current.doy === null) return null;
  const leapWeeks = current.leapWeeksBefore - origin.leapWeeksBefore;
  return 364 * (current.y - origin.y) + 7 * leapWeeks + current.doy - origin.doy;
}

/** The AM point of a Julian day number, or null outside the built years. */
export function amPointOfJdn(jdn) {
  const g = jdnToProlepticGregorian(jdn);
  const am = calculateAMFromGregorian(toGregorianKey(g.y, g.m, g.d));
  return am && am.amMonth != null ? amPoint({ y: am.amYear, m: am.amMonth, d: am.amDay }) : null;
}

/** Weeks per step of a week-stepping series (weekly 1, biweekly 2, custom weeks n), else 0. */
function weekStep(event) {
  const frequency = event.repeatFrequency ?? 'yearly';
  if (frequency === 'weekly') return 1;
  if (frequency === 'biweekly') return 2;
  if (frequency === 'custom' && (event.customIntervalUnit ?? 'days') === 'weeks') {
    return intervalOf(event);
  }
  return 0;
}

/** repeatWeekdays as a Set of 0-6 (0 = Sunday), or null when absent or unusable. */
function weekdaySet(event) {
  const list = event.repeatWeekdays;
  if (!Array.isArray(list)) return null;
  const days = list.filter((d) => Number.isInteger(d) && d >= 0 && d <= 6);
  return days.length ? new Set(days) : null;
}

/**
 * The week-stepping test with weekdays: the listed weekdays of every n-th
 * Monday-to-Sunday week, counted from the week holding the start (as calendar
 * files count weeks by default).
 */
function weekdaysTest(step, weekdays, originWeekday) {
  const sinceMonday = (originWeekday + 6) % 7;
  return (c, days) =>
    weekdays.has((originWeekday + days) % 7) && mod0(Math.floor((days + sinceMonday) / 7), step);
}

const weekdayOfJdn = (jdn) => (jdn + 1) % 7;

/** True when Gregorian day g is the position-th (or last, -1) of its weekday in its month. */
function atMonthPosition(g, position) {
  if (position === -1) return g.d + 7 > daysInGregorianMonth(g.y, g.m);
  return Math.ceil(g.d / 7) === position;
}

const validPosition = (p) => p === -1 || (Number.isInteger(p) && p >= 1 && p <= 5);

function gregorianTest(event, origin, originJdn) {
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const n = intervalOf(event);
  const step = weekStep(event);
  const weekdays = step ? weekdaySet(event) : null;
  if (weekdays) return weekdaysTest(step, weekdays, weekdayOfJdn(originJdn));
  const byMonths = frequency === 'monthly' || (frequency === 'custom' && unit === 'months');
  const monthStep = frequency === 'monthly' ? 1 : n;
  const monthsOk = (g) => mod0(12 * (g.y - origin.y) + g.m - origin.m, monthStep);
  const position = event.repeatMonthlyPosition;
  if (byMonths && validPosition(position)) {
    return (g, days) => mod0(days, 7) && monthsOk(g) && atMonthPosition(g, position);
  }
  const sameDay = (g) => g.d === origin.d;
  const sameDate = (g) => g.m === origin.m && g.d === origin.d;
  if (frequency === 'daily') return () => true;
  if (step) return (g, days) => mod0(days, 7 * step);
  if (byMonths) return (g) => sameDay(g) && monthsOk(g);
  if (frequency === 'yearly') return sameDate;
  if (frequency === 'custom' && unit === 'days') return (g, days) => mod0(days, n);
  if (frequency === 'custom' && unit === 'years') {
    return (g) => sameDate(g) && mod0(g.y - origin.y, n);
  }
  return null;
}

function amTest(event, origin, originWeekday) {
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const n = intervalOf(event);
  const step = weekStep(event);
  const weekdays = step ? weekdaySet(event) : null;
  if (weekdays && originWeekday !== null) return weekdaysTest(step, weekdays, originWeekday);
  const originMonthIndex = MONTHS.indexOf(origin.m);
  const sameDay = (c) => c.d === origin.d;
  const sameDate = (c) => c.m === origin.m && c.d === origin.d;
  if (frequency === 'daily') return () => true;
  if (step) return (c, days) => mod0(days, 7 * step);
  if (frequency === 'monthly') return (c) => c.m !== LEAP_WEEK && sameDay(c);
  // A series from a leap-week day recurs on that day of every later leap week.
  if (frequency === 'yearly') return sameDate;
  if (frequency === 'custom' && unit === 'days') return (c, days) => mod0(days, n);
  if (frequency === 'custom' && unit === 'months') {
    return (c) => {
      const i = MONTHS.indexOf(c.m);
      if (!sameDay(c) || i < 0 || originMonthIndex < 0) return false;
      return mod0(12 * (c.y - origin.y) + i - originMonthIndex, n);
    };
  }
  if (frequency === 'custom' && unit === 'years') {
    return (c) => sameDate(c) && mod0(c.y - origin.y, n);
  }
  return null;
}

/** Whether the test reads the day itself (month, day) rather than only the days since the start. */
function readsCalendarDay(event) {
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  return !(frequency === 'daily' || weekStep(event) || (frequency === 'custom' && unit === 'days'));
}

const countEnds = new Map();
/** A count is looked for over at most this many years of a series. */
const COUNT_YEARS = 200;

/**
 * The days a month- or year-stepping Gregorian rule can fall on, in order:
 * one a month (the start's day of the month, or the day at the start's
 * position), as {y, m, d, jdn}.
 */
function* gregorianMonthCandidates(origin, position, originWeekday) {
  for (let k = 0; k < 12 * COUNT_YEARS; k++) {
    const y = origin.y + Math.floor((origin.m - 1 + k) / 12);
    const m = ((origin.m - 1 + k) % 12) + 1;
    const last = daysInGregorianMonth(y, m);
    let d = origin.d;
    if (validPosition(position)) {
      const first = (prolepticGregorianToJdn(y, m, 1) + 1) % 7;
      const firstMatch = 1 + ((originWeekday - first + 7) % 7);
      d =
        position === -1
          ? firstMatch + 7 * Math.floor((last - firstMatch) / 7)
          : firstMatch + 7 * (position - 1);
    }
    if (d <= last) yield { y, m, d, jdn: prolepticGregorianToJdn(y, m, d) };
  }
}

/** The same for an AM series: the start's day in each month (and leap week when it began in one). */
function* amMonthCandidates(origin) {
  for (let y = origin.y; y < origin.y + COUNT_YEARS; y++) {
    for (const m of MONTHS) {
      const point = amPoint({ y, m, d: origin.d });
      if (point.doy !== null) yield point;
    }
    if (origin.m === LEAP_WEEK && countLeapWeeksBetween(y, y + 1) > 0) {
      yield amPoint({ y, m: LEAP_WEEK, d: origin.d });
    }
  }
}

/**
 * Days from the start to the repeatCount-th day the rule yields (skipped days
 * count, as in calendar files), remembered by the rule's fields. Rules that
 * step by days or weeks walk the days; the others only the one candidate day
 * of each month. The end of the walk when it finds fewer.
 */
function countEndDays(event, shape) {
  const count = event.repeatCount;
  const memoKey = JSON.stringify([
    event.repeatType,
    event.originalDate,
    event.amYear,
    event.amMonth,
    event.amDay,
    event.repeatFrequency,
    event.customIntervalUnit,
    event.customIntervalValue,
    event.repeatWeekdays,
    event.repeatMonthlyPosition,
    count,
  ]);
  if (countEnds.has(memoKey)) return countEnds.get(memoKey);
  let found = 0;
  let end = COUNT_YEARS * 366;
  if (!readsCalendarDay(event)) {
    for (let days = 0; days < end; days++) {
      if ((days === 0 || shape.test(null, days)) && ++found >= count) {
        end = days;
        break;
      }
    }
  } else {
    for (const day of shape.candidates()) {
      const days = shape.daysOf(day);
      if (days === null || days < 0) continue;
      if ((days === 0 || shape.test(day, days)) && ++found >= count) {
        end = days;
        break;
      }
    }
  }
  if (countEnds.size > 5000) countEnds.clear();
  countEnds.set(memoKey, end);
  return end;
}

/**
 * The series as {calendar, originJdn, daysOf(day), keyDays(key), test(day,
 * days), candidates()} where day is a Gregorian {y, m, d, jdn} or an AM
 * point, or null when the series has no usable start or frequency.
 */
function seriesShape(event) {
  if (event?.repeatType === 'am') {
    if (event.amYear == null || event.amMonth == null || event.amDay == null) return null;
    const origin = amPoint({ y: Number(event.amYear), m: event.amMonth, d: Number(event.amDay) });
    if (!Number.isInteger(origin.y) || origin.doy === null) return null;
    const g = amDateToJdnGlobal(origin.y, origin.m, origin.d);
    const test = amTest(event, origin, g === null ? null : weekdayOfJdn(g));
    if (!test) return null;
    const daysOf = (am) => amDaysBetween(origin, am);
    const keyDays = (key) => {
      const am = parseAMKey(key);
      return am ? amDaysBetween(origin, amPoint({ y: am.year, m: am.month, d: am.day })) : null;
    };
    return {
      calendar: 'am',
      originJdn: g,
      daysOf,
      keyDays,
      test,
      candidates: () => amMonthCandidates(origin),
    };
  }
  const origin = parseGregorianKey(event?.originalDate);
  if (!origin) return null;
  const originJdn = prolepticGregorianToJdn(origin.y, origin.m, origin.d);
  const test = gregorianTest(event, origin, originJdn);
  if (!test) return null;
  const keyDays = (key) => {
    const g = parseGregorianKey(key);
    return g ? prolepticGregorianToJdn(g.y, g.m, g.d) - originJdn : null;
  };
  return {
    calendar: 'gregorian',
    originJdn,
    daysOf: (g) => g.jdn - originJdn,
    keyDays,
    test,
    candidates: () =>
      gregorianMonthCandidates(origin, event.repeatMonthlyPosition, weekdayOfJdn(originJdn)),
  };
}

/**
 * A compiled series: {calendar, originJdn, matchesDay(day)} where matchesDay
 * takes the day in the series' calendar (Gregorian {y, m, d, jdn} or AM
 * point) and honours the end and the skipped days. `replacedKeys` are the
 * occurrence days its overrides replace. Null when the series never occurs.
 */
export function compileSeries(event, replacedKeys = []) {
  const shape = seriesShape(event);
  if (!shape) return null;
  const { test, daysOf, keyDays } = shape;
  let lastDays = Infinity;
  const until = typeof event.repeatUntil === 'string' ? keyDays(event.repeatUntil) : null;
  if (until !== null) lastDays = until;
  if (Number.isInteger(event.repeatCount) && event.repeatCount >= 1) {
    lastDays = Math.min(lastDays, countEndDays(event, shape));
  }
  const skipped = new Set();
  const exceptDates = Array.isArray(event.exceptDates) ? event.exceptDates : [];
  for (const key of [...exceptDates, ...replacedKeys]) {
    const days = typeof key === 'string' ? keyDays(key) : null;
    if (days !== null) skipped.add(days);
  }
  const matchesDay = (day) => {
    if (!day) return false;
    const days = daysOf(day);
    if (days === null || days < 0 || days > lastDays || skipped.has(days)) return false;
    // Every series falls on its own start day, whatever its frequency.
    return days === 0 || test(day, days);
  };
  return { calendar: shape.calendar, originJdn: shape.originJdn, lastDays, matchesDay };
}

/** The Julian day number of a series' last possible day (its end or count), or null when it has none. */
export function seriesLastJdn(event) {
  const series = compileSeries(event);
  if (!series || series.originJdn === null || !Number.isFinite(series.lastDays)) return null;
  return series.originJdn + series.lastDays;
}
