// The "Linked Events" panel of an event in the day's event list: for each
// link the other event's date, a "Go to" button and the time between the two
// (Talvo calendar with prophetic reckoning and generations, or Gregorian).
import { calculateGregorianTimeBetween, formatDateKeyForDisplay } from '../../engine/index.js';
import { escapeHtml } from '../../views/markup.js';
import { EventStorage } from '../../store/eventStorage.js';
import { idText } from '../../store/eventIds.js';
import { amKeyOf, gregorianDayOf } from '../days/occurrences.js';
import { calculateTimeBetween } from '../days/timeBetween.js';

const isAmKey = (key) => typeof key === 'string' && key.startsWith('AM-');
const isGregorianKey = (key) => !isAmKey(key) && gregorianDayOf(key) !== null;

function yearLabel(amYear) {
  return amYear === 0 ? 'Anno Aeterno' : `${amYear} AM`;
}

/** "Leap 3, 5785 AM", "31 Adar, 5784 AM", "15 Nisan, Anno Aeterno"; null without a month. */
function amEndLabel(am) {
  if (!am || am.m == null || am.d == null) return null;
  if (am.m === 'Leap Week') return `Leap ${am.d}, ${yearLabel(am.amYear)}`;
  return `${am.d} ${am.m}, ${yearLabel(am.amYear)}`;
}

function gotoTarget(linked, key) {
  const type = isAmKey(key)
    ? 'am'
    : linked.repeatType || linked.createdWithCalendarType || 'gregorian';
  let amKey = '';
  if (isAmKey(key)) amKey = key;
  else if (type === 'am' && linked.amYear != null && linked.amMonth && linked.amDay != null) {
    amKey = amKeyOf(linked.amYear, linked.amMonth, linked.amDay);
  }
  let navigation = key;
  if (isAmKey(key)) {
    if (linked.originalDate) navigation = linked.originalDate;
    else if (isGregorianKey(linked.gregorianDate)) navigation = linked.gregorianDate;
  }
  return { type, amKey, navigation };
}

function totalDays(baseKey, linkKey, startAtOne) {
  const a = gregorianDayOf(baseKey);
  const b = gregorianDayOf(linkKey);
  if (!a || !b) return null;
  return Math.abs(b.jdn - a.jdn) + (startAtOne ? 1 : 0);
}

const box = (style, html) => `<div style="${style}">${html}</div>`;

function talvoBlock(between, total) {
  const totalLine = total === null ? '' : `<div>Total: ${total} day${total === 1 ? '' : 's'}</div>`;
  const from = amEndLabel(between.am1);
  const to = amEndLabel(between.am2);
  let html = box(
    'background:#e8f5e9;border-left:3px solid #4caf50;padding:4px 6px;margin-top:4px',
    '<strong>⏱️ Talvo Calendar Time:</strong>' +
      totalLine +
      `<div>${escapeHtml(between.am ?? 'Date Unknown')}</div>` +
      (from && to ? `<div>${escapeHtml(from)} ↔ ${escapeHtml(to)}</div>` : ''),
  );
  if (between.propheticWeeks) {
    html += box(
      'background:#fef3c7;border-left:3px solid #f59e0b;padding:4px 6px;margin-top:4px',
      '<strong>🔯 Prophetic Reckoning (360-day years · 1 week = 7 years)</strong>' +
        `<div>Weeks: ${escapeHtml(between.propheticWeeks)}</div>` +
        (between.propheticYears ? `<div>Years: ${escapeHtml(between.propheticYears)}</div>` : ''),
    );
  }
  if (between.generations) {
    html += box(
      'background:#e0f2fe;border-left:3px solid #0284c7;padding:4px 6px;margin-top:4px',
      `<strong>👨👩👧👦 Generations (50-year periods):</strong><div>${escapeHtml(between.generations)}</div>`,
    );
  }
  return html;
}

function gregorianBlock(text, total) {
  const totalLine = total === null ? '' : `<div>Total: ${total} day${total === 1 ? '' : 's'}</div>`;
  return box(
    'background:#dbeafe;border-left:3px solid #3b82f6;padding:4px 6px;margin-top:4px',
    `<strong>📅 Gregorian Calendar Time:</strong>${totalLine}<div>${escapeHtml(text)}</div>`,
  );
}

function linkBlock(event, link, linked, viewedKey) {
  const key = linked.dateKey;
  const baseKey = event.anchorDate || event.originalDate || event.eventDate || viewedKey;
  const calendar = event.createdWithCalendarType || event.repeatType || 'gregorian';
  const startAtOne = event.linkedEventsStartAtOne === true;
  const total = totalDays(baseKey, key, startAtOne);
  const target = gotoTarget(linked, key);
  let dateLabel = '';
  let timeHtml;
  if (calendar === 'am') {
    const between = calculateTimeBetween(baseKey, key, startAtOne);
    dateLabel = amEndLabel(between.am2) ?? '';
    timeHtml = talvoBlock(between, total);
  } else {
    timeHtml = gregorianBlock(calculateGregorianTimeBetween(baseKey, key, startAtOne), total);
  }
  const icon = link.isRepeating || linked.isRepeating ? '🔄' : '📅';
  return box(
    'background:#f8f9fb;border-radius:4px;padding:6px;margin-top:6px',
    `<div>${icon} ${escapeHtml(linked.title)} ` +
      `<button type="button" class="event-item-goto linked-event-goto" data-original-date="${escapeHtml(target.navigation)}" ` +
      `data-repeat-type="${escapeHtml(target.type)}" data-am-key="${escapeHtml(target.amKey)}">Go to</button></div>` +
      `<div>📅 ${escapeHtml(formatDateKeyForDisplay(key))}${dateLabel ? ` (${escapeHtml(dateLabel)})` : ''}</div>` +
      timeHtml,
  );
}

/**
 * Every stored event a link may point to, by id text (the earliest by date
 * when an id is filed twice), each with its dateKey and isRepeating.
 */
export function linkTargetIndex() {
  const byId = new Map();
  for (const entry of EventStorage.getAllEventsForLinking()) {
    if (!byId.has(idText(entry.id))) byId.set(idText(entry.id), entry);
  }
  return byId;
}

/**
 * Markup of an event's linked events as seen from the viewed day; "" without
 * links. A list of many events passes linkTargets (answering linkTargetIndex())
 * so that the stored events are read once for all of them.
 */
export function renderLinkedEventsHTML(event, viewedDateKey, linkTargets = linkTargetIndex) {
  const links = Array.isArray(event?.linkedEvents) ? event.linkedEvents : [];
  if (!links.length) return '';
  const byId = linkTargets();
  const blocks = [];
  for (const link of links) {
    const linked = link && byId.get(idText(link.id));
    if (!linked || !linked.dateKey) continue;
    blocks.push(linkBlock(event, link, linked, viewedDateKey));
  }
  const uid = `linked-${event.id}-${String(viewedDateKey ?? '').replace(/[^A-Za-z0-9]/g, '')}`;
  return (
    '<div class="event-item-time"><div>🔗 Linked Events:</div>' +
    `<div class="event-item-linked-collapsible" id="${escapeHtml(uid)}">${blocks.join('')}</div></div>`
  );
}
