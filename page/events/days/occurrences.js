// Which events fall on a day: the one-off events filed under the day (and
// under its AM key), then the repeating series whose rule matches the day.
// Series rules are compiled once per repeating list (the render cache hands
// out the same list for a whole render) and indexed by the days they can fall
// on, so a cell tests only the yearly series of its date, the monthly ones of
// its day of the month and the series that step by days or weeks.
import {
  MONTHS,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  countLeapWeeksBetween,
  getAMDayOfYear,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
} from '../../engine/index.js';
import { pageState } from '../../views/pageState.js';
import { EventStorage } from '../../store/eventStorage.js';
import { gregorianEventsShownInTalvoView } from './talvoViewScope.js';

const LEAP_WEEK = 'Leap Week';

/** "am", "gregorian" or "both" from an event's calendarScope. */
export function scopeOf(event) {
  const scope = event?.calendarScope;
  if (scope === 'Talvo-only' || scope === 'am') return 'am';
  if (scope === 'gregorian-only' || scope === 'gregorian') return 'gregorian';
  return 'both';
}

export function isTalvoView() {
  return pageState.calendarViewMode === 'Talvo-only';
}

/** The AM key of an AM date {y|amYear, m, d}: "AM-5784-Nisan-15", "AM-0-Nisan-0". */
export function amKeyOf(year, month, day) {
  return `AM-${year}-${month}-${day}`;
}

/**
 * The lookup's AM date {y, m, d} (the year is 0 on the anchor year, never
 * "missing"), from the AM date given or else from the key itself. A day
 * outside the built years has none.
 */
export function resolveLookupAmDate(dateKey, amDate) {
  if (amDate && amDate.m != null && amDate.d != null) {
    let y = amDate.y ?? amDate.amYear ?? null;
    if (y == null) y = calculateAMFromGregorian(dateKey)?.amYear ?? null;
    return y == null ? null : { y: Number(y), m: amDate.m, d: Number(amDate.d) };
  }
  if (typeof dateKey !== 'string') return null;
  if (dateKey.startsWith('AM-')) {
    const am = parseAMKey(dateKey);
    return am ? { y: am.year, m: am.month, d: am.day } : null;
  }
  const am = calculateAMFromGregorian(dateKey);
  return am && am.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null;
}

const gregorianDayMemo = new Map();

/** {y, m, d, jdn} of a day key (AM keys converted, memoised), or null. */
export function gregorianDayOf(dateKey) {
  if (typeof dateKey !== 'string') return null;
  if (!dateKey.startsWith('AM-')) {
    const g = parseGregorianKey(dateKey);
    return g && { ...g, jdn: prolepticGregorianToJdn(g.y, g.m, g.d) };
  }
  if (gregorianDayMemo.has(dateKey)) return gregorianDayMemo.get(dateKey);
  const am = parseAMKey(dateKey);
  const g = am && calculateGregorianFromAM(am.year, am.month, am.day);
  const day = g ? gregorianDayOf(g.dateStr) : null;
  if (gregorianDayMemo.size > 5000) gregorianDayMemo.clear();
  gregorianDayMemo.set(dateKey, day);
  return day;
}

function intervalOf(event) {
  const n = Math.trunc(Number(event.customIntervalValue));
  return n >= 1 ? n : 1;
}

const mod0 = (value, n) => value % n === 0;

// ---- AM rule ----

const warnedMissingFields = new Set();

function warnMissingFields(event) {
  const id = String(event?.id);
  if (warnedMissingFields.has(id)) return;
  warnedMissingFields.add(id);
  console.warn('AM repeat event missing required fields:', event);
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

/** {y, m, d} with its day of the year and the number of leap weeks before its year. */
function amPoint(am) {
  return { ...am, doy: getAMDayOfYear(am), leapWeeksBefore: countLeapWeeksBetween(0, am.y) };
}

function compileAmRule(event) {
  if (event.amYear == null || event.amMonth == null || event.amDay == null) {
    return () => (warnMissingFields(event), false);
  }
  const origin = amPoint({ y: Number(event.amYear), m: event.amMonth, d: Number(event.amDay) });
  if (!Number.isInteger(origin.y) || origin.doy === null) return () => false;
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const n = intervalOf(event);
  const originMonthIndex = MONTHS.indexOf(origin.m);
  const sameDay = (c) => c.d === origin.d;
  const sameDate = (c) => c.m === origin.m && c.d === origin.d;
  let test;
  if (frequency === 'daily') test = () => true;
  else if (frequency === 'weekly') test = (c, days) => mod0(days, 7);
  else if (frequency === 'biweekly') test = (c, days) => mod0(days, 14);
  else if (frequency === 'monthly') test = (c) => c.m !== LEAP_WEEK && sameDay(c);
  // A series from a leap-week day recurs on that day of every later leap week.
  else if (frequency === 'yearly') test = sameDate;
  else if (frequency === 'custom' && unit === 'days') test = (c, days) => mod0(days, n);
  else if (frequency === 'custom' && unit === 'weeks') test = (c, days) => mod0(days, 7 * n);
  else if (frequency === 'custom' && unit === 'months') {
    test = (c) => {
      const i = MONTHS.indexOf(c.m);
      if (!sameDay(c) || i < 0 || originMonthIndex < 0) return false;
      return mod0(12 * (c.y - origin.y) + i - originMonthIndex, n);
    };
  } else if (frequency === 'custom' && unit === 'years') {
    test = (c) => sameDate(c) && mod0(c.y - origin.y, n);
  } else return () => false;
  return (lookup) => {
    const am = lookup.am;
    if (!am) return false;
    const days = amDaysBetween(origin, am);
    if (days === null || days < 0) return false;
    // Every series falls on its own start day, whatever its frequency.
    return days === 0 || test(am, days);
  };
}

// ---- Gregorian rule ----

function compileGregorianRule(event) {
  const origin = parseGregorianKey(event.originalDate);
  if (!origin) return () => false;
  const originJdn = prolepticGregorianToJdn(origin.y, origin.m, origin.d);
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const n = intervalOf(event);
  const sameDay = (g) => g.d === origin.d;
  const sameDate = (g) => g.m === origin.m && g.d === origin.d;
  let test;
  if (frequency === 'daily') test = () => true;
  else if (frequency === 'weekly') test = (g, days) => mod0(days, 7);
  else if (frequency === 'biweekly') test = (g, days) => mod0(days, 14);
  else if (frequency === 'monthly') test = sameDay;
  else if (frequency === 'yearly') test = sameDate;
  else if (frequency === 'custom' && unit === 'days') test = (g, days) => mod0(days, n);
  else if (frequency === 'custom' && unit === 'weeks') test = (g, days) => mod0(days, 7 * n);
  else if (frequency === 'custom' && unit === 'months') {
    test = (g) => sameDay(g) && mod0(12 * (g.y - origin.y) + g.m - origin.m, n);
  } else if (frequency === 'custom' && unit === 'years') {
    test = (g) => sameDate(g) && mod0(g.y - origin.y, n);
  } else return () => false;
  return (lookup) => {
    const g = lookup.gregorian;
    if (!g) return false;
    const days = g.jdn - originJdn;
    return days >= 0 && test(g, days);
  };
}

/** A predicate over lookups {gregorian, am} for one repeating event. */
export function compileRepeatRule(event) {
  return event?.repeatType === 'am' ? compileAmRule(event) : compileGregorianRule(event);
}

/**
 * The bucket of days a series can fall on, when that is narrower than every
 * day: a yearly series falls only on its start's month and day, a monthly one
 * only on its start's day of the month (in its own calendar). Null: any day.
 */
function bucketOf(event) {
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const byYears = frequency === 'yearly' || (frequency === 'custom' && unit === 'years');
  const byMonths = frequency === 'monthly' || (frequency === 'custom' && unit === 'months');
  if (!byYears && !byMonths) return null;
  if (event.repeatType === 'am') {
    if (event.amYear == null || event.amMonth == null || event.amDay == null) return null;
    return byYears ? `a|${event.amMonth}|${Number(event.amDay)}` : `a||${Number(event.amDay)}`;
  }
  const origin = parseGregorianKey(event.originalDate);
  if (!origin) return null;
  return byYears ? `g|${origin.m}|${origin.d}` : `g||${origin.d}`;
}

/** The rules of a repeating list, with its series indexed by bucket (indices in list order). */
function compileList(list) {
  const rules = list.map(compileRepeatRule);
  const anyDay = [];
  const buckets = new Map();
  list.forEach((event, i) => {
    const bucket = bucketOf(event);
    if (bucket === null) anyDay.push(i);
    else if (buckets.has(bucket)) buckets.get(bucket).push(i);
    else buckets.set(bucket, [i]);
  });
  return { rules, anyDay, buckets };
}

/** Two ascending lists of indices as one. */
function mergeAscending(a, b) {
  if (!a.length) return b;
  if (!b.length) return a;
  const merged = [];
  let i = 0;
  let j = 0;
  while (i < a.length && j < b.length) merged.push(a[i] < b[j] ? a[i++] : b[j++]);
  while (i < a.length) merged.push(a[i++]);
  while (j < b.length) merged.push(b[j++]);
  return merged;
}

/** Indices (ascending, so the list's order holds) of the series that fall on the lookup day. */
function matchesOf({ rules, anyDay, buckets }, lookup) {
  const { gregorian: g, am } = lookup;
  const lists = [anyDay];
  if (g) lists.push(buckets.get(`g|${g.m}|${g.d}`), buckets.get(`g||${g.d}`));
  if (am) lists.push(buckets.get(`a|${am.m}|${Number(am.d)}`), buckets.get(`a||${Number(am.d)}`));
  let matches = [];
  for (const list of lists) {
    if (list?.length)
      matches = mergeAscending(
        matches,
        list.filter((i) => rules[i](lookup)),
      );
  }
  return matches;
}

// The compiled list of the last repeating list seen; the render cache keeps
// the list identical for a whole render, so it is compiled once per render.
let compiledFor = null;
let compiled = null;

function compiledOf(list) {
  if (list !== compiledFor) {
    compiled = compileList(list);
    compiledFor = list;
  }
  return compiled;
}

/** A lookup by the AM date alone, which is all a Talvo series' rule reads. */
export const amLookupOf = (am) => ({ gregorian: null, am: amPoint(am) });

/** The lookup day as the rules read it: Gregorian {y, m, d, jdn} and AM (amPoint). */
export function lookupOf(dateKey, am) {
  return {
    gregorian: gregorianDayOf(dateKey),
    am: am && amPoint(am),
  };
}

/**
 * Events of a day: the day list of `dateKey`, then (for a Gregorian key with
 * an AM date) the day list of its AM key, then the matching repeating events.
 * In the Talvo-only view and on Talvo cells Gregorian-scoped one-off events
 * are left out, unless the user chose to show them there. An AM series matches only by the AM rule: without an AM date
 * (given or derived from the key) it does not match.
 */
export function getEventsForDate(dateKey, amDate = null, isTalvoCell = false) {
  const leaveOut = (isTalvoView() || isTalvoCell) && !gregorianEventsShownInTalvoView();
  return eventsOfDay(dateKey, amDate, leaveOut);
}

function eventsOfDay(dateKey, amDate, leaveOutGregorianScope) {
  let events = EventStorage.getEvents(dateKey);
  if (leaveOutGregorianScope) events = events.filter((e) => scopeOf(e) !== 'gregorian');
  else events = [...events];
  const am = resolveLookupAmDate(dateKey, amDate);
  if (am && amDate && amDate.m != null && amDate.d != null && !String(dateKey).startsWith('AM-')) {
    events.push(...EventStorage.getEvents(amKeyOf(am.y, am.m, am.d)));
  }
  const repeating = EventStorage.getRepeatingEvents();
  if (repeating.length) {
    for (const i of matchesOf(compiledOf(repeating), lookupOf(dateKey, am))) {
      events.push(repeating[i]);
    }
  }
  return events;
}

/** The calendar an event belongs to: repeatType, else createdWithCalendarType, else "gregorian". */
export function calendarOf(event) {
  return event?.repeatType || event?.createdWithCalendarType || 'gregorian';
}

/** What the Talvo view leaves out by default: events of the Gregorian calendar, imported ones included. */
export const isLeftOutOfTalvoView = (event) =>
  scopeOf(event) === 'gregorian' || calendarOf(event) === 'gregorian';

/** In the Talvo-only view, events of the Gregorian calendar are left out unless the user chose to show them. */
export function filterEventsForCurrentView(events) {
  if (!isTalvoView() || gregorianEventsShownInTalvoView()) return events;
  return events.filter((e) => calendarOf(e) !== 'gregorian');
}

/**
 * Adds to `seen` the events of one day ({dateKey, amDate}) that the Talvo
 * view leaves out by default, by id, so a series counts once however often
 * it falls.
 */
export function addEventsLeftOutOfTalvoView(seen, { dateKey, amDate }) {
  for (const event of eventsOfDay(dateKey, amDate, false)) {
    if (isLeftOutOfTalvoView(event)) seen.add(event.id != null ? String(event.id) : event);
  }
}

/** How many distinct events of the given days the Talvo view leaves out by default. */
export function countEventsLeftOutOfTalvoView(days) {
  const seen = new Set();
  for (const day of days) addEventsLeftOutOfTalvoView(seen, day);
  return seen.size;
}
