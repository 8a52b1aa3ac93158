// Mends, before anything is read, what would make ical.js work without end or
// fail on a whole event, and notes each mend for the user:
// - a time zone whose change rule repeats far more often than a zone changes
//   (or that takes too long to work out) keeps only its first observance:
//   its times are then read by its IANA name when it has one, else at that
//   observance's offset;
// - an end more than MAX_SPAN_YEARS after the start is left out (ical.js
//   walks to an end month by month, for every occurrence);
// - extra dates given as periods (RDATE;VALUE=PERIOD) become their starts;
// - a repeat rule without a frequency ("RRULE:") is left out.
import { ICAL } from './icsFormat.js';
import { withStepBudget } from './icsBudget.js';
import { ianaZone } from './icsZone.js';

export const MAX_SPAN_YEARS = 100;
const MAX_SPAN_SECONDS = MAX_SPAN_YEARS * 366 * 86400;
/** A zone's rule is looked at up to this many years after today. */
const ZONE_YEARS_AHEAD = 10;
const ZONE_RULE_STEPS = 100_000;
/** Real zones change at most a few times a year. */
const ZONE_CHANGES_PER_YEAR = 4;
const OBSERVANCES = new Set(['standard', 'daylight']);

/** Does the observance's rule give a zone's few changes a year up to endYear, in bounded work? */
function ruleIsSane(observance, rule, endYear) {
  const start = observance.getFirstPropertyValue('dtstart');
  if (!(start instanceof ICAL.Time) || !(rule instanceof ICAL.Recur)) return false;
  const allowed = ZONE_CHANGES_PER_YEAR * Math.max(1, endYear - start.year + 1);
  try {
    return withStepBudget(ZONE_RULE_STEPS, () => {
      const iterator = rule.iterator(start);
      let changes = 0;
      for (let next = iterator.next(); next && next.year <= endYear; next = iterator.next()) {
        if (++changes > allowed) return false;
      }
      return true;
    });
  } catch {
    // The budget ran out (StepBudgetSpent), or ical.js found the rule impossible.
    return false;
  }
}

const observancesOf = (vtimezone) =>
  vtimezone.getAllSubcomponents().filter((c) => OBSERVANCES.has(c.name));

function zoneIsSane(vtimezone, endYear) {
  return observancesOf(vtimezone).every((observance) =>
    observance
      .getAllProperties('rrule')
      .every((property) => ruleIsSane(observance, property.getFirstValue(), endYear)),
  );
}

/** Leaves the zone only its earliest observance, without rules; answers that observance's offset text. */
function keepFirstObservance(vtimezone) {
  const observances = observancesOf(vtimezone);
  const startOf = (o) => o.getFirstPropertyValue('dtstart');
  const first = observances.reduce((a, b) => {
    if (!(startOf(b) instanceof ICAL.Time)) return a;
    return !(startOf(a) instanceof ICAL.Time) || startOf(b).compare(startOf(a)) < 0 ? b : a;
  }, observances[0]);
  for (const other of observances) if (other !== first) vtimezone.removeSubcomponent(other);
  first.removeAllProperties('rrule');
  first.removeAllProperties('rdate');
  const offset = first.getFirstPropertyValue('tzoffsetto');
  return offset ? `UTC${offset.toString()}` : 'UTC';
}

/** Mends every time zone of a calendar whose rule is absurd; note(text, title) tells the user. */
export function repairZones(root, todayYear, note) {
  const endYear = todayYear + ZONE_YEARS_AHEAD;
  for (const vtimezone of root.getAllSubcomponents('vtimezone')) {
    if (!observancesOf(vtimezone).length || zoneIsSane(vtimezone, endYear)) continue;
    const tzid = String(vtimezone.getFirstPropertyValue('tzid') ?? '(unnamed time zone)');
    const offset = keepFirstObservance(vtimezone);
    const readAs = ianaZone(tzid) ? `by the zone's name` : `at ${offset}`;
    note(
      `a time zone whose rule of change repeats far too often was ignored; its times were read ${readAs}`,
      tzid,
    );
  }
}

/** Replaces extra dates given as periods with the periods' starts; true when there were any. */
function periodsToStarts(vevent) {
  let changed = false;
  for (const property of vevent.getAllProperties('rdate')) {
    const values = property.getValues();
    if (!values.some((value) => value instanceof ICAL.Period)) continue;
    const starts = values.map((value) => (value instanceof ICAL.Period ? value.start : value));
    const replacement = new ICAL.Property('rdate');
    const tzid = property.getParameter('tzid');
    if (tzid) replacement.setParameter('tzid', tzid);
    if (starts.every((time) => time.isDate)) replacement.resetType('date');
    replacement.setValues(starts);
    vevent.removeProperty(property);
    vevent.addProperty(replacement);
    changed = true;
  }
  return changed;
}

/** An end (DTEND or DURATION) that lies too far from the start; removes it and answers true. */
function dropFarEnd(vevent) {
  const duration = vevent.getFirstProperty('duration');
  const seconds = duration?.getFirstValue()?.toSeconds?.();
  if (duration && !(Math.abs(seconds) <= MAX_SPAN_SECONDS)) {
    vevent.removeProperty(duration);
    return true;
  }
  const start = vevent.getFirstPropertyValue('dtstart');
  const end = vevent.getFirstPropertyValue('dtend');
  if (start instanceof ICAL.Time && end instanceof ICAL.Time) {
    if (Math.abs(end.year - start.year) > MAX_SPAN_YEARS) {
      vevent.removeAllProperties('dtend');
      return true;
    }
  }
  return false;
}

/** Removes repeat rules that name no frequency ("RRULE:"); true when there were any. */
function dropRulesWithoutFrequency(vevent) {
  const empty = vevent
    .getAllProperties('rrule')
    .filter(
      (property) =>
        !(property.getFirstValue() instanceof ICAL.Recur) || !property.getFirstValue().freq,
    );
  for (const property of empty) vevent.removeProperty(property);
  return empty.length > 0;
}

/** Mends one event component before it is read; note(text, title) tells the user. */
export function repairEvent(vevent, title, note) {
  if (dropRulesWithoutFrequency(vevent)) {
    note('a repeat rule that names no frequency was left out, so the event is read once', title);
  }
  if (dropFarEnd(vevent)) {
    note(`an end more than ${MAX_SPAN_YEARS} years after the start was left out`, title);
  }
  if (periodsToStarts(vevent)) {
    note('extra dates given with their own end last as long as the event', title);
  }
}
