// The calendar file as RFC 5545 text: entries of calendarEntries.js become
// VEVENTs (all-day ones as DATE values, moons and eclipses at their instant in
// UTC), each with its CATEGORIES value and marked free time, written here
// line by line (thousands of them: several times quicker than through
// ical.js); the user's own events come as the event export writes them, with a
// VTIMEZONE when one of them is timed, turned into text by ical.js.
import ICAL from 'ical.js';
import { PRODUCT_ID } from '../events/ics/icsFormat.js';
import { buildVtimezone } from '../events/ics/icsZone.js';
import { dayText } from './calendarEntries.js';

const text = (name, value) => [name, {}, 'text', String(value)];
const utcText = (ms) => new Date(ms).toISOString().replace(/\.\d+Z$/, 'Z');
const compact = (iso) => iso.replace(/[-:]/g, '');

/** The DTSTAMP text of an instant, as written: 20260101T120000Z. */
export const stampOf = (date) => compact(utcText(date.getTime()));

/** A TEXT value escaped: backslash, semicolon, comma and line breaks. */
export function escapeText(value) {
  return String(value)
    .replace(/[\\;,]/g, (c) => `\\${c}`)
    .replace(/\r\n|\r|\n/g, '\\n');
}

/**
 * A content line folded so that no line exceeds 75 octets of UTF-8 (a
 * continuation line's leading space counted), never inside a character.
 */
export function foldLine(line) {
  if (line.length <= 75 && !/[^\x00-\x7f]/.test(line)) return `${line}\r\n`;
  let out = '';
  let octets = 0;
  for (const char of line) {
    const size = char.length === 2 ? 4 : char <= '\x7f' ? 1 : char <= '\u07ff' ? 2 : 3;
    if (octets + size > 75) {
      out += '\r\n ';
      octets = 1;
    }
    out += char;
    octets += size;
  }
  return `${out}\r\n`;
}

/** The VEVENT text of one entry of calendarEntries.js. */
export function entryText(entry, stamp) {
  const lines = ['BEGIN:VEVENT', `UID:${escapeText(entry.uid)}`, `DTSTAMP:${stamp}`];
  if (entry.instantMs != null) {
    lines.push(`DTSTART:${compact(utcText(entry.instantMs))}`);
  } else {
    lines.push(`DTSTART;VALUE=DATE:${compact(dayText(entry.startJdn))}`);
    lines.push(`DTEND;VALUE=DATE:${compact(dayText(entry.endJdn))}`);
  }
  lines.push(`SUMMARY:${escapeText(entry.summary)}`);
  if (entry.note) lines.push(`DESCRIPTION:${escapeText(entry.note)}`);
  lines.push(`CATEGORIES:${escapeText(entry.category)}`, 'TRANSP:TRANSPARENT', 'END:VEVENT');
  return lines.map(foldLine).join('');
}

/** The user's events (jCal from buildIcsEvents) with their CATEGORIES value added. */
export function withCategory(vevents, category) {
  return vevents.map(([name, properties, components]) => [
    name,
    [...properties, text('categories', category)],
    components,
  ]);
}

/** Text of jCal components, each ending in CRLF; lines folded within 75 octets. */
export function componentsText(components) {
  ICAL.foldLength = 74;
  let out = '';
  for (const component of components)
    out += `${ICAL.stringify(component).replace(/(\r\n)*$/, '')}\r\n`;
  return out;
}

/**
 * The calendar's opening lines: `zone` names the calendar's own zone, and a
 * VTIMEZONE for `year` follows for each of `zones` (the zones its times use).
 */
export function calendarHead({ name, description, zone = null, zones = [], year }) {
  const properties = [
    text('version', '2.0'),
    text('prodid', PRODUCT_ID),
    text('calscale', 'GREGORIAN'),
    text('method', 'PUBLISH'),
    text('x-wr-calname', name),
    text('x-wr-caldesc', description),
    zone ? text('x-wr-timezone', zone) : null,
  ].filter(Boolean);
  // The whole calendar with no components ends in END:VCALENDAR, which is cut off here.
  const shell = ICAL.stringify(['vcalendar', properties, []]).replace(/END:VCALENDAR\s*$/, '');
  const timezones = zones.map((named) => buildVtimezone(named, year).jCal);
  return `${shell.replace(/(\r\n)*$/, '\r\n')}${componentsText(timezones)}`;
}

export const CALENDAR_END = 'END:VCALENDAR\r\n';
