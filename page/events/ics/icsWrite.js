// Writing events as an iCalendar file: one VEVENT per event, timed events in
// the user's zone (with a VTIMEZONE for it), all-day events as dates, a VALARM
// for a reminder this calendar understands, an RRULE for series iCalendar can
// count and the dates of the next hundred years for Talvo series it cannot.
// Every event also carries its whole record in this calendar's own properties
// (icsFormat.js), so that reading the file back here loses nothing.
import { DATE_KEY_PROPERTY, ICAL, PRODUCT_ID, RECORD_PROPERTY, UID_DOMAIN } from './icsFormat.js';
import {
  calculateGregorianFromAM,
  jdnToProlepticGregorian,
  parseAMKey,
  parseGregorianKey,
} from '../../engine/index.js';
import { idText } from '../../store/eventIds.js';
import { buildVtimezone } from './icsZone.js';
import { amSeriesDays, firstOccurrenceFrom, jdnOfKey, seriesForm } from './icsRecurrence.js';
import { parseReminderText } from '../days/reminders.js';

/** Years of dates written for a Talvo series that steps by Talvo months or years. */
export const AM_SERIES_YEARS = 100;

const FIRST_JDN = jdnOfKey('1-01-01');
const LAST_JDN = jdnOfKey('9999-12-31');
const TIME = /^([01]\d|2[0-3]):([0-5]\d)$/;
const pad2 = (n) => String(n).padStart(2, '0');
const UNIT_SECONDS = { minutes: 60, hours: 3600, days: 86400, weeks: 604800 };

/** The UID of an event: the one it arrived with from another calendar, else its id. */
export function uidOf(record) {
  if (typeof record.icsUid === 'string' && record.icsUid) return record.icsUid;
  return `${idText(record.id)}${UID_DOMAIN}`;
}

/** The Gregorian start key of a one-off event filed under listKey, or null. */
export function oneOffStartKey(record, listKey) {
  if (parseGregorianKey(listKey)) return listKey;
  if (parseGregorianKey(record.gregorianDate)) return record.gregorianDate;
  const am = parseAMKey(listKey);
  return (am && calculateGregorianFromAM(am.year, am.month, am.day)?.dateStr) || null;
}

/** {hour, minute} of an "HH:MM" text, or null (an all-day event). */
export function timeOfDay(text) {
  const match = TIME.exec(text ?? '');
  return match ? { hour: Number(match[1]), minute: Number(match[2]) } : null;
}

/**
 * A DATE or DATE-TIME value on a day (JDN), in the jCal text form. Years below
 * 1000 are zero-filled here: the library would write them short.
 */
function timeValue(jdn, clock) {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  const date = `${String(y).padStart(4, '0')}-${pad2(m)}-${pad2(d)}`;
  if (!clock) return { isDate: true, text: date };
  return { isDate: false, text: `${date}T${pad2(clock.hour)}:${pad2(clock.minute)}:00` };
}

// Properties are written as jCal arrays [name, parameters, type, ...values],
// which the library turns into text (escaping, folding) without building an
// object per property: several times faster for thousands of events.
const text = (name, value) => [name, {}, 'text', String(value)];

/** A DATE / DATE-TIME property holding one or more values of the same kind. */
function timeProperty(name, values, zone) {
  const { isDate } = values[0];
  return [
    name,
    isDate ? {} : { tzid: zone },
    isDate ? 'date' : 'date-time',
    ...values.map((v) => v.text),
  ];
}

const minutesOf = (clock) => clock.hour * 60 + clock.minute;

/** DTEND from the record's end day and time, placed after a start that may have moved; or null. */
function endProperty(record, recordStartJdn, startJdn, clock, zone) {
  const endJdn = jdnOfKey(record.endEventDate ?? '');
  const spanDays = endJdn !== null && endJdn >= recordStartJdn ? endJdn - recordStartJdn : 0;
  const endDay = startJdn + spanDays;
  if (endDay >= LAST_JDN) return null;
  if (!clock) return timeProperty('dtend', [timeValue(endDay + 1, null)], zone);
  const endClock = timeOfDay(record.endTime) ?? (spanDays > 0 ? clock : null);
  if (!endClock || (spanDays === 0 && minutesOf(endClock) <= minutesOf(clock))) return null;
  return timeProperty('dtend', [timeValue(endDay, endClock)], zone);
}

/** The VALARM of a reminder this calendar understands, or null. */
function alarmComponent(record) {
  const parsed = parseReminderText(record.reminder);
  if (!parsed || !parsed.value) return null;
  const trigger = ICAL.Duration.fromSeconds(-parsed.value * UNIT_SECONDS[parsed.unit]).toString();
  return [
    'valarm',
    [
      text('action', 'DISPLAY'),
      text('description', record.title || 'Reminder'),
      ['trigger', {}, 'duration', trigger],
    ],
    [],
  ];
}

const recurCache = new Map();
/** The jCal form of an RRULE text such as "FREQ=WEEKLY;INTERVAL=2". */
function recurValue(rule) {
  if (!recurCache.has(rule)) recurCache.set(rule, ICAL.Recur.fromString(rule).toJSON());
  return recurCache.get(rule);
}

/**
 * Where and how an event starts in the file: {startJdn, recordStartJdn, rule?,
 * dates?} or {reason} when it cannot be written.
 */
function placement(record, listKey, yearsWritten) {
  if (!record.isRepeating) {
    const jdn = jdnOfKey(oneOffStartKey(record, listKey) ?? '');
    if (jdn === null) return { reason: 'its date is not a real day' };
    if (jdn < FIRST_JDN || jdn > LAST_JDN) return { reason: 'it lies outside the years 1–9999' };
    return { startJdn: jdn, recordStartJdn: jdn };
  }
  const form = seriesForm(record);
  if (form.kind === 'none') return { reason: form.reason };
  if (form.kind === 'dates') {
    const days = amSeriesDays(
      record,
      Math.max(yearsWritten.fromJdn, form.originJdn),
      yearsWritten.toJdn,
    );
    if (!days.length) return { reason: `it has no dates in the years ${yearsWritten.label}` };
    return { startJdn: days[0], recordStartJdn: form.originJdn, dates: days.slice(1) };
  }
  // A series that began before year 1 is written from its first day in year 1 on.
  const first = firstOccurrenceFrom(record, form, FIRST_JDN);
  if (first === null || first > LAST_JDN) return { reason: 'it has no dates in the years 1–9999' };
  return { startJdn: first, recordStartJdn: form.originJdn, rule: form.rule };
}

function buildVevent(record, listKey, place, context) {
  const clock = timeOfDay(record.time);
  const properties = [
    text('uid', uidOf(record)),
    ['dtstamp', {}, 'date-time', context.stamp],
    timeProperty('dtstart', [timeValue(place.startJdn, clock)], context.zone),
    endProperty(record, place.recordStartJdn, place.startJdn, clock, context.zone),
    text('summary', record.title ?? ''),
    record.details ? text('description', record.details) : null,
    place.rule ? ['rrule', {}, 'recur', recurValue(place.rule)] : null,
    place.dates?.length
      ? timeProperty(
          'rdate',
          place.dates.map((jdn) => timeValue(jdn, clock)),
          context.zone,
        )
      : null,
    // The whole record, and the day list it is filed under, for a lossless way back.
    text(RECORD_PROPERTY, JSON.stringify(record)),
    record.isRepeating ? null : text(DATE_KEY_PROPERTY, listKey),
  ];
  const alarm = alarmComponent(record);
  return ['vevent', properties.filter(Boolean), alarm ? [alarm] : []];
}

function calendarDescription(datedSeries, yearsWritten) {
  const base =
    'Events from the Talvo Calendar. Each event carries its whole record in X-TALVO properties.';
  if (!datedSeries) return base;
  return (
    `${base} Series that repeat by Talvo months or years have no iCalendar rule: ` +
    `they are written as their dates in the years ${yearsWritten.label}.`
  );
}

/**
 * The VEVENTs (jCal) of a list of {record, listKey} (listKey: the day list's
 * dateKey, or null for a series). options: {zone, now (Date), year (the
 * current year)}. Returns {vevents, leftOut: [{record, listKey, reason}],
 * datedSeries, timed, yearsWritten}; timed events need the zone's VTIMEZONE.
 */
export function buildIcsEvents(items, { zone, now, year }) {
  const yearsWritten = {
    fromJdn: jdnOfKey(`${year}-01-01`),
    toJdn: jdnOfKey(`${year + AM_SERIES_YEARS}-01-01`),
    label: `${year}–${year + AM_SERIES_YEARS - 1}`,
  };
  const context = { zone, stamp: now.toISOString().replace(/\.\d+Z$/, 'Z') };
  const leftOut = [];
  const vevents = [];
  let datedSeries = 0;
  let timed = false;
  for (const { record, listKey } of items) {
    const place = placement(record, listKey, yearsWritten);
    if (place.reason) {
      leftOut.push({ record, listKey, reason: place.reason });
      continue;
    }
    if (place.dates) datedSeries++;
    if (timeOfDay(record.time)) timed = true;
    vevents.push(buildVevent(record, listKey, place, context));
  }
  return { vevents, leftOut, datedSeries, timed, yearsWritten };
}

/**
 * The file for a list of {record, listKey} (see buildIcsEvents).
 * Returns {text, written, leftOut: [{record, listKey, reason}], datedSeries}.
 */
export function buildIcsText(items, { zone, now, year }) {
  const { vevents, leftOut, datedSeries, timed, yearsWritten } = buildIcsEvents(items, {
    zone,
    now,
    year,
  });
  const properties = [
    text('version', '2.0'),
    text('prodid', PRODUCT_ID),
    text('calscale', 'GREGORIAN'),
    text('x-wr-calname', 'Talvo Calendar'),
    text('x-wr-caldesc', calendarDescription(datedSeries, yearsWritten)),
  ];
  const components = [...vevents];
  if (timed) {
    properties.push(text('x-wr-timezone', zone));
    components.unshift(buildVtimezone(zone, year).jCal);
  }
  // Folded lines stay within 75 octets with the leading space of the fold.
  ICAL.foldLength = 74;
  const calendarText = ICAL.stringify(['vcalendar', properties, components]);
  const ended = calendarText.replace(/(\r\n)*$/, '\r\n');
  return { text: ended, written: vevents.length, leftOut, datedSeries };
}
