// A repeating event from another calendar read as one series: its rule's
// frequency, weekdays and monthly position, its end (COUNT or UNTIL), its
// excluded days (EXDATE), its moved or changed occurrences (RECURRENCE-ID) as
// overrides, and its zone (TZID, or UTC for times in UTC). The series' days
// and times are read in that zone; a floating time stays floating. Extra
// dates (RDATE), and a start that is not one of the rule's dates, become
// one-off events of their own.
import { ICAL } from './icsFormat.js';
import { toGregorianKey } from '../../engine/index.js';
import { isValidDateKey } from '../../store/dateKeys.js';
import { jdnOfKey, keyOfJdn } from './icsRecurrence.js';
import { importedRecord, localOf, span, titleOf, tzidOf } from './icsRecord.js';
import { seriesOfRule } from './icsRuleMap.js';
import { ianaZone } from './icsZone.js';
import { matchingIanaZone } from './icsZoneMatch.js';

export const isCancelled = (component) =>
  String(component.getFirstPropertyValue('status') ?? '').toUpperCase() === 'CANCELLED';

/**
 * The zone a series' times are read in: an IANA name (a zone the file
 * describes under another name: the IANA zone with the same offsets), "UTC",
 * null for floating times, or undefined when no zone fits (the series is then
 * written out as dates, which keeps every instant right).
 */
function seriesZone(start, tzid, title, context) {
  if (start.isDate) return null;
  if (start.zone?.tzid === 'UTC') return 'UTC';
  if (!tzid) return null;
  const named = ianaZone(tzid) ?? ianaZone(start.zone?.tzid);
  if (named) return named;
  if (!(start.zone instanceof ICAL.Timezone) || !start.zone.component) return undefined;
  const preferred = [context.zone, context.fileZone];
  const matched = matchingIanaZone(start.zone, context.todayYear, preferred);
  if (!matched) return undefined;
  context.note(
    `the time zone “${tzid}” was read as ${matched}, which keeps the same offsets`,
    title,
  );
  return matched;
}

const secondsOf = (clock) => clock.hour * 3600 + clock.minute * 60 + (clock.second ?? 0);
const dayOf = (key) => {
  const [y, m, d] = key.split('-').map(Number);
  return { y, m, d };
};

/** Every value of a component's date properties (EXDATE, RDATE) with its TZID. */
function timesOf(component, name) {
  return component.getAllProperties(name).flatMap((property) =>
    property
      .getValues()
      .filter((value) => value instanceof ICAL.Time)
      .map((time) => ({ time, tzid: property.getParameter('tzid') })),
  );
}

/**
 * The last day (key) of a series ending at UNTIL whose occurrences start at
 * `clock`; an UNTIL date of a timed series is the start of that day.
 */
function untilKey(until, read, clock) {
  const at = read(until, null);
  if (!clock) return at.key;
  const untilSeconds = at.clock ? secondsOf(at.clock) : 0;
  return secondsOf(clock) > untilSeconds ? keyOfJdn(jdnOfKey(at.key) - 1) : at.key;
}

/** The rule's first date after DTSTART (ical.js leaves out a start that is not one of them). */
function firstRuleDate(recur, start) {
  const iterator = recur.iterator(start);
  for (let next = iterator.next(); next; next = iterator.next()) {
    if (next.compare(start) > 0) return next;
  }
  return null;
}

/** A one-off item for an extra date of the series (its start `time`, lasting as long). */
function extraItem(uid, master, time, tzid, context, itemUid = `${uid}/${time.toICALString()}`) {
  const end = time.clone();
  end.addDuration(master.duration);
  const title = titleOf(master.component);
  const start = localOf(time, tzid, context, title);
  const record = importedRecord(master, start, localOf(end, tzid, context, title), context);
  return { uid: itemUid, record: { ...record, icsUid: itemUid }, listKey: start.key };
}

/** An override's item: a one-off on its own day that replaces the occurrence of `occurrenceDate`. */
function overrideItem(uid, override, occurrenceDate, context) {
  const { start, end } = span(override.component, override.startDate, override.endDate, context);
  if (!isValidDateKey(start.key)) return null;
  const record = importedRecord(override, start, end, context);
  const itemUid = `${uid}/${override.recurrenceId.toICALString()}`;
  return {
    uid: itemUid,
    record: { ...record, icsUid: itemUid, occurrenceDate },
    listKey: start.key,
    overrideOf: uid,
  };
}

/**
 * An override of a series whose days are read by `read` (time, tzid) →
 * {key}: {item} for a changed occurrence, {cancelled: day key} for one that
 * was called off.
 */
export function readOverride(uid, override, read, context) {
  const recurrenceId = override.component.getFirstProperty('recurrence-id');
  const occurrenceDate = read(recurrenceId.getFirstValue(), recurrenceId.getParameter('tzid')).key;
  if (isCancelled(override.component)) return { cancelled: occurrenceDate };
  return { item: overrideItem(uid, override, occurrenceDate, context) };
}

/**
 * A reader of times into a series' own days: in its zone, or floating (null).
 * An all-day series names its days: a time given for one (an EXDATE,
 * RECURRENCE-ID or UNTIL at midnight, in whatever zone) names its date as
 * written.
 */
export function seriesDayReader(zone, allDay, title, context) {
  if (allDay) {
    return (time) => ({ key: toGregorianKey(time.year, time.month, time.day), clock: null });
  }
  return (time, tzid) => localOf(time, tzid, context, title, zone);
}

/**
 * The one-off items of an event with extra dates (RDATE) and no rule: its
 * start and each extra date, less those an EXDATE names.
 */
export function datesItems(uid, master, context) {
  const component = master.component;
  const startTzid = tzidOf(component, 'dtstart');
  const title = titleOf(component);
  const dayOf = (time, tzid) => localOf(time, tzid, context, title).key;
  const excludedDays = new Set(
    timesOf(component, 'exdate').map(({ time, tzid }) => dayOf(time, tzid)),
  );
  const dates = [{ time: master.startDate, tzid: startTzid }, ...timesOf(component, 'rdate')];
  const seen = new Set();
  const items = [];
  for (const { time, tzid } of dates) {
    const day = dayOf(time, tzid ?? startTzid);
    if (excludedDays.has(day) || seen.has(time.toICALString())) continue;
    seen.add(time.toICALString());
    items.push(extraItem(uid, master, time, tzid ?? startTzid, context));
  }
  return items;
}

/**
 * The items (the series first, then its overrides and extra one-off dates)
 * of a repeating event whose rule a series can hold; null when it cannot, and
 * the rule is then written out as dates. master: an ICAL.Event; overrides:
 * ICAL.Events of its RECURRENCE-IDs.
 */
export function seriesItems(uid, master, overrides, context) {
  const component = master.component;
  const rules = component.getAllProperties('rrule');
  // The same rule given twice is one rule.
  if (new Set(rules.map((rule) => rule.getFirstValue()?.toString())).size !== 1) return null;
  const recur = rules[0].getFirstValue();
  if (!(recur instanceof ICAL.Recur)) return null;
  const dtstart = master.startDate;
  const startTzid = tzidOf(component, 'dtstart');
  const title = titleOf(component);
  const zone = seriesZone(dtstart, startTzid, title, context);
  if (zone === undefined) return null;
  const read = seriesDayReader(zone, dtstart.isDate, title, context);
  const start = read(dtstart, startTzid);
  if (!isValidDateKey(start.key)) return null;

  let mapped = seriesOfRule(recur, dayOf(start.key));
  let seriesStart = dtstart;
  if (mapped?.offRule) {
    seriesStart = firstRuleDate(recur, dtstart);
    mapped = seriesStart ? seriesOfRule(recur, dayOf(read(seriesStart, startTzid).key)) : null;
  }
  if (!mapped?.fields) return null;
  const shifted = seriesStart !== dtstart;

  const exdates = timesOf(component, 'exdate');
  const excluded = new Set(exdates.map(({ time, tzid }) => read(time, tzid).key));
  const exceptDates = new Set();
  const items = [];
  if (shifted && !excluded.has(start.key)) {
    items.push(extraItem(uid, master, dtstart, startTzid, context));
  }
  const fields = { isRepeating: true, repeatType: 'gregorian', ...mapped.fields };
  const startAlone = () =>
    shifted ? items : [extraItem(uid, master, dtstart, startTzid, context, uid)];
  if (recur.count != null) {
    // DTSTART is the first of COUNT occurrences even when the rule does not give it.
    const count = recur.count - (shifted ? 1 : 0);
    if (count < 1) return startAlone();
    fields.repeatCount = count;
  }
  const seriesEnd = seriesStart.clone();
  seriesEnd.addDuration(master.duration);
  const startRead = read(seriesStart, startTzid);
  const endRead = read(seriesEnd, tzidOf(component, 'dtend') ?? startTzid);
  if (recur.until) {
    const last = untilKey(recur.until, read, startRead.clock);
    // An UNTIL before the first rule date leaves only the start.
    if (last < startRead.key) return startAlone();
    fields.repeatUntil = last;
  }
  for (const key of excluded) if (key >= startRead.key) exceptDates.add(key);

  const overrideItems = [];
  for (const override of overrides) {
    const { cancelled, item } = readOverride(uid, override, read, context);
    if (cancelled) exceptDates.add(cancelled);
    else if (item) overrideItems.push(item);
  }
  if (exceptDates.size) fields.exceptDates = [...exceptDates].sort();
  if (zone && startRead.clock) fields.timeZone = zone;
  const record = importedRecord(master, startRead, endRead, context);
  const series = { uid, record: { ...record, ...fields, icsUid: uid }, listKey: null };

  // Extra dates, unless an EXDATE takes them away again or they repeat the start.
  for (const { time, tzid } of timesOf(component, 'rdate')) {
    if (excluded.has(read(time, tzid).key) || time.compare(dtstart) === 0) continue;
    items.push(extraItem(uid, master, time, tzid ?? startTzid, context));
  }
  return [series, ...overrideItems, ...items];
}
