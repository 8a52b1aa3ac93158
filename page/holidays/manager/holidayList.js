// The manager's list of custom holidays: sorted for reading (the stored order
// stays), each with its colour, country, date and rules lines and the Edit and
// Delete buttons. Every stored text is escaped.
import { idText } from '../../store/index.js';
import { escapeHtml } from '../../views/markup.js';
import { readHolidays } from './holidayChanges.js';
import { holidayDateLine, holidayRulesLine, sortHolidaysForList } from './holidayListText.js';
import { countryName } from './holidayManagerMarkup.js';
import { holidayColor } from '../palette.js';

const EMPTY_TEXT = 'No custom holidays yet. Built-in AM holidays are always shown.';

function itemHtml(record) {
  const colour = holidayColor(record.color);
  const country = record.country ? String(record.country) : '';
  const flag = country ? `${escapeHtml(country.split('|')[0])} ` : '';
  const countryNote = country
    ? ` <span class="hm-item-country">(${escapeHtml(countryName(country))})</span>`
    : '';
  const rules = holidayRulesLine(record);
  const id = escapeHtml(idText(record.id));
  return `<div class="hm-item" style="border-left-color:${colour}">
    <div class="hm-item-main">
      <div class="hm-item-title" style="color:${colour}">${flag}${escapeHtml(record.name)}${countryNote}</div>
      <div class="hm-item-line">${escapeHtml(holidayDateLine(record))}</div>
      ${rules ? `<div class="hm-item-line">⚙️ ${escapeHtml(rules)}</div>` : ''}
      ${record.startYear ? `<div class="hm-item-line">📅 Starts: ${escapeHtml(record.startYear)} AD</div>` : ''}
      ${record.description ? `<div class="hm-item-description">${escapeHtml(record.description)}</div>` : ''}
    </div>
    <div class="hm-item-buttons">
      <button type="button" class="hm-btn hm-btn-small" data-edit="${id}">Edit</button>
      <button type="button" class="hm-btn hm-btn-small hm-btn-danger" data-delete="${id}">Delete</button>
    </div>
  </div>`;
}

/** Redraws the list into its container. */
export function renderHolidaysList(container) {
  if (!container) return;
  const records = readHolidays().filter((r) => r && typeof r === 'object');
  container.innerHTML = records.length
    ? sortHolidaysForList(records).map(itemHtml).join('')
    : `<p class="hm-empty">${EMPTY_TEXT}</p>`;
}
