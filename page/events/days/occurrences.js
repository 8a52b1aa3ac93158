// Which events fall on a day: the one-off events filed under the day (and
// under its AM key), then the repeating series whose rule matches the day
// (with its end, weekdays, skipped days and overrides: seriesRules.js; a
// zoned series at the viewer's local day and time: seriesZone.js).
// Series rules are compiled once per repeating list (the render cache hands
// out the same list for a whole render) and indexed by the days they can fall
// on, so a cell tests only the yearly series of its date, the monthly ones of
// its day of the month and the series that step by days or weeks.
import {
  amDateToJdnGlobal,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  parseAMKey,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../engine/index.js';
import { pageState } from '../../views/pageState.js';
import { EventStorage } from '../../store/eventStorage.js';
import { REPEATING_KEY } from '../../store/storeLists.js';
import { getStorage } from '../../platform/storage.js';
import { idText } from '../../store/eventIds.js';
import { gregorianEventsShownInTalvoView } from './talvoViewScope.js';
import { amPoint, amPointOfJdn, compileSeries } from './seriesRules.js';
import { replacedOccurrences } from './seriesOverrides.js';
import {
  gregorianLookupDay,
  isKnownTimeZone,
  localDayAndTime,
  zoneInstant,
  viewerZoneName,
  zoneLandings,
} from './seriesZone.js';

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

const TIME_OF_DAY = /^\s*(\d{1,2}):(\d{2})/;

/** Minutes after midnight of a series' "HH:MM", or null for an all-day series. */
function minutesOf(time) {
  const match = typeof time === 'string' ? TIME_OF_DAY.exec(time) : null;
  if (!match) return null;
  const h = Number(match[1]);
  const m = Number(match[2]);
  return h < 24 && m < 60 ? h * 60 + m : null;
}

/** The zone a series keeps: a known IANA name on a timed series, else null (local time). */
export function seriesZoneOf(event) {
  if (minutesOf(event?.time) === null) return null;
  return isKnownTimeZone(event.timeZone) ? event.timeZone : null;
}

const warnedMissingFields = new Set();

function warnMissingFields(event) {
  const id = String(event?.id);
  if (warnedMissingFields.has(id)) return;
  warnedMissingFields.add(id);
  console.warn('AM repeat event missing required fields:', event);
}

/** The viewer's day as a Julian day number (from the Gregorian day, else the AM date). */
function viewerJdn(lookup) {
  if (lookup.gregorian) return lookup.gregorian.jdn;
  const am = lookup.am;
  return am ? amDateToJdnGlobal(am.y, am.m, am.d) : null;
}

/**
 * The occurrence of a zoned series on the viewer's day, or null: its days are
 * the zone's days, and each occurrence lands on the viewer's day holding its
 * instant, at the viewer's local time. The zone's day is the viewer's day
 * moved back by where that day lands (its neighbours too, for a day next to
 * a clock change; the earliest wins).
 */
function zonedMatcher(event, series, zone, viewer) {
  const landingOf = zoneLandings(zone, minutesOf(event.time), viewer);
  // One copy per local time: most occurrences share a few.
  const copies = new Map();
  const copyAt = (time) => {
    if (!copies.has(time)) copies.set(time, { ...event, time });
    return copies.get(time);
  };
  const dayOf = (jdn, landing) => {
    if (series.calendar === 'am') return (landing.am ??= amPointOfJdn(jdn));
    return (landing.gregorian ??= gregorianLookupDay(jdn));
  };
  return (lookup) => {
    const jdn = viewerJdn(lookup);
    if (jdn === null) return null;
    const likely = 2 * jdn - landingOf(jdn).jdn;
    for (let zoneJdn = likely - 1; zoneJdn <= likely + 1; zoneJdn++) {
      const landing = landingOf(zoneJdn);
      if (landing.jdn === jdn && series.matchesDay(dayOf(zoneJdn, landing))) {
        return copyAt(landing.time);
      }
    }
    return null;
  };
}

/**
 * A function from lookups {gregorian, am} to the occurrence of one series on
 * that day (the record itself; for a zoned series a copy at the local time),
 * or null. `replacedKeys`: the occurrence days its overrides replace.
 */
function compileOccurrenceMatcher(event, replacedKeys, viewer = viewerZoneName()) {
  if (
    event?.repeatType === 'am' &&
    (event.amYear == null || event.amMonth == null || event.amDay == null)
  ) {
    return () => (warnMissingFields(event), null);
  }
  const series = compileSeries(event, replacedKeys);
  if (!series) return () => null;
  const zone = seriesZoneOf(event);
  if (zone) return zonedMatcher(event, series, zone, viewer);
  if (series.calendar === 'am') return (lookup) => (series.matchesDay(lookup.am) ? event : null);
  return (lookup) => (series.matchesDay(lookup.gregorian) ? event : null);
}

const replacedKeysOf = (event) => replacedOccurrences().get(idText(event?.id)) ?? [];

/** The occurrence matcher of one repeating event, its overrides read from the store. */
export function compileOccurrences(event) {
  return compileOccurrenceMatcher(event, replacedKeysOf(event));
}

/** A predicate over lookups {gregorian, am}: does the series show on that day. */
export function compileRepeatRule(event) {
  const occurrenceOn = compileOccurrences(event);
  return (lookup) => occurrenceOn(lookup) !== null;
}

/**
 * The day key, in the series' own calendar and zone, of the occurrence shown
 * on a viewer's day: what an exception, an override or an end names.
 */
export function seriesOccurrenceKey(event, dateKey, amDate = null) {
  const am = resolveLookupAmDate(dateKey, amDate);
  const lookup = lookupOf(dateKey, am);
  let jdn = viewerJdn(lookup);
  const zone = seriesZoneOf(event);
  if (zone && jdn !== null) {
    const series = compileSeries(event, []);
    const minutes = minutesOf(event.time);
    for (let shift = -2; series && shift <= 2; shift++) {
      const day = localDayAndTime(zoneInstant(jdn + shift, minutes, zone));
      if (day.jdn === jdn) {
        jdn += shift;
        break;
      }
    }
  }
  if (jdn === null) return dateKey;
  if (event.repeatType === 'am') {
    const point = amPointOfJdn(jdn);
    return point ? amKeyOf(point.y, point.m, point.d) : dateKey;
  }
  const g = gregorianLookupDay(jdn);
  return toGregorianKey(g.y, g.m, g.d);
}

/** The weekday (0 = Sunday) of a series' first day, or null. */
function startWeekday(event) {
  const jdn =
    event.repeatType === 'am'
      ? amDateToJdnGlobal(event.amYear, event.amMonth, event.amDay)
      : gregorianDayOf(event.originalDate)?.jdn;
  return jdn == null ? null : (jdn + 1) % 7;
}

/**
 * The buckets of days a series can fall on, when that is narrower than every
 * day: a yearly series falls only on its start's month and day, a monthly one
 * only on its start's day of the month (in its own calendar), one that steps
 * by weeks or by the month's Nth weekday only on its weekdays (its start's
 * among them); a zoned series also on the days either side. Null: any day.
 */
function bucketsOf(event) {
  const keys = dayBucketsOf(event);
  if (keys === null || !seriesZoneOf(event)) return keys;
  return event.repeatType === 'am' ? null : [...new Set(keys.flatMap(neighbourBuckets))];
}

const WEEK_KEY = /^w\|(\d)$/;
const MONTH_DAY_KEY = /^g\|(\d+)\|(\d+)$/;
const DAY_OF_MONTH_KEY = /^g\|\|(\d+)$/;

/**
 * A bucket and the buckets of the days either side: a zoned series shows on
 * the viewer's day its instant falls on, at most a day from its zone's day.
 */
function neighbourBuckets(key) {
  let match = WEEK_KEY.exec(key);
  if (match) return [-1, 0, 1].map((shift) => `w|${(Number(match[1]) + shift + 7) % 7}`);
  match = MONTH_DAY_KEY.exec(key);
  if (match) {
    // Either side of the date in a leap year and in a common one (28 February, 1 March).
    const keys = [];
    for (const year of [2000, 2001]) {
      const jdn = prolepticGregorianToJdn(year, Number(match[1]), Number(match[2]));
      for (const shift of [-1, 0, 1]) {
        const g = gregorianLookupDay(jdn + shift);
        keys.push(`g|${g.m}|${g.d}`);
      }
    }
    return keys;
  }
  match = DAY_OF_MONTH_KEY.exec(key);
  const d = Number(match[1]);
  const days = [d - 1, d, d + 1, ...(d === 1 ? [28, 29, 30, 31] : []), ...(d >= 28 ? [1] : [])];
  return days.filter((x) => x >= 1 && x <= 31).map((x) => `g||${x}`);
}

/** The buckets of a series' own days (in its zone when it has one); null: any day. */
function dayBucketsOf(event) {
  const frequency = event.repeatFrequency ?? 'yearly';
  const unit = event.customIntervalUnit ?? 'days';
  const byWeeks =
    frequency === 'weekly' ||
    frequency === 'biweekly' ||
    (frequency === 'custom' && unit === 'weeks');
  if (byWeeks || Number.isInteger(event.repeatMonthlyPosition)) {
    const start = startWeekday(event);
    if (start === null) return null;
    const weekdays = new Set([start]);
    if (byWeeks && Array.isArray(event.repeatWeekdays)) {
      for (const d of event.repeatWeekdays)
        if (Number.isInteger(d) && d >= 0 && d <= 6) weekdays.add(d);
    }
    return [...weekdays].map((d) => `w|${d}`);
  }
  const byYears = frequency === 'yearly' || (frequency === 'custom' && unit === 'years');
  const byMonths = frequency === 'monthly' || (frequency === 'custom' && unit === 'months');
  if (!byYears && !byMonths) return null;
  if (event.repeatType === 'am') {
    if (event.amYear == null || event.amMonth == null || event.amDay == null) return null;
    return [byYears ? `a|${event.amMonth}|${Number(event.amDay)}` : `a||${Number(event.amDay)}`];
  }
  const origin = parseGregorianKey(event.originalDate);
  if (!origin) return null;
  return [byYears ? `g|${origin.m}|${origin.d}` : `g||${origin.d}`];
}

/** The rules of a repeating list, with its series indexed by bucket (indices in list order). */
function compileList(list) {
  const replaced = replacedOccurrences();
  const viewer = viewerZoneName();
  const rules = list.map((event) =>
    compileOccurrenceMatcher(event, replaced.get(idText(event?.id)) ?? [], viewer),
  );
  const anyDay = [];
  const buckets = new Map();
  list.forEach((event, i) => {
    const keys = bucketsOf(event);
    if (keys === null) anyDay.push(i);
    for (const key of keys ?? []) {
      if (buckets.has(key)) buckets.get(key).push(i);
      else buckets.set(key, [i]);
    }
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

/** The occurrences on the lookup day, in the list's order. */
function matchesOf({ rules, anyDay, buckets }, lookup) {
  const { gregorian: g, am } = lookup;
  const lists = [anyDay];
  if (g) lists.push(buckets.get(`g|${g.m}|${g.d}`), buckets.get(`g||${g.d}`));
  if (am) lists.push(buckets.get(`a|${am.m}|${Number(am.d)}`), buckets.get(`a||${Number(am.d)}`));
  const jdn = viewerJdn(lookup);
  if (jdn !== null) lists.push(buckets.get(`w|${(jdn + 1) % 7}`));
  let matches = [];
  const found = new Map();
  for (const list of lists) {
    if (!list?.length) continue;
    const hits = [];
    for (const i of list) {
      const occurrence = rules[i](lookup);
      if (occurrence) {
        hits.push(i);
        found.set(i, occurrence);
      }
    }
    matches = mergeAscending(matches, hits);
  }
  return matches.map((i) => found.get(i));
}

// The compiled list of the last repeating list seen; the render cache keeps
// the list identical for a whole render, so it is compiled once per render,
// and while the stored text of the list is unchanged (and no committed change
// may have added or removed an override) later renders reuse it.
let compiledFor = null;
let compiledKey = null;
let compiled = null;

function compiledOf(list) {
  if (list === compiledFor && compiled) {
    if (replacedOccurrences() === compiledKey.index) return compiled;
  }
  const key = {
    storage: getStorage(),
    text: getStorage()?.getItem(REPEATING_KEY) ?? null,
    index: replacedOccurrences(),
  };
  const same =
    compiledKey &&
    key.storage === compiledKey.storage &&
    key.text !== null &&
    key.text === compiledKey.text &&
    key.index === compiledKey.index;
  if (!same) compiled = compileList(list);
  compiledFor = list;
  compiledKey = key;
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
    events.push(...matchesOf(compiledOf(repeating), lookupOf(dateKey, am)));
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
