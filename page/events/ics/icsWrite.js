// Writing events as an iCalendar file: one VEVENT per event, timed one-off
// events in the user's zone, a series in its own zone (floating when it keeps
// local time), a VTIMEZONE for every zone named, all-day events as dates, a
// VALARM for a reminder this calendar understands, an RRULE with its end and
// EXDATE for series iCalendar can count and the dates of the next hundred
// years for Talvo series it cannot; an override goes with its series' UID and
// a RECURRENCE-ID.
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
import {
  amSeriesDays,
  firstOccurrenceFrom,
  jdnOfKey,
  keyOfJdn,
  seriesForm,
} from './icsRecurrence.js';
import { exceptKeys, gregorianDayKey, seriesRuleText, seriesZoneOf } from './icsSeriesWrite.js';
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

/**
 * A DATE / DATE-TIME property holding one or more values of the same kind, in
 * a zone (an IANA name, "UTC", or null for floating times).
 */
function timeProperty(name, values, zone) {
  const { isDate } = values[0];
  const utc = !isDate && zone === 'UTC';
  return [
    name,
    isDate || utc || !zone ? {} : { tzid: zone },
    isDate ? 'date' : 'date-time',
    ...values.map((v) => (utc ? `${v.text}Z` : v.text)),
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
function placement(record, listKey, yearsWritten, zone) {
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
  const rule = seriesRuleText(record, form, keyOfJdn(first), timeOfDay(record.time), zone);
  return { startJdn: first, recordStartJdn: form.originJdn, rule, exceptKeys: exceptKeys(record) };
}

/** The zone an event's times are written in: a series' own, else the user's. */
const zoneOfEvent = (record, context) => (record.isRepeating ? seriesZoneOf(record) : context.zone);

/** RECURRENCE-ID of an override: its occurrence day at the series' time, in the series' zone. */
function recurrenceIdProperty(override, series) {
  const jdn = jdnOfKey(gregorianDayKey(override.occurrenceDate) ?? '');
  if (jdn === null) return null;
  return timeProperty(
    'recurrence-id',
    [timeValue(jdn, timeOfDay(series.time))],
    seriesZoneOf(series),
  );
}

function buildVevent(record, listKey, place, context) {
  const clock = timeOfDay(record.time);
  const zone = zoneOfEvent(record, context);
  const series = place.series;
  const properties = [
    text('uid', uidOf(series ?? record)),
    ['dtstamp', {}, 'date-time', context.stamp],
    series ? recurrenceIdProperty(record, series) : null,
    timeProperty('dtstart', [timeValue(place.startJdn, clock)], zone),
    endProperty(record, place.recordStartJdn, place.startJdn, clock, zone),
    text('summary', record.title ?? ''),
    record.details ? text('description', record.details) : null,
    place.rule ? ['rrule', {}, 'recur', recurValue(place.rule)] : null,
    place.exceptKeys?.length
      ? timeProperty(
          'exdate',
          place.exceptKeys.map((key) => timeValue(jdnOfKey(key), clock)),
          zone,
        )
      : null,
    place.dates?.length
      ? timeProperty(
          'rdate',
          place.dates.map((jdn) => timeValue(jdn, clock)),
          zone,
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
 * datedSeries, zones, yearsWritten}; zones: the named zones whose VTIMEZONE
 * the events need.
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
  const zones = new Set();
  const seriesById = new Map(
    items.filter((item) => item.listKey === null).map(({ record }) => [idText(record.id), record]),
  );
  for (const { record, listKey } of items) {
    const place = placement(record, listKey, yearsWritten, zoneOfEvent(record, context));
    if (place.reason) {
      leftOut.push({ record, listKey, reason: place.reason });
      continue;
    }
    // An override is written with its series (when that is written too).
    if (!record.isRepeating && record.seriesId != null) {
      place.series = seriesById.get(idText(record.seriesId));
    }
    if (place.dates) datedSeries++;
    const eventZone = zoneOfEvent(record, context);
    if (timeOfDay(record.time) && eventZone && eventZone !== 'UTC') zones.add(eventZone);
    const seriesZone = place.series && seriesZoneOf(place.series);
    if (seriesZone && seriesZone !== 'UTC' && timeOfDay(place.series.time)) zones.add(seriesZone);
    vevents.push(buildVevent(record, listKey, place, context));
  }
  return { vevents, leftOut, datedSeries, zones, yearsWritten };
}

/**
 * The file for a list of {record, listKey} (see buildIcsEvents).
 * Returns {text, written, leftOut: [{record, listKey, reason}], datedSeries}.
 */
export function buildIcsText(items, { zone, now, year }) {
  const { vevents, leftOut, datedSeries, zones, yearsWritten } = buildIcsEvents(items, {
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
  if (zones.size) {
    properties.push(text('x-wr-timezone', zone));
    components.unshift(...[...zones].map((name) => buildVtimezone(name, year).jCal));
  }
  // Folded lines stay within 75 octets with the leading space of the fold.
  ICAL.foldLength = 74;
  const calendarText = ICAL.stringify(['vcalendar', properties, components]);
  // One line break ends the file (a regular expression anchored at the end would scan it all).
  let end = calendarText.length;
  while (calendarText.endsWith('\r\n', end)) end -= 2;
  const ended = `${calendarText.slice(0, end)}\r\n`;
  return { text: ended, written: vevents.length, leftOut, datedSeries };
}
