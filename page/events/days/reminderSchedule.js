// The reminder schedule: every reminder instant in a span of time, with the
// notice to show then and an id that names the occurrence (the same event on
// the same day keeps it however often the schedule is rebuilt). The background
// service posts from it while the window is closed; the start-up lists from it
// what fell while nothing ran. Pure: reads the store and the page clock only.
import { parseEventDateTime, prolepticGregorianToJdn } from '../../engine/index.js';
import { now } from '../../platform/clock.js';
import { idText } from '../../store/eventIds.js';
import { reminderDays, reminderOccurrences } from './reminderOccurrences.js';
import { reminderNotice } from './reminderNotice.js';
import { parseReminderText, reminderLeadMs } from './reminders.js';

const DAY_MS = 86400000;
export const SCHEDULE_DAYS = 60;
/**
 * The schedule also holds the last day's instants: a reminder added after its
 * instant (its event still ahead) reaches the service, which posts what it
 * has not posted yet.
 */
export const SCHEDULE_LOOKBACK_DAYS = 1;
/** A reminder set further ahead of its event than this is not scheduled. */
export const LONGEST_LEAD_DAYS = 366;
/** The file stays small whatever the store holds: the earliest entries are kept. */
export const MAX_SCHEDULE_ENTRIES = 2000;

export const occurrenceId = (event, dateKey) => `${idText(event.id)}@${dateKey}`;

function localJdn(date) {
  return prolepticGregorianToJdn(date.getFullYear(), date.getMonth() + 1, date.getDate());
}

/**
 * The reminders whose instant `at` (ms) lies in [from, until), earliest first:
 * [{id, at, title, body, dateKey}], at most MAX_SCHEDULE_ENTRIES.
 */
export function reminderInstants(from, until) {
  const start = new Date(from);
  const firstJdn = localJdn(start);
  const dayCount = localJdn(new Date(until)) - firstJdn + 1 + LONGEST_LEAD_DAYS;
  const leadOf = new Map(); // reminder text → lead in ms, parsed once per text
  const found = [];
  for (const { event, dateKey } of reminderOccurrences(reminderDays(firstJdn, dayCount))) {
    if (!leadOf.has(event.reminder))
      leadOf.set(event.reminder, reminderLeadMs(parseReminderText(event.reminder)));
    const lead = leadOf.get(event.reminder);
    if (!lead || lead > LONGEST_LEAD_DAYS * DAY_MS) continue;
    const moment = parseEventDateTime(dateKey, event.time);
    const at = moment.getTime() - lead;
    if (at >= from && at < until)
      found.push({ id: occurrenceId(event, dateKey), at, event, moment, dateKey });
  }
  found.sort((a, b) => a.at - b.at || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  // The wording costs most: only the entries kept get it.
  return found.slice(0, MAX_SCHEDULE_ENTRIES).map(({ id, at, event, moment, dateKey }) => ({
    id,
    at,
    ...reminderNotice(event, dateKey, moment, new Date(at)),
  }));
}

/** The schedule document of the next SCHEDULE_DAYS days from `at` (now unless given). */
export function buildReminderSchedule(at = now()) {
  const from = at.getTime() - SCHEDULE_LOOKBACK_DAYS * DAY_MS;
  const until = at.getTime() + SCHEDULE_DAYS * DAY_MS;
  return { version: 1, from, until, reminders: reminderInstants(from, until) };
}

/** Missed reminders older than this are not listed. */
export const MISSED_LOOKBACK_DAYS = 14;
export const MAX_MISSED = 20;

/**
 * The reminders that went off in the unseen spans [[from, to], ...] (ms, from
 * exclusive, to inclusive) of the last MISSED_LOOKBACK_DAYS before `at`:
 * each occurrence once, earliest first, at most MAX_MISSED (the latest).
 */
export function missedReminders(spans, at = now()) {
  const floor = at.getTime() - MISSED_LOOKBACK_DAYS * DAY_MS;
  const byId = new Map();
  for (const [from, to] of spans) {
    const start = Math.max(from + 1, floor);
    if (!(start <= to)) continue;
    for (const entry of reminderInstants(start, to + 1)) byId.set(entry.id, entry);
  }
  return [...byId.values()].sort((a, b) => a.at - b.at).slice(-MAX_MISSED);
}
