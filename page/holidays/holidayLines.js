// Markup of a day cell's holiday lines: minor days in small print, built-in
// feasts in the default blue, custom entries as flag and name in their palette
// colour with a tooltip of the observed or substitute date and the rule's caveat. Every text is escaped.
import { escapeHtml } from '../views/markup.js';
import { getHolidayFlag, isHolidayVisibleInCurrentView } from './lookups.js';
import { DEFAULT_HOLIDAY_COLOR, holidayColor } from './palette.js';

function lineHtml(entry) {
  if (typeof entry === 'string') {
    return `<div class="holiday" style="color:${DEFAULT_HOLIDAY_COLOR}">${escapeHtml(entry)}</div>`;
  }
  if (entry.isMinor) return `<div class="minor-holiday">${escapeHtml(entry.name)}</div>`;
  const tip = [entry.observedDate, entry.note].filter(Boolean).join(' · ');
  const title = tip ? ` title="${escapeHtml(tip)}"` : '';
  return (
    `<div class="holiday" style="color:${holidayColor(entry.color)}"${title}>` +
    `${escapeHtml(getHolidayFlag(entry) + (entry.name ?? ''))}</div>`
  );
}

/** The lines of a list of entries, skipping those hidden in the view mode. */
export function holidayLinesHtml(entries, viewMode) {
  let html = '';
  for (const entry of entries ?? []) {
    if (entry == null || !isHolidayVisibleInCurrentView(entry, viewMode)) continue;
    html += lineHtml(entry);
  }
  return html;
}
