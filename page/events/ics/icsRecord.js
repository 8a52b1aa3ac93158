// Event records from calendar-file events: a time read in the user's zone
// or in a series' own zone, the start and end of an event, the first alarm
// this calendar can keep, and a record as this calendar's editor writes it.
import { ICAL } from './icsFormat.js';
import { calculateAMFromGregorian, toGregorianKey } from '../../engine/index.js';
import { blankRecord } from '../../store/eventRecord.js';
import { jdnOfKey, keyOfJdn } from './icsRecurrence.js';
import { ianaZone, msToZonedWall, zonedWallToMs } from './icsZone.js';

const UNIT_MINUTES = [
  ['week', 10080],
  ['day', 1440],
  ['hour', 60],
  ['minute', 1],
];
// ---- Times ----

/**
 * The day and time of an ICAL.Time in a zone (`target`, by default the
 * user's): {key, clock} (clock null for a date). UTC and zoned times are
 * converted (the zone named by the property's TZID, `tzid`, through Intl when
 * it is an IANA name, else through the file's VTIMEZONE); a floating time, or
 * one in a zone that neither knows, keeps its wall time (noted). A target of
 * null is a floating series: zoned times come to the user's zone.
 */
export function localOf(time, tzid, context, title, target = context.zone) {
  const fields = { y: time.year, m: time.month, d: time.day };
  if (time.isDate) return { key: toGregorianKey(fields.y, fields.m, fields.d), clock: null };
  const wall = { ...fields, h: time.hour, mi: time.minute, s: time.second };
  const zoneId = time.zone?.tzid;
  const iana = zoneId === 'UTC' ? 'UTC' : (ianaZone(tzid) ?? ianaZone(zoneId));
  let ms = null;
  if (iana && iana === target) ms = null;
  else if (iana) ms = zonedWallToMs(wall, iana);
  else if (time.zone instanceof ICAL.Timezone && zoneId && zoneId !== 'floating') {
    ms = time.toUnixTime() * 1000;
  } else if (tzid) {
    context.note(`a time in an unknown time zone (${tzid}) was read as your local time`, title);
  }
  const local = ms === null ? wall : msToZonedWall(ms, target ?? context.zone);
  return {
    key: toGregorianKey(local.y, local.m, local.d),
    clock: { hour: local.h, minute: local.mi, second: local.s },
  };
}

export function titleOf(vevent) {
  return String(vevent.getFirstPropertyValue('summary') ?? '(untitled)');
}

/** The TZID parameter of a component's property. */
export const tzidOf = (component, name) =>
  component.getFirstProperty(name)?.getParameter('tzid') ?? null;

/** Start and end of an event (or of one occurrence) in the user's zone, or in `target`. */
export function span(component, startTime, endTime, context, target = context.zone) {
  const startZone = tzidOf(component, 'dtstart');
  const title = titleOf(component);
  return {
    start: localOf(startTime, startZone, context, title, target),
    end: localOf(endTime, tzidOf(component, 'dtend') ?? startZone, context, title, target),
  };
}

export const clockText = (clock) =>
  `${String(clock.hour).padStart(2, '0')}:${String(clock.minute).padStart(2, '0')}`;

/** {time, endEventDate, endTime} of a start and an end (iCalendar ends are exclusive). */
export function timesOf(start, end) {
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
export function importedRecord(item, start, end, context) {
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
