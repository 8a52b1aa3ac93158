// Texts and markup of the restore panel: the list of kept copies with their
// time and what they hold, and the preview of one against the current data.
// Every text from a file goes through escapeHtml. Pure.
import { getTimeZone } from '../../platform/clock.js';
import { escapeHtml } from '../../views/markup.js';

export const plural = (n, one, many = `${one}s`) =>
  `${n.toLocaleString('en-US')} ${n === 1 ? one : many}`;

/** "Dec 17, 2026, 08:20" in the user's zone; "time unknown" for a missing or bad time. */
export function copyTimeText(iso) {
  const date = new Date(iso ?? NaN);
  if (Number.isNaN(date.getTime())) return 'time unknown';
  return new Intl.DateTimeFormat('en-US', {
    timeZone: getTimeZone(),
    year: 'numeric',
    month: 'short',
    day: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
    hourCycle: 'h23',
  }).format(date);
}

/** "12 events (3 repeating) and 2 custom holidays". */
export function summaryText({ events, repeating, holidays }) {
  const repeatingText = repeating ? ` (${repeating} repeating)` : '';
  return `${plural(events, 'event')}${repeatingText} and ${plural(holidays, 'custom holiday')}`;
}

/**
 * One row of the list. entry: { kind, time, summary } of a readable copy or
 * { kind, time, error } of a damaged one (shown with its reason, no button).
 */
export function copyRowHtml(entry, index) {
  const head =
    `<span class="restore-kind">${escapeHtml(entry.kind)}</span>` +
    `<span class="restore-time">${escapeHtml(entry.time)}</span>`;
  if (entry.error) {
    return (
      `<li class="restore-row damaged">${head}` +
      `<span class="restore-what">⚠️ Damaged: ${escapeHtml(entry.error)}. It cannot be restored.</span></li>`
    );
  }
  return (
    `<li class="restore-row">${head}` +
    `<span class="restore-what">${escapeHtml(summaryText(entry.summary))}</span>` +
    `<button type="button" class="restore-preview-btn" data-index="${index}">Preview</button></li>`
  );
}

export function copyListHtml(entries) {
  if (!entries.length) {
    return '<p class="restore-empty">No snapshots are kept yet: one is made after your next change.</p>';
  }
  return `<ul class="restore-list">${entries.map(copyRowHtml).join('')}</ul>`;
}

function titlesHtml(titles) {
  if (!titles.length) return '';
  return `<ul class="restore-titles">${titles.map((t) => `<li>${escapeHtml(t)}</li>`).join('')}</ul>`;
}

/** The preview of one copy against the current data, with the buttons that apply it or go back. */
export function previewHtml(entry, current) {
  return (
    `<div class="restore-compare">` +
    `<div><h4>${escapeHtml(entry.kind)} of ${escapeHtml(entry.time)}</h4>` +
    `<p>${escapeHtml(summaryText(entry.summary))}</p>${titlesHtml(entry.summary.titles)}</div>` +
    `<div><h4>Now</h4><p>${escapeHtml(summaryText(current))}</p>${titlesHtml(current.titles)}</div>` +
    `</div>` +
    '<p class="restore-warning">Restoring replaces all your events and custom holidays with ' +
    'this copy. Your current data are kept as a copy first.</p>' +
    '<p class="restore-status" role="status"></p>' +
    '<div class="restore-actions">' +
    '<button type="button" class="restore-apply-btn">↶ Restore this snapshot</button>' +
    '<button type="button" class="restore-back-btn">Back to the list</button></div>'
  );
}
