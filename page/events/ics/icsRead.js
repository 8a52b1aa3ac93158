// Reading an iCalendar file from any calendar program into event records:
// each VEVENT becomes a one-off event (its start and end in the user's zone)
// or a Gregorian series when its RRULE has an exact form here; other rules
// (weekday lists, COUNT, UNTIL, EXDATE, RDATE, moved occurrences) become their
// single dates up to a few years ahead. An event this calendar wrote comes
// back whole from its X-TALVO-RECORD. Nothing here touches storage.
//
// The work is bounded: each rule may take a limited number of steps, the file
// as a whole a limited number of steps and of single dates, and the events are
// read in slices so that the window answers meanwhile. An event that cannot
// be read is skipped with a reason in words; the rest of the file is read.
import { DATE_KEY_PROPERTY, ICAL, RECORD_PROPERTY } from './icsFormat.js';
import {
  calculateAMFromGregorian,
  daysInGregorianMonth,
  toGregorianKey,
} from '../../engine/index.js';
import { documentProblem } from '../../store/backupDocument.js';
import { hashString } from '../../store/dataHash.js';
import { isValidDateKey } from '../../store/dateKeys.js';
import { hasUsableId } from '../../store/eventIds.js';
import { jdnOfKey, keyOfJdn, seriesFromRecur } from './icsRecurrence.js';
import { oneOffStartKey, timeOfDay } from './icsWrite.js';
import { blankRecord } from '../../store/eventRecord.js';
import { createSlicer } from '../../platform/slices.js';
import { StepBudgetSpent, withStepBudget } from './icsBudget.js';
import { parseCalendarText } from './icsParse.js';
import { repairEvent, repairZones } from './icsRepair.js';
import { ianaZone, msToZonedWall, zonedWallToMs } from './icsZone.js';

/** Occurrences of an unmappable rule are imported up to this many years after today. */
export const EXPAND_YEARS_AHEAD = 5;
/** At most this many single dates per event; the latest are kept. */
export const MAX_OCCURRENCES = 1000;
export const MAX_FILE_CHARS = 20_000_000;
/** Single dates one file may give through expanded rules (more would not fit the storage). */
export const MAX_FILE_DATES = 10_000;
const MAX_STEPS = 20_000;
/**
 * Rule steps (ical.js's, which may find no date for many) one event may take:
 * a step costs up to about 20 µs, so one rule ends within a second.
 */
const MAX_RULE_STEPS = 40_000;
/** Rule steps the whole file may take (some seconds at most). */
const MAX_FILE_STEPS = 400_000;
const UNIT_MINUTES = [
  ['week', 10080],
  ['day', 1440],
  ['hour', 60],
  ['minute', 1],
];
const SKIPPED_KINDS = {
  vtodo: 'a to-do',
  vjournal: 'a journal entry',
  vfreebusy: 'free/busy time',
};

// ---- Times ----

/**
 * The day and time of an ICAL.Time in the user's zone: {key, clock} (clock
 * null for a date). UTC and zoned times are converted (the zone named by the
 * property's TZID, `tzid`, through Intl when it is an IANA name, else through
 * the file's VTIMEZONE); a floating time, or one in a zone that neither knows,
 * is read as local time (noted).
 */
function localOf(time, tzid, context, title) {
  const fields = { y: time.year, m: time.month, d: time.day };
  if (time.isDate) return { key: toGregorianKey(fields.y, fields.m, fields.d), clock: null };
  const wall = { ...fields, h: time.hour, mi: time.minute, s: time.second };
  const zoneId = time.zone?.tzid;
  const iana = zoneId === 'UTC' ? 'UTC' : (ianaZone(tzid) ?? ianaZone(zoneId));
  let ms = null;
  if (iana) ms = zonedWallToMs(wall, iana);
  else if (time.zone instanceof ICAL.Timezone && zoneId && zoneId !== 'floating') {
    ms = time.toUnixTime() * 1000;
  } else if (tzid) {
    context.note(`a time in an unknown time zone (${tzid}) was read as your local time`, title);
  }
  const local = ms === null ? wall : msToZonedWall(ms, context.zone);
  return {
    key: toGregorianKey(local.y, local.m, local.d),
    clock: { hour: local.h, minute: local.mi },
  };
}

/** The TZID parameter of a component's property. */
const tzidOf = (component, name) => component.getFirstProperty(name)?.getParameter('tzid') ?? null;

/** Start and end of an event (or of one occurrence) in the user's zone. */
function span(component, startTime, endTime, context) {
  const startZone = tzidOf(component, 'dtstart');
  const title = titleOf(component);
  return {
    start: localOf(startTime, startZone, context, title),
    end: localOf(endTime, tzidOf(component, 'dtend') ?? startZone, context, title),
  };
}

const clockText = (clock) =>
  `${String(clock.hour).padStart(2, '0')}:${String(clock.minute).padStart(2, '0')}`;

/** {time, endEventDate, endTime} of a start and an end (iCalendar ends are exclusive). */
function timesOf(start, end) {
  const startJdn = jdnOfKey(start.key);
  const endJdn = end ? jdnOfKey(end.key) : null;
  if (!start.clock) {
    const lastDay = endJdn !== null ? endJdn - 1 : startJdn;
    return {
      time: '',
      endEventDate: lastDay > startJdn ? keyOfJdn(lastDay) : null,
      endTime: null,
    };
  }
  const later =
    end?.clock &&
    (endJdn > startJdn || (endJdn === startJdn && clockText(end.clock) > clockText(start.clock)));
  return {
    time: clockText(start.clock),
    endEventDate: later && endJdn > startJdn ? end.key : null,
    endTime: later ? clockText(end.clock) : null,
  };
}

// ---- Alarms ----

function reminderText(minutes) {
  const [unit, size] = UNIT_MINUTES.find(([, size]) => minutes % size === 0);
  const n = minutes / size;
  return `${n} ${unit}${n === 1 ? '' : 's'} before`;
}

/** The reminder text of the first alarm this calendar can keep; the others are noted. */
function reminderOf(component, context) {
  let text = null;
  for (const alarm of component.getAllSubcomponents('valarm')) {
    const trigger = alarm.getFirstProperty('trigger');
    const value = trigger?.getFirstValue();
    const seconds = value instanceof ICAL.Duration ? value.toSeconds() : null;
    const beforeStart =
      seconds !== null && seconds < 0 && trigger.getParameter('related') !== 'END';
    if (!beforeStart)
      context.note(
        'a reminder at or after the start, or at a fixed time, was left out',
        titleOf(component),
      );
    else if (text) context.note('only the first reminder of an event was kept', titleOf(component));
    else text = reminderText(Math.max(1, Math.round(-seconds / 60)));
  }
  return text;
}

// ---- Records ----

/** A record as this calendar's editor would write it for a Gregorian event. */
function importedRecord(item, start, end, context) {
  const am = calculateAMFromGregorian(start.key);
  const known = am && am.amMonth != null;
  const times = timesOf(start, end);
  const endAm = times.endEventDate ? calculateAMFromGregorian(times.endEventDate) : null;
  const endKnown = endAm && endAm.amMonth != null;
  return {
    ...blankRecord(item.summary ?? ''),
    time: times.time,
    eventDate: start.key,
    details: item.description ?? '',
    reminder: reminderOf(item.component, context),
    calendarScope: 'gregorian-only',
    createdWithCalendarType: 'gregorian',
    amMonth: known ? am.amMonth : null,
    amDay: known ? am.amDay : null,
    amYear: known ? am.amYear : null,
    gregorianDate: start.key,
    originalDate: start.key,
    endEventDate: times.endEventDate,
    endTime: times.endTime,
    endAMMonth: endKnown ? endAm.amMonth : null,
    endAMDay: endKnown ? endAm.amDay : null,
    endAMYear: endKnown ? endAm.amYear : null,
    anchorDate: start.key,
  };
}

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

function titleOf(vevent) {
  return String(vevent.getFirstPropertyValue('summary') ?? '(untitled)');
}

const isCancelled = (component) =>
  String(component.getFirstPropertyValue('status') ?? '').toUpperCase() === 'CANCELLED';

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

/** The series fields of a master whose only rule has an exact form here; else null. */
function mappedSeries(master, overrides) {
  const component = master.component;
  const rules = component.getAllProperties('rrule');
  if (rules.length !== 1 || overrides.length) return null;
  if (component.hasProperty('rdate') || component.hasProperty('exdate')) return null;
  const start = master.startDate;
  return seriesFromRecur(rules[0].getFirstValue(), { y: start.year, m: start.month, d: start.day });
}

function addSeries(uid, master, series, context) {
  const read = startOf(master, context);
  if (read.reason) return context.skip(titleOf(master.component), read.reason);
  const record = importedRecord(master, read.start, read.end, context);
  context.incoming.push({
    uid,
    record: { ...record, isRepeating: true, repeatType: 'gregorian', ...series, icsUid: uid },
    listKey: null,
  });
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

/**
 * The dates (ICAL.Time) of a rule up to the window's end, at most `limit` of
 * them (the latest), within the rule's step budget: {dates, olderLeftOut,
 * cut} where cut names why the rule was not read to its end, or is null.
 */
function ruleDates(event, component, limit, context) {
  const isNamedDay = namedMonthDay(component);
  const dates = [];
  let cut = null;
  const stepLimit = Math.min(MAX_RULE_STEPS, context.stepsLeft);
  const steps = withStepBudget(stepLimit, (budget) => {
    try {
      // Without a rule ical.js gives only the extra dates; the start is the first date too.
      if (!component.hasProperty('rrule') && !isExcluded(component, event.startDate)) {
        dates.push(event.startDate.clone());
      }
      const iterator = event.iterator();
      for (let next = iterator.next(); next; next = iterator.next()) {
        if (dates.length && next.compare(dates[0]) === 0) continue;
        if (next.year * 10000 + next.month * 100 + next.day > context.expandUntil) break;
        if (dates.length >= MAX_STEPS) {
          cut = `a rule was read only up to its ${MAX_STEPS.toLocaleString('en-US')}th date`;
          break;
        }
        if (isNamedDay(next)) dates.push(next.clone());
      }
    } catch (error) {
      if (!(error instanceof StepBudgetSpent)) throw error;
      cut = 'a rule was read only as far as it could be worked out in reasonable time';
    }
    return budget.steps;
  });
  context.stepsLeft -= steps;
  const olderLeftOut = Math.max(0, dates.length - limit);
  return { dates: dates.slice(olderLeftOut), olderLeftOut, cut };
}

/** Imports a rule's single dates up to the window's end, the latest MAX_OCCURRENCES of them. */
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
  const { dates, olderLeftOut, cut } = ruleDates(event, master.component, limit, context);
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
  context.expanded.push({ title, count: occurrences.length, olderLeftOut });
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
    return;
  }
  // Its overrides are given: else ical.js looks through every event of the file for them.
  const master = new ICAL.Event(component, { exceptions: overrides.map((o) => o.component) });
  if (!component.hasProperty('rrule') && !component.hasProperty('rdate')) {
    return addOneOff(uid, master, context);
  }
  const series = mappedSeries(master, overrides);
  if (series) return addSeries(uid, master, series, context);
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

/**
 * Reads a file's text. options: {zone (the user's IANA zone), todayKey}.
 * Resolves to {ok: false, error} for a file that cannot be read, else {ok:
 * true, incoming: [{uid, record, listKey, own?}], skipped: [{title, reason}],
 * expanded: [{title, count, olderLeftOut}], notes: Map(text → Set of titles),
 * expandUntilKey}. The events are read in slices between which the page
 * answers input.
 */
export async function readIcsText(text, { zone, todayKey }) {
  if (typeof text !== 'string' || !text.trim()) return { ok: false, error: 'the file is empty' };
  if (text.length > MAX_FILE_CHARS) return { ok: false, error: 'the file is too large' };
  const pauseIfDue = createSlicer();
  const parsed = await parseCalendarText(text, pauseIfDue);
  if (parsed.error) return { ok: false, error: parsed.error };
  const expandUntilKey = keyOfJdn(jdnOfKey(todayKey) + Math.round(EXPAND_YEARS_AHEAD * 365.25));
  const [y, m, d] = expandUntilKey.split('-').map(Number);
  const fileZone = ianaZone(parsed.roots[0].getFirstPropertyValue('x-wr-timezone'));
  const context = {
    zone,
    fileZone: fileZone ?? zone,
    expandUntil: y * 10000 + m * 100 + d,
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
  return { ok: true, incoming, skipped, expanded, notes, expandUntilKey };
}
