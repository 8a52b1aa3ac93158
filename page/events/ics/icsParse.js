// The text of a calendar file as ical.js components, one component at a time:
// a line that ical.js cannot read costs only the component that holds it (it
// is named with its line), not the whole file. The nesting of BEGIN and END
// lines must hold: a file cut short or out of order is refused whole, since
// what it still holds cannot be trusted to be complete.
import { ICAL } from './icsFormat.js';

const MAX_QUOTED_LINE = 60;
const COMPONENT_NAMES = {
  VEVENT: 'an event',
  VTODO: 'a to-do',
  VJOURNAL: 'a journal entry',
  VTIMEZONE: 'a time zone',
  VFREEBUSY: 'a free/busy block',
  VALARM: 'a reminder',
};
// Properties whose value may be a date: a bare 8-digit value there is a date
// (many programs leave out VALUE=DATE), not a broken date-time.
const DATE_PROPERTIES = /^(DTSTART|DTEND|DUE|RECURRENCE-ID|EXDATE|RDATE)$/i;
const DATE_ONLY = /^\d{8}(,\d{8})*$/;

/** The content lines of the text, folded lines joined, blank lines dropped. */
function contentLines(text) {
  return text
    .replace(/\r\n?/g, '\n')
    .replace(/\n[ \t]/g, '')
    .split('\n')
    .filter((line) => line.trim() !== '');
}

/** Splits a content line into its name with parameters and its value at the first ':' outside quotes. */
function splitLine(line) {
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    if (line[i] === '"') quoted = !quoted;
    else if (line[i] === ':' && !quoted) return [line.slice(0, i), line.slice(i + 1)];
  }
  return [line, null];
}

/** The line with VALUE=DATE added when a date property holds only dates and says nothing of its type. */
function withDateType(line) {
  const [head, value] = splitLine(line);
  if (value === null) return line;
  const [name, ...params] = head.split(';');
  if (!DATE_PROPERTIES.test(name) || !DATE_ONLY.test(value.trim())) return line;
  if (params.some((p) => /^VALUE=/i.test(p))) return line;
  return `${head};VALUE=DATE:${value.trim()}`;
}

/** Lines that hold bare events (VEVENT without a VCALENDAR around them) get one. */
function withCalendar(lines) {
  if (beginOf(lines[0] ?? '') !== 'VEVENT') return lines;
  return ['BEGIN:VCALENDAR', 'VERSION:2.0', ...lines, 'END:VCALENDAR'];
}

const beginOf = (line) => /^BEGIN:(.+)$/i.exec(line.trim())?.[1].trim().toUpperCase() ?? null;
const endOf = (line) => /^END:(.+)$/i.exec(line.trim())?.[1].trim().toUpperCase() ?? null;

/**
 * The calendars of the file as trees of lines: [{header: [line], children:
 * [{name, lines}]}], or {error} when BEGIN and END lines do not pair up.
 */
function splitCalendars(lines) {
  const calendars = [];
  const stack = [];
  let calendar = null;
  let child = null;
  for (const line of lines) {
    const begin = beginOf(line);
    const end = endOf(line);
    if (begin) {
      if (!stack.length && begin !== 'VCALENDAR') {
        return { error: 'it does not hold an iCalendar VCALENDAR' };
      }
      stack.push(begin);
      if (stack.length === 1) calendars.push((calendar = { header: [], children: [] }));
      else if (stack.length === 2) calendar.children.push((child = { name: begin, lines: [] }));
    } else if (end) {
      if (stack.at(-1) !== end) return { error: cutShort(stack) };
      stack.pop();
    } else if (!stack.length) {
      return { error: 'it does not hold an iCalendar VCALENDAR' };
    }
    if (stack.length >= 2 || (end && stack.length === 1)) child.lines.push(line);
    else if (stack.length === 1 && !begin && !end) calendar.header.push(line);
  }
  if (stack.length) return { error: cutShort(stack) };
  if (!calendars.length) return { error: 'it does not hold an iCalendar VCALENDAR' };
  return { calendars };
}

function cutShort(stack) {
  const inside = COMPONENT_NAMES[stack.at(-1)] ?? 'a component';
  return `it is not a well-formed iCalendar file: it breaks off inside ${inside} (the file may have been cut short)`;
}

/** The one component a block of lines makes, or throws. */
function parseBlock(lines) {
  const json = ICAL.parse(['BEGIN:VCALENDAR', ...lines, 'END:VCALENDAR'].join('\r\n'));
  return new ICAL.Component(json).getAllSubcomponents()[0];
}

// The properties whose values the calendar reads; the others (DTSTAMP,
// CREATED, …) may hold anything without costing an event.
const READ_PROPERTIES = new Set([
  'dtstart',
  'dtend',
  'duration',
  'rrule',
  'rdate',
  'exdate',
  'recurrence-id',
  'trigger',
  'summary',
  'description',
  'uid',
  'status',
  'tzid',
  'tzoffsetfrom',
  'tzoffsetto',
]);

/**
 * Reads the values the calendar uses in the component and in its parts,
 * which ical.js otherwise does only when a value is first asked for; throws
 * on one it cannot read ("DTSTART:2025", "TRIGGER:-PXX").
 */
function readAllValues(component) {
  for (const property of component.getAllProperties()) {
    if (READ_PROPERTIES.has(property.name)) property.getValues();
  }
  for (const part of component.getAllSubcomponents()) readAllValues(part);
}

/** Can ical.js read this content line, value included, on its own? */
function isReadableLine(line) {
  try {
    readAllValues(parseBlock(['BEGIN:X', line, 'END:X']));
    return true;
  } catch {
    return false;
  }
}

/** The first line of a block that ical.js cannot read on its own, quoted and shortened. */
function unreadableLine(lines) {
  const bad = lines.find((line) => !beginOf(line) && !endOf(line) && !isReadableLine(line));
  if (!bad) return null;
  return [...bad].length > MAX_QUOTED_LINE
    ? [...bad].slice(0, MAX_QUOTED_LINE).join('') + '…'
    : bad;
}

/** What the user is told of a component that could not be read. */
function unreadableEntry(name, lines) {
  const line = unreadableLine(lines);
  return {
    name,
    title: name === 'VTIMEZONE' ? zoneIdOf(lines) : summaryOf(lines),
    reason: line
      ? `its line “${line}” could not be read`
      : 'it is not written as iCalendar describes',
  };
}

/** The SUMMARY text of a block of lines, for naming a component that could not be read. */
function summaryOf(lines) {
  const line = lines.find((l) => /^SUMMARY[;:]/i.test(l));
  const value = line ? splitLine(line)[1] : null;
  return value ? value.replace(/\\([,;\\])/g, '$1').replace(/\\n/gi, ' ') : '(untitled)';
}

/**
 * Makes the calendar answer each TZID from memory after the first lookup:
 * ical.js looks through every component of the calendar for a VTIMEZONE each
 * time a time names a zone the file does not describe (an IANA name), which
 * for thousands of events costs seconds.
 */
function rememberZoneLookups(root) {
  const lookUp = root.getTimeZoneByID.bind(root);
  const answers = new Map();
  root.getTimeZoneByID = (tzid) => {
    if (!answers.has(tzid)) answers.set(tzid, lookUp(tzid));
    return answers.get(tzid);
  };
}

/**
 * Reads the file's text, awaiting pauseIfDue() between components. Resolves
 * to {error} when it is no calendar at all, else
 * {roots: [ICAL.Component vcalendar], unreadable: [{name, title, reason}]}:
 * the components that could not be read, each with its reason.
 */
export async function parseCalendarText(text, pauseIfDue = async () => {}) {
  const split = splitCalendars(withCalendar(contentLines(text).map(withDateType)));
  if (split.error) return { error: split.error };
  const roots = [];
  const unreadable = [];
  for (const { header, children } of split.calendars) {
    // A header line that cannot be read (a calendar name, a colour) is left out.
    const root = new ICAL.Component('vcalendar');
    for (const line of header) {
      try {
        const holder = parseBlock(['BEGIN:X', line, 'END:X']);
        readAllValues(holder);
        for (const property of holder.getAllProperties()) root.addProperty(property);
      } catch {
        // nothing of the events depends on it
      }
    }
    const parsed = [];
    for (const { name, lines } of children) {
      await pauseIfDue();
      try {
        const component = parseBlock(lines);
        root.addSubcomponent(component);
        parsed.push({ name, lines, component });
      } catch {
        unreadable.push(unreadableEntry(name, lines));
      }
    }
    // Values are read once every time zone of the calendar is in place, so
    // that the times read are the ones the events keep.
    rememberZoneLookups(root);
    for (const { name, lines, component } of parsed) {
      await pauseIfDue();
      try {
        readAllValues(component);
      } catch {
        root.removeSubcomponent(component);
        unreadable.push(unreadableEntry(name, lines));
      }
    }
    roots.push(root);
  }
  return { roots, unreadable };
}

function zoneIdOf(lines) {
  const line = lines.find((l) => /^TZID[;:]/i.test(l));
  return (line && splitLine(line)[1]) || '(unnamed time zone)';
}
