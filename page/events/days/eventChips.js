// Markup of the chips of a day cell: countdown chips ("Title - 5 days until",
// "Title - D3") in the event's colour pair, and event chips with their
// repeating and first-occurrence classes, time-since tooltips and the
// hide-until-reminder rule. Pure text builders over a cell description
// {dateKey, amDate: {m, d, y} | null, amKey, layout}, where layout is "dual",
// "Talvo-only", "leap-week" or "orphan-leap-week".
import {
  calculateTimeSince,
  calculateTimeSinceTalvo,
  parseEventDateTime,
} from '../../engine/index.js';
import { escapeHtml } from '../../views/markup.js';
import { getCountdownEventsForDate } from './countdowns.js';
import { getEventColor } from './eventColor.js';
import {
  filterEventsForCurrentView,
  getEventsForDate,
  seriesOccurrenceKey,
  seriesZoneOf,
} from './occurrences.js';
import { parseReminderText, shouldShowReminder } from './reminders.js';

/** The events a cell shows: all of them on dual cells, the AM-cell selection elsewhere. */
export function cellEvents(cell) {
  if (cell.layout === 'dual') return getEventsForDate(cell.dateKey, cell.amDate);
  return filterEventsForCurrentView(getEventsForDate(cell.dateKey, cell.amDate, true));
}

const anchorOf = (event) => event.anchorDate || event.originalDate || event.eventDate || null;
const isAmKey = (key) => typeof key === 'string' && key.startsWith('AM-');

/** The event's anchor is this very day (its AM key for AM anchors). */
function isAnchorDay(event, cell) {
  const anchor = anchorOf(event);
  if (!anchor) return false;
  return isAmKey(anchor) ? anchor === cell.amKey : anchor === cell.dateKey;
}

/** One-off events, and a series on the day it started (a zoned one: where its first instant falls). */
export function isFirstOccurrence(event, cell) {
  if (event.isRepeating !== true) return true;
  if (seriesZoneOf(event) && event.repeatType !== 'am') {
    return seriesOccurrenceKey(event, cell.dateKey, cell.amDate) === event.originalDate;
  }
  const anchor = anchorOf(event);
  if (isAmKey(anchor) && cell.amKey) return anchor === cell.amKey;
  return (event.originalDate || event.eventDate) === cell.dateKey;
}

/** A later occurrence of a series set to stay hidden until its reminder window opens. */
export function isHiddenUntilReminder(event, cell) {
  if (event.isRepeating !== true || event.hideUntilReminder !== true || !event.reminder)
    return false;
  if (isFirstOccurrence(event, cell)) return false;
  const parsed = parseReminderText(event.reminder);
  if (!parsed) return false;
  const moment = parseEventDateTime(cell.dateKey, event.time);
  return !shouldShowReminder(moment, parsed.value, parsed.unit);
}

function countsAsAmEvent(event, layout) {
  if (layout === 'dual') {
    return event.repeatType === 'am' && event.amMonth != null && event.amDay != null;
  }
  if (layout === 'Talvo-only') return event.repeatType === 'am';
  return event.createdWithCalendarType === 'am' || event.repeatType === 'am';
}

// Time-since texts of the chips being drawn: they depend only on the anchor
// and today, and reading today in the user's zone is costly per chip.
const timeSinceMemo = new Map();

/** Forgets the memoised time-since texts (at the start of every drawing of chips). */
export function resetChipMemo() {
  timeSinceMemo.clear();
}

function timeSinceText(event, layout) {
  const anchor = anchorOf(event);
  if (!event.trackTime || !anchor) return null;
  const inAm = countsAsAmEvent(event, layout);
  const key = `${inAm}|${anchor}`;
  if (!timeSinceMemo.has(key)) {
    timeSinceMemo.set(key, inAm ? calculateTimeSinceTalvo(anchor) : calculateTimeSince(anchor));
  }
  return timeSinceMemo.get(key);
}

export function eventChipHtml(event, cell) {
  const repeating = event.isRepeating === true;
  let classes = 'event-chip';
  if (repeating) classes += ' repeating';
  if (isAnchorDay(event, cell)) classes += ' event-year-match';
  const title = String(event.title ?? '');
  const since = timeSinceText(event, cell.layout);
  const tooltip = since ? `${title} (${since})` : title;
  return (
    `<div class="${classes}" data-chip="event" data-event-id="${escapeHtml(event.id)}" title="${escapeHtml(tooltip)}">` +
    (repeating ? '<span class="event-chip-icon"></span>' : '') +
    `<span class="event-chip-text">${escapeHtml(title)}</span></div>`
  );
}

export function countdownChipHtml(entry) {
  const { bg, border } = getEventColor(entry.title);
  const count = entry.isCountdownBefore
    ? `${entry.daysUntil} days until`
    : `D${entry.daysSinceStart}`;
  const text = `${String(entry.title ?? '')} - ${count}`;
  return (
    `<div class="event-chip repeating countdown-chip" data-chip="countdown" data-event-id="${escapeHtml(entry.id)}" ` +
    `data-original-date="${escapeHtml(entry.originalDate)}" title="${escapeHtml(text)}" ` +
    `style="background:${bg};border-left:3px solid ${border}">${escapeHtml(text)}</div>`
  );
}

// A cell shows at most this many chips of each kind; beyond it one "+N more"
// chip stands for the rest (the day's dialog lists them all). A day of a
// thousand daily series then costs five chips to lay out, not a thousand.
export const MAX_CHIPS_PER_CELL = 5;

/**
 * The chips' markup, the last ones folded into one "+N more" chip when there
 * are too many (data-chip "more-events" or "more-countdowns", after `kind`).
 */
function cappedChipsHtml(items, chipHtml, kind) {
  const shown = items.length > MAX_CHIPS_PER_CELL ? MAX_CHIPS_PER_CELL - 1 : items.length;
  let html = '';
  for (let i = 0; i < shown; i++) html += chipHtml(items[i]);
  const rest = items.length - shown;
  if (rest > 0) {
    html +=
      `<div class="event-chip more-chip" data-chip="more-${kind}" title="${rest} more: open the day to see them all">` +
      `+${rest} more</div>`;
  }
  return html;
}

export function eventChipsHtml(cell) {
  const visible = cellEvents(cell).filter((event) => !isHiddenUntilReminder(event, cell));
  return cappedChipsHtml(visible, (event) => eventChipHtml(event, cell), 'events');
}

export function countdownChipsHtml(cell) {
  const entries = filterEventsForCurrentView(getCountdownEventsForDate(cell.dateKey));
  return cappedChipsHtml(entries, countdownChipHtml, 'countdowns');
}
