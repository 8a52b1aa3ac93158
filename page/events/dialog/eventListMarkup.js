// Markup of the day's event list: one item per event with its times, end and
// duration, where its series began, linked events, buttons, details,
// reminder, repeat rule, counters, time since and time until. Text builders
// only; every user text goes through escapeHtml.
import {
  amDateToJdnGlobal,
  calculateAMFromGregorian,
  calculateTimeSince,
  calculateTimeSinceTalvo,
  formatAMYear,
  formatDateKeyForDisplay,
  formatTimeWithAMPM,
  parseEventDateTime,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../engine/index.js';
import { getTodayInUserTimeZone } from '../../engine/index.js';
import { escapeHtml } from '../../views/markup.js';
import {
  amDateLabel,
  amKeyOf,
  durationText,
  isAmKey,
  isOnFirstOccurrence,
  longGregorianLabel,
  primaryKeyOf,
} from './eventFormRules.js';
import { linkTargetIndex, renderLinkedEventsHTML } from './linkedEvents.js';
import { calculateTimeBetween } from '../days/timeBetween.js';
import { seriesOccurrenceKey } from '../days/occurrences.js';
import { overrideText, seriesRuleText } from './seriesText.js';
import { calculateTimeUntil, parseReminderText, shouldShowReminder } from '../days/reminders.js';

export { escapeHtml };

/** The details block: empty without details, else the escaped text in full. */
export function renderExpandableDetails(details, uid) {
  if (!details) return '';
  return `<div class="event-item-details" id="${escapeHtml(uid)}">${escapeHtml(details)}</div>`;
}

const hasAmStart = (e) => e.amYear != null && e.amMonth != null && e.amDay != null;
const isAmEvent = (e) => e.createdWithCalendarType === 'am' || e.repeatType === 'am';

function gregorianJdn(key) {
  const g = parseGregorianKey(key);
  return g ? prolepticGregorianToJdn(g.y, g.m, g.d) : null;
}

/** "🏁 End: …" with the duration, when the end lies after the start. */
function endLine(event, listedKey) {
  const primary = primaryKeyOf(event, listedKey);
  const startKey = event.gregorianDate || event.eventDate || event.originalDate || primary;
  let start = gregorianJdn(startKey);
  if (start === null && event.amYear != null && event.amMonth) {
    start = amDateToJdnGlobal(event.amYear, event.amMonth, event.amDay ?? 1);
  }
  let end = gregorianJdn(event.endEventDate);
  if (end === null && event.endAMYear != null && event.endAMMonth) {
    end = amDateToJdnGlobal(event.endAMYear, event.endAMMonth, event.endAMDay ?? 1);
  }
  if (start === null || end === null || end <= start) return '';
  const label =
    event.endAMYear != null && event.endAMMonth
      ? amDateLabel(event.endAMYear, event.endAMMonth, event.endAMDay)
      : longGregorianLabel(event.endEventDate);
  const time = event.endTime ? ` ⏰ ${formatTimeWithAMPM(event.endTime)}` : '';
  return (
    `<div class="event-item-time">🏁 End: ${escapeHtml(label)}${escapeHtml(time)} ` +
    `<span class="event-item-duration">(${durationText(end - start)})</span></div>`
  );
}

function originalDateLine(event, listedKey, amDate) {
  const original = event.originalDate || event.eventDate || listedKey;
  let text = `📍 Original date: ${formatDateKeyForDisplay(original)}`;
  if (event.repeatType === 'am' && hasAmStart(event)) {
    const year = amDate?.y ?? calculateAMFromGregorian(listedKey)?.amYear;
    text += ` (${event.amDay} ${event.amMonth}, ${formatAMYear(year)})`;
  }
  return `<div class="event-item-time">${escapeHtml(text)}</div>`;
}

const dataAttr = (name, value) => ` data-${name}="${escapeHtml(value ?? '')}"`;

function takeMeThereButton(event, listedKey) {
  const type = event.repeatType || 'gregorian';
  let target =
    type === 'gregorian'
      ? event.originalDate || event.eventDate || listedKey
      : primaryKeyOf(event, listedKey);
  let amKey = '';
  if (type === 'am' && hasAmStart(event)) amKey = amKeyOf(event.amYear, event.amMonth, event.amDay);
  if (isAmKey(target) && event.gregorianDate && !isAmKey(event.gregorianDate)) {
    target = event.gregorianDate;
  }
  return (
    `<button type="button" class="event-item-goto"${dataAttr('original-date', target)}` +
    `${dataAttr('repeat-type', type)}${dataAttr('am-key', amKey)}>Take me there</button>`
  );
}

function counterGoToButton(event) {
  const target = event.anchorDate || event.originalDate || event.eventDate;
  const amKey =
    isAmEvent(event) && hasAmStart(event) ? amKeyOf(event.amYear, event.amMonth, event.amDay) : '';
  const type = event.repeatType || event.createdWithCalendarType || 'gregorian';
  return (
    `<button type="button" class="event-item-goto linked-event-goto"${dataAttr('original-date', target)}` +
    `${dataAttr('repeat-type', type)}${dataAttr('am-key', amKey)}>Go to</button>`
  );
}

function countersBlock(event) {
  const after = event.showCountdown && event.countdownDays;
  const before = event.showCountdownBefore && event.countdownBeforeDays;
  if (!after && !before) return '';
  const start = (flag) => (flag ? 'Day 1 start' : 'Day 0 start');
  let html = `<div class="event-item-counters"><div>⏳ Countdown on Calendar: ${counterGoToButton(event)}</div>`;
  if (before) {
    html += `<div>📍 Before event: ${Number(event.countdownBeforeDays)} days (${start(event.countdownBeforeStartAtZero)})</div>`;
  }
  if (after) {
    html += `<div>📍 After event: ${Number(event.countdownDays)} days (${start(event.countdownStartAtZero)})</div>`;
  }
  return `${html}</div>`;
}

function todayKey() {
  const t = getTodayInUserTimeZone();
  return toGregorianKey(t.y, t.m, t.d);
}

function timeSinceBlock(event, talvoView) {
  const start = event.anchorDate || event.originalDate || event.eventDate;
  if (!event.trackTime || !start) return '';
  const am = isAmEvent(event);
  const elapsed = am
    ? calculateTimeSinceTalvo(start, event.amMonth, event.amDay)
    : calculateTimeSince(start);
  const label = am ? 'Talvo Calendar Time' : 'Gregorian Calendar Time';
  let html =
    '<div class="event-item-since"><div class="event-item-since-title">⏱️ Time Since Event</div>' +
    `<div class="event-item-since-heading">📅 ${label}:</div><div>${escapeHtml(elapsed ?? '—')}</div>`;
  if (talvoView) {
    const generations = calculateTimeBetween(start, todayKey()).generations;
    if (generations) {
      html += `<div>👨👩👧👦 Generations (50-year periods): ${escapeHtml(generations)}</div>`;
    }
  }
  return `${html}</div>`;
}

function untilLines(event, listedKey) {
  const moment = parseEventDateTime(primaryKeyOf(event, listedKey), event.time);
  let html = '';
  const until = calculateTimeUntil(moment);
  if (until) {
    const urgent = /hour|minute/.test(until) ? ' urgent' : '';
    html += `<div class="event-item-countdown${urgent}">⏳ ${escapeHtml(until)} until event</div>`;
  }
  const parsed = parseReminderText(event.reminder);
  if (parsed && shouldShowReminder(moment, parsed.value, parsed.unit)) {
    html += '<div class="event-item-countdown urgent">🔔 REMINDER: Event coming up!</div>';
  }
  return html;
}

/** The key a Delete of this item removes it from. */
function deleteKeyOf(event, listedKey) {
  if (event.createdWithCalendarType === 'am' && hasAmStart(event)) {
    return amKeyOf(event.amYear, event.amMonth, event.amDay);
  }
  return primaryKeyOf(event, listedKey);
}

/**
 * One list item. ctx: {dateKey (listed day), gregorianKey (clicked cell's
 * Gregorian key), amDate, talvoView, index, linkTargets? (a function
 * answering linkTargetIndex())}.
 */
export function eventItemHtml(event, ctx) {
  const repeating = event.isRepeating === true;
  const later = repeating && !isOnFirstOccurrence(event, ctx.gregorianKey, ctx.amDate);
  const uid = `details-${ctx.index}-${String(event.id).replace(/[^A-Za-z0-9]/g, '')}`;
  const time = event.time
    ? ` <span class="event-item-clock">⏰ ${escapeHtml(formatTimeWithAMPM(event.time))}</span>`
    : '';
  // The day of the series this item is (in its own calendar and zone): what "this event only" names.
  const occurrenceKey = repeating ? seriesOccurrenceKey(event, ctx.dateKey, ctx.amDate) : '';
  const edit = JSON.stringify({
    event,
    isRepeating: repeating,
    dateKey: ctx.dateKey,
    amDate: ctx.amDate ?? null,
    occurrenceKey,
  });
  const override = overrideText(event);
  let html =
    `<div class="event-item${repeating ? ' repeating' : ''}" data-event-id="${escapeHtml(event.id)}">` +
    `<div class="event-item-title">${escapeHtml(event.title)}${time}</div>` +
    (override ? `<div class="event-item-override">✏️ ${escapeHtml(override)}</div>` : '') +
    endLine(event, ctx.dateKey) +
    (later ? originalDateLine(event, ctx.dateKey, ctx.amDate) : '') +
    renderLinkedEventsHTML(event, ctx.dateKey, ctx.linkTargets) +
    '<div class="event-item-actions">' +
    (later ? takeMeThereButton(event, ctx.dateKey) : '') +
    `<button type="button" class="event-item-edit"${dataAttr('edit', edit)}>Edit</button>` +
    `<button type="button" class="event-item-delete"${dataAttr('id', event.id)}` +
    `${dataAttr('repeating', String(repeating))}${dataAttr('key', deleteKeyOf(event, ctx.dateKey))}` +
    `${dataAttr('occurrence', occurrenceKey)}${dataAttr('title', event.title)}>Delete</button>` +
    '</div>' +
    renderExpandableDetails(event.details, uid);
  if (event.reminder) {
    html += `<div class="event-item-reminder">🔔 Reminder: ${escapeHtml(event.reminder)}</div>`;
  }
  if (repeating) {
    html += `<div class="event-item-repeat">🔄 ${escapeHtml(seriesRuleText(event))}</div>`;
  }
  return (
    html +
    countersBlock(event) +
    timeSinceBlock(event, ctx.talvoView) +
    untilLines(event, ctx.dateKey) +
    '</div>'
  );
}

export const NO_EVENTS_HTML = '<div class="no-events">No events yet</div>';
/** Events drawn at once in a day's list, and added by each "Show more". */
export const LIST_PAGE_SIZE = 200;

/**
 * The markup of events[from..to-1] of a day's list. ctx as for eventItemHtml
 * without index; the stored events that links point to are looked up once
 * for the whole page, and only when an event has links.
 */
export function eventItemsHtml(events, from, to, ctx) {
  let targets = null;
  const linkTargets = () => (targets ??= linkTargetIndex());
  let html = '';
  for (let index = from; index < to; index++) {
    html += eventItemHtml(events[index], { ...ctx, index, linkTargets });
  }
  return html;
}

/** "Show more" for the `remaining` events not drawn yet; "" when none remain. */
export function moreEventsButtonHtml(remaining) {
  if (remaining <= 0) return '';
  return `<button type="button" class="event-list-more">Show more (${remaining.toLocaleString('en-US')} not shown yet)</button>`;
}
