// Markup of the all-events list: headings, cards with their mini timeline and
// the "outside current search" preview. Every user text is escaped. Pure.
import { escapeHtml } from '../../views/markup.js';
import {
  ENTRY_COLORS,
  amEntryGregorianText,
  durationText,
  endDateText,
  fractionOfRange,
} from './allEventsEntries.js';

const HEADING_CLASS = { year: 'ae-year-header', month: 'ae-month-header', day: 'ae-day-header' };

/**
 * The rows of the list: headings where the year, month or day label changes,
 * and one card row per entry (with its colour index).
 */
export function listRows(entries, colorIndexes) {
  const rows = [];
  let year = null;
  let month = null;
  let day = null;
  entries.forEach((entry, i) => {
    const labels = entry.labels;
    if (labels.year !== year) {
      year = labels.year;
      month = day = null;
      rows.push({ kind: 'year', text: year });
    }
    if (labels.month !== month) {
      month = labels.month;
      day = null;
      rows.push({ kind: 'month', text: month });
    }
    if (labels.day !== null && labels.day !== day) {
      day = labels.day;
      rows.push({ kind: 'day', text: entry.isAm ? day : labels.day });
    }
    rows.push({ kind: 'card', entry, colorIndex: colorIndexes[i], cardIndex: 0 });
  });
  let cardIndex = 0;
  for (const row of rows) if (row.kind === 'card') row.cardIndex = cardIndex++;
  return rows;
}

const pct = (frac) => `${(Math.min(1, Math.max(0, frac)) * 100).toFixed(4)}%`;

function miniTimelineHtml(entry, color, todayFrac) {
  let own = '';
  if (entry.startDay !== null) {
    const start = fractionOfRange(entry.startDay);
    own =
      entry.endDay !== null && entry.endDay > entry.startDay
        ? `<span class="ae-mini-bar" style="left:${pct(start)};width:${pct(fractionOfRange(entry.endDay) - start)};background:${color}"></span>`
        : `<span class="ae-mini-dot" style="left:${pct(start)};background:${color}"></span>`;
  }
  const today =
    todayFrac >= 0 && todayFrac <= 1
      ? `<span class="ae-mini-today" style="left:${pct(todayFrac)}"></span>`
      : '';
  return (
    '<div class="ae-mini"><div class="ae-mini-caption">Position on 7000-year timeline</div>' +
    `<div class="ae-mini-track">${today}${own}</div></div>`
  );
}

function dateLineHtml(entry) {
  let html = `📅 ${escapeHtml(entry.dateText)}`;
  const gregorian = amEntryGregorianText(entry);
  if (gregorian) html += ` <span class="ae-grey">(${escapeHtml(gregorian)})</span>`;
  if (entry.time) html += ` at ${escapeHtml(entry.time)}`;
  return `<div class="ae-card-date">${html}</div>`;
}

function endLineHtml(entry) {
  const end = endDateText(entry);
  if (!end) return '';
  const days = entry.endDay !== null && entry.startDay !== null ? entry.endDay - entry.startDay : 0;
  const length = days > 0 ? ` <span class="ae-grey">(${durationText(days)})</span>` : '';
  return `<div class="ae-card-end">🏁 ${escapeHtml(end)}${length}</div>`;
}

/**
 * A card. state: { focused, isNew, confirmDelete, todayFrac } drawn into it
 * so that a card rebuilt while scrolling keeps what the user saw.
 */
export function cardHtml(entry, colorIndex, state) {
  const color = ENTRY_COLORS[colorIndex];
  const classes = ['event-item'];
  if (entry.isRepeating) classes.push('repeating');
  if (state.focused) classes.push('ae-focused');
  if (state.isNew) classes.push('ae-new');
  const badge = entry.isRepeating ? ' <span class="ae-repeating-badge">Repeating</span>' : '';
  const details = entry.details
    ? `<div class="ae-card-details">${escapeHtml(entry.details)}</div>`
    : '';
  const deleteButton = state.confirmDelete
    ? '<button type="button" class="ae-delete confirm" data-action="delete">Confirm?</button>'
    : '<button type="button" class="ae-delete" data-action="delete">Delete</button>';
  return (
    `<div class="${classes.join(' ')}" data-storage-key="${escapeHtml(entry.storageKey ?? '')}"` +
    ` data-event-id="${escapeHtml(entry.idText)}" data-is-repeating="${entry.isRepeating}"` +
    ` style="--ae-color:${color}">` +
    `<div class="ae-card-title">${escapeHtml(entry.title || 'Untitled')}${badge}</div>` +
    dateLineHtml(entry) +
    endLineHtml(entry) +
    details +
    '<div class="ae-card-buttons">' +
    '<button type="button" class="ae-copy" data-action="copy" title="Copy link text — paste into the Linked Events search box">🔗 Copy</button>' +
    '<button type="button" class="ae-goto" data-action="goto">Take me there</button>' +
    deleteButton +
    '</div>' +
    miniTimelineHtml(entry, color, state.todayFrac) +
    '</div>'
  );
}

export function headingHtml(row) {
  return `<div class="${HEADING_CLASS[row.kind]}">${escapeHtml(row.text)}</div>`;
}

/** The preview of an entry the search hides, shown at the top of the list. */
export function previewHtml(entry) {
  return (
    '<div class="ae-preview"><div class="ae-preview-head"><span>📌 Outside current search</span>' +
    '<button type="button" class="ae-preview-close" title="Dismiss" aria-label="Dismiss">✕</button></div>' +
    `<div class="ae-card-title">${escapeHtml(entry.title || 'Untitled')}</div>` +
    `<div class="ae-card-date">📅 ${escapeHtml(entry.dateText)}</div></div>`
  );
}

export const EMPTY_TEXTS = {
  noMatch: 'No events match your search.',
  none: 'No events found. Add some events to get started!',
};
