// Reading an iCalendar file from any calendar program into event records:
// each VEVENT becomes a one-off event (its start and end in the user's zone)
// or a series with its end, exceptions, overrides and zone when a series can
// hold its rule (icsSeriesRead.js); other rules (BYSETPOS, BYWEEKNO, times of
// day, …) become their single dates from a year before today to five years
// after. An event this calendar wrote comes back whole from its
// X-TALVO-RECORD. Nothing here touches storage.
//
// The work is bounded: each rule may take a limited number of steps, the file
// as a whole a limited number of steps and of single dates, and the events are
// read in slices so that the window answers meanwhile. An event that cannot
// be read is skipped with a reason in words; the rest of the file is read.
import { DATE_KEY_PROPERTY, ICAL, RECORD_PROPERTY } from './icsFormat.js';
import { daysInGregorianMonth, toGregorianKey } from '../../engine/index.js';
import { documentProblem } from '../../store/backupDocument.js';
import { hashString } from '../../store/dataHash.js';
import { isValidDateKey } from '../../store/dateKeys.js';
import { hasUsableId } from '../../store/eventIds.js';
import { jdnOfKey, keyOfJdn } from './icsRecurrence.js';
import { oneOffStartKey, timeOfDay } from './icsWrite.js';
import { createSlicer } from '../../platform/slices.js';
import { StepBudgetSpent, withStepBudget } from './icsBudget.js';
import { parseCalendarText } from './icsParse.js';
import { repairEvent, repairZones } from './icsRepair.js';
import { ianaZone } from './icsZone.js';
import { clockText, importedRecord, localOf, span, titleOf } from './icsRecord.js';
import {
  datesItems,
  isCancelled,
  readOverride,
  seriesDayReader,
  seriesItems,
} from './icsSeriesRead.js';
import { seriesZoneOf } from './icsSeriesWrite.js';

/** Occurrences of an unmappable rule are imported up to this many years after today. */
export const EXPAND_YEARS_AHEAD = 5;
/** …and from this many years before today. */
export const EXPAND_YEARS_BACK = 1;
/** At most this many single dates per event; those nearest today are kept. */
export const MAX_OCCURRENCES = 1000;
export const MAX_FILE_CHARS = 20_000_000;
/** Single dates one file may give through expanded rules (more would not fit the storage). */
export const MAX_FILE_DATES = 10_000;
const MAX_STEPS = 20_000;
const UNIX_EPOCH_JDN = 2440588;
/**
 * Rule steps (ical.js's, which may find no date for many) one event may take:
 * a step costs up to about 20 µs, so one rule ends within a second.
 */
const MAX_RULE_STEPS = 40_000;
/** Rule steps the whole file may take (some seconds at most). */
const MAX_FILE_STEPS = 400_000;
const SKIPPED_KINDS = {
  vtodo: 'a to-do',
  vjournal: 'a journal entry',
  vfreebusy: 'free/busy time',
};

/**
 * Was a one-off event moved in another program? Its start, read in the zone
 * the file was written for, is then not the record's day and time.
 */
function movedElsewhere(vevent, record, listKey, context) {
  const dtstart = vevent.getFirstProperty('dtstart');
  if (record.isRepeating || !dtstart) return false;
  const quiet = { zone: context.fileZone, note() {} };
  const start = localOf(dtstart.getFirstValue(), dtstart.getParameter('tzid'), quiet, '');
  const clock = start.clock ? clockText(start.clock) : '';
  const recorded = timeOfDay(record.time) ? record.time : '';
  return start.key !== oneOffStartKey(record, listKey) || clock !== recorded;
}

/**
 * The record this calendar wrote into the event, when it is whole and the
 * event was not moved elsewhere since; else null (the event is then read
 * like any other).
 */
function ownRecord(vevent, context) {
  let record;
  try {
    record = JSON.parse(vevent.getFirstPropertyValue(RECORD_PROPERTY) ?? 'null');
  } catch {
    return null;
  }
  if (!record || typeof record !== 'object' || Array.isArray(record) || !hasUsableId(record))
    return null;
  const listKey = record.isRepeating ? null : vevent.getFirstPropertyValue(DATE_KEY_PROPERTY);
  const doc = record.isRepeating
    ? { repeatingEvents: [record] }
    : { events: { [listKey]: [record] } };
  if (!record.isRepeating && !isValidDateKey(listKey)) return null;
  if (documentProblem(doc) || movedElsewhere(vevent, record, listKey, context)) return null;
  // A title or description changed in another program comes back with the event.
  const summary = vevent.getFirstPropertyValue('summary');
  const description = vevent.getFirstPropertyValue('description');
  if (summary != null) record.title = String(summary);
  if (description != null) record.details = String(description);
  else if (record.details) record.details = '';
  return { record, listKey };
}

// ---- Events ----

/** Reads one start, or answers why not. */
function startOf(event, context) {
  if (!event.component.hasProperty('dtstart')) return { reason: 'it has no start date' };
  const read = span(event.component, event.startDate, event.endDate, context);
  if (!isValidDateKey(read.start.key)) return { reason: 'its start date is not a real day' };
  return read;
}

function addOneOff(uid, event, context) {
  const read = startOf(event, context);
  if (read.reason) return context.skip(titleOf(event.component), read.reason);
  const record = importedRecord(event, read.start, read.end, context);
  context.incoming.push({ uid, record: { ...record, icsUid: uid }, listKey: read.start.key });
}

/**
 * A test that drops the days ical.js makes up for a BYMONTHDAY the month lacks
 * (it rolls 30 February over into March; iCalendar skips such days).
 */
function namedMonthDay(component) {
  const days = component.getFirstPropertyValue('rrule')?.parts?.BYMONTHDAY;
  if (!days || component.hasProperty('rdate')) return () => true;
  return (time) => {
    const length = daysInGregorianMonth(time.year, time.month);
    return days.some((day) => (day > 0 ? day : length + day + 1) === time.day);
  };
}

/** Does an EXDATE of the component name this time (by its day, for a date)? */
function isExcluded(component, time) {
  return component
    .getAllProperties('exdate')
    .some((property) =>
      property
        .getValues()
        .some((excluded) =>
          excluded.isDate || time.isDate
            ? excluded.year === time.year &&
              excluded.month === time.month &&
              excluded.day === time.day
            : excluded.compare(time) === 0,
        ),
    );
}

const LONGEST_MONTH = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

/**
 * True when every rule names month days that none of its months has (30
 * February) and no extra dates are given: such a rule gives no dates, and
 * ical.js would search for one without end.
 */
function namesNoRealDay(component) {
  if (component.hasProperty('rdate')) return false;
  const rules = component.getAllProperties('rrule').map((p) => p.getFirstValue()?.parts ?? {});
  return (
    rules.length > 0 &&
    rules.every(({ BYMONTHDAY: days, BYMONTH: months }) => {
      if (!days?.length) return false;
      const allowed = months?.length ? months : LONGEST_MONTH.map((_, i) => i + 1);
      return !allowed.some((m) => days.some((d) => d !== 0 && Math.abs(d) <= LONGEST_MONTH[m - 1]));
    })
  );
}

const dayNumber = (time) => time.year * 10000 + time.month * 100 + time.day;

/**
 * The dates (ICAL.Time) of a rule within the window around today, at most
 * `limit` of them (those nearest today), within the rule's step budget:
 * {dates, leftOut, cut} where cut names why the rule was not read to its
 * end, or is null. The start is a date even when the rule does not give it.
 */
function ruleDates(event, component, limit, context) {
  const isNamedDay = namedMonthDay(component);
  const inWindow = (time) => dayNumber(time) >= context.expandFrom;
  const dates = [];
  let cut = null;
  const stepLimit = Math.min(MAX_RULE_STEPS, context.stepsLeft);
  const steps = withStepBudget(stepLimit, (budget) => {
    try {
      const start = event.startDate;
      if (!isExcluded(component, start) && inWindow(start)) dates.push(start.clone());
      // ical.js leaves out a start that is not one of the rule's dates; it is the
      // first of COUNT occurrences all the same.
      const count = component.getFirstPropertyValue('rrule')?.count;
      let ruleDatesLeft = Infinity;
      const iterator = event.iterator();
      for (let next = iterator.next(); next; next = iterator.next()) {
        if (ruleDatesLeft === Infinity && count)
          ruleDatesLeft = count - (next.compare(start) ? 1 : 0);
        if (ruleDatesLeft-- <= 0) break;
        if (next.compare(start) === 0) continue;
        if (dayNumber(next) > context.expandUntil) break;
        if (dates.length >= MAX_STEPS) {
          cut = `a rule was read only up to its ${MAX_STEPS.toLocaleString('en-US')}th date`;
          break;
        }
        if (inWindow(next) && isNamedDay(next)) dates.push(next.clone());
      }
    } catch (error) {
      if (!(error instanceof StepBudgetSpent)) throw error;
      cut = 'a rule was read only as far as it could be worked out in reasonable time';
    }
    return budget.steps;
  });
  context.stepsLeft -= steps;
  const leftOut = Math.max(0, dates.length - limit);
  if (!leftOut) return { dates, leftOut, cut };
  const distance = (time) => Math.abs(time.toUnixTime() - context.todaySeconds);
  const nearest = [...dates].sort((a, b) => distance(a) - distance(b)).slice(0, limit);
  return { dates: nearest.sort((a, b) => a.compare(b)), leftOut, cut };
}

/** Imports a rule's single dates within the window, the MAX_OCCURRENCES nearest today. */
function addOccurrences(uid, master, overrides, context) {
  const title = titleOf(master.component);
  const limit = Math.min(MAX_OCCURRENCES, context.datesLeft);
  if (namesNoRealDay(master.component)) {
    return context.skip(title, 'its repeat rule gives no dates');
  }
  if (limit <= 0) {
    return context.skip(
      title,
      `the file's repeating events already gave ${MAX_FILE_DATES.toLocaleString('en-US')} single dates, as many as one import takes`,
    );
  }
  if (context.stepsLeft <= 0) {
    return context.skip(
      title,
      "the file's repeat rules took too long to work out to read this one",
    );
  }
  const event = new ICAL.Event(master.component, { exceptions: overrides.map((o) => o.component) });
  const { dates, leftOut, cut } = ruleDates(event, master.component, limit, context);
  const found = [];
  for (const date of dates) {
    const details = event.getOccurrenceDetails(date);
    if (!isCancelled(details.item.component)) found.push(details);
  }
  if (!found.length) {
    return context.skip(
      title,
      cut
        ? 'no date of its repeat rule could be found in reasonable time'
        : 'its repeat rule gives no dates',
    );
  }
  if (cut) context.note(cut, title);
  const occurrences = [];
  for (const details of found) {
    const { start, end } = span(
      details.item.component,
      details.startDate,
      details.endDate,
      context,
    );
    if (!isValidDateKey(start.key)) continue;
    const occurrenceUid = `${uid}/${details.recurrenceId.toICALString()}`;
    const record = importedRecord(details.item, start, end, context);
    occurrences.push({
      uid: occurrenceUid,
      record: { ...record, icsUid: occurrenceUid },
      listKey: start.key,
      seriesUid: uid,
    });
  }
  context.incoming.push(...occurrences);
  context.datesLeft -= occurrences.length;
  context.expanded.push({ title, count: occurrences.length, leftOut });
}

/**
 * The overrides of a series this calendar wrote: those it wrote come back
 * whole, those another program added are read as overrides of the series
 * (a cancelled one excludes its day).
 */
function addOwnSeriesOverrides(uid, series, overrides, context) {
  const zone = seriesZoneOf(series);
  const read = seriesDayReader(zone, !timeOfDay(series.time), series.title, context);
  for (const override of overrides) {
    const overrideUid = `${uid}/${override.recurrenceId.toICALString()}`;
    const own = ownRecord(override.component, context);
    if (own && !own.record.isRepeating) {
      context.incoming.push({
        uid: overrideUid,
        record: own.record,
        listKey: own.listKey,
        own: true,
      });
      continue;
    }
    const { cancelled, item } = readOverride(uid, override, read, context);
    if (cancelled) {
      series.exceptDates = [...new Set([...(series.exceptDates ?? []), cancelled])].sort();
    } else if (item) context.incoming.push(item);
  }
}

function readGroup(uid, components, context) {
  const masters = components.filter((c) => !c.hasProperty('recurrence-id'));
  const overrides = components
    .filter((c) => c.hasProperty('recurrence-id'))
    .map((c) => new ICAL.Event(c, { exceptions: [] }));
  if (!masters.length) {
    for (const override of overrides) {
      addOneOff(`${uid}/${override.recurrenceId.toICALString()}`, override, context);
    }
    return;
  }
  for (const extra of masters.slice(0, -1)) {
    context.skip(
      titleOf(extra),
      'its UID appears again later in the file; the later copy was read',
    );
  }
  const component = masters.at(-1);
  if (isCancelled(component)) return context.skip(titleOf(component), 'it is cancelled');
  const own = ownRecord(component, context);
  if (own) {
    context.incoming.push({ uid, record: own.record, listKey: own.listKey, own: true });
    if (own.record.isRepeating) addOwnSeriesOverrides(uid, own.record, overrides, context);
    return;
  }
  // Its overrides are given: else ical.js looks through every event of the file for them.
  const master = new ICAL.Event(component, { exceptions: overrides.map((o) => o.component) });
  if (!component.hasProperty('rrule') && !component.hasProperty('rdate')) {
    return addOneOff(uid, master, context);
  }
  const items = component.hasProperty('rrule')
    ? seriesItems(uid, master, overrides, context)
    : !overrides.length && datesItems(uid, master, context);
  if (items) {
    context.incoming.push(...items);
    return;
  }
  addOccurrences(uid, master, overrides, context);
}

/** A stable UID for an event that came without one, so that a second import finds it again. */
function fallbackUid(vevent) {
  const start = vevent.getFirstProperty('dtstart')?.toICALString() ?? '';
  return `no-uid-${hashString(`${titleOf(vevent)}\n${start}`)}`;
}

/** Why an event could not be read, in words; the technical cause goes to the console. */
function unreadableReason(error, title) {
  if (error instanceof StepBudgetSpent) return 'its repeat rule takes too long to work out';
  console.warn(`Calendar file: “${title}” could not be read:`, error);
  return 'it holds something this calendar cannot read';
}

/** Tells the user of the components the file holds but that could not be parsed. */
function reportUnreadable(unreadable, context) {
  for (const { name, title, reason } of unreadable) {
    if (name === 'VEVENT') context.skip(title, reason);
    else if (name === 'VTIMEZONE')
      context.note(`a time zone that could not be read (${reason})`, title);
    else if (SKIPPED_KINDS[name.toLowerCase()]) {
      context.skip(title, `${SKIPPED_KINDS[name.toLowerCase()]}, not an event`);
    }
  }
}

/** The same day `years` years later (29 February becomes 28 February). */
function yearsFrom(key, years) {
  const [y, m, d] = key.split('-').map(Number);
  return toGregorianKey(y + years, m, Math.min(d, daysInGregorianMonth(y + years, m)));
}

/**
 * Reads a file's text. options: {zone (the user's IANA zone), todayKey}.
 * Resolves to {ok: false, error} for a file that cannot be read, else {ok:
 * true, incoming: [{uid, record, listKey, own?}], skipped: [{title, reason}],
 * expanded: [{title, count, leftOut}], notes: Map(text → Set of titles),
 * expandFromKey, expandUntilKey}. The events are read in slices between which the page
 * answers input.
 */
export async function readIcsText(text, { zone, todayKey }) {
  if (typeof text !== 'string' || !text.trim()) return { ok: false, error: 'the file is empty' };
  if (text.length > MAX_FILE_CHARS) return { ok: false, error: 'the file is too large' };
  const pauseIfDue = createSlicer();
  const parsed = await parseCalendarText(text, pauseIfDue);
  if (parsed.error) return { ok: false, error: parsed.error };
  const expandUntilKey = yearsFrom(todayKey, EXPAND_YEARS_AHEAD);
  const expandFromKey = yearsFrom(todayKey, -EXPAND_YEARS_BACK);
  const [y, m, d] = expandUntilKey.split('-').map(Number);
  const dayNumberOf = (key) => Number(key.replaceAll('-', ''));
  const fileZone = ianaZone(parsed.roots[0].getFirstPropertyValue('x-wr-timezone'));
  const context = {
    zone,
    fileZone: fileZone ?? zone,
    expandUntil: y * 10000 + m * 100 + d,
    expandFrom: dayNumberOf(expandFromKey),
    todayYear: Number(todayKey.split('-')[0]),
    todaySeconds: (jdnOfKey(todayKey) - UNIX_EPOCH_JDN) * 86400,
    datesLeft: MAX_FILE_DATES,
    stepsLeft: MAX_FILE_STEPS,
    incoming: [],
    skipped: [],
    expanded: [],
    notes: new Map(),
    note(text, title) {
      if (!this.notes.has(text)) this.notes.set(text, new Set());
      this.notes.get(text).add(title);
    },
    skip(title, reason) {
      this.skipped.push({ title, reason });
    },
  };
  reportUnreadable(parsed.unreadable, context);
  const note = context.note.bind(context);
  const groups = new Map();
  for (const root of parsed.roots) {
    repairZones(root, y - EXPAND_YEARS_AHEAD, note);
    for (const component of root.getAllSubcomponents()) {
      await pauseIfDue();
      if (SKIPPED_KINDS[component.name]) {
        const title = component.getFirstPropertyValue('summary');
        context.skip(
          title == null ? '(untitled)' : String(title),
          `${SKIPPED_KINDS[component.name]}, not an event`,
        );
      }
      if (component.name !== 'vevent') continue;
      try {
        repairEvent(component, titleOf(component), note);
      } catch (error) {
        context.skip(titleOf(component), unreadableReason(error, titleOf(component)));
        continue;
      }
      const uid = String(component.getFirstPropertyValue('uid') ?? '') || fallbackUid(component);
      if (!groups.has(uid)) groups.set(uid, []);
      groups.get(uid).push(component);
    }
  }
  for (const [uid, components] of groups) {
    await pauseIfDue();
    const title = titleOf(components.at(-1));
    const before = context.incoming.length;
    try {
      // Steps taken outside the rule's own expansion (a zone's changes) count too.
      const limit = Math.min(MAX_RULE_STEPS, Math.max(0, context.stepsLeft));
      context.stepsLeft -= withStepBudget(limit, (budget) => {
        readGroup(uid, components, context);
        return budget.steps;
      });
    } catch (error) {
      if (error instanceof StepBudgetSpent) context.stepsLeft -= MAX_RULE_STEPS;
      context.incoming.length = before;
      context.skip(title, unreadableReason(error, title));
    }
  }
  const { incoming, skipped, expanded, notes } = context;
  return { ok: true, incoming, skipped, expanded, notes, expandFromKey, expandUntilKey };
}
