// The country panel: choose a country, the views its holidays show in, and
// which of its catalogue holidays are on the calendar; Apply writes the whole
// change in one save; the colour changer recolours the country's holidays.
import { newEventId } from '../../store/index.js';
import { now } from '../../platform/clock.js';
import { escapeHtml } from '../../views/markup.js';
import { COUNTRY_HOLIDAYS_DB } from '../catalogue.js';
import {
  applyReport,
  boxesFromVisibility,
  checklistRows,
  namesOnCalendar,
  panelHolidaysOf,
  planCountryApply,
  recolourTargets,
  visibilityFromBoxes,
} from './countryApply.js';
import { installCountrySearch } from './countrySearch.js';
import { changeHolidays, readHolidays, rerenderYear } from './holidayChanges.js';
import { countryLabel } from './holidayManagerMarkup.js';
import { holidayColor } from '../palette.js';

const COLOUR_STATUS_MS = 3000;
const NOT_SAVED = '❌ Not saved: the calendar’s storage refused the change. Nothing was changed.';

export function createCountryPanel(root, { onListChanged }) {
  const $ = (id) => root.querySelector(`#${id}`);
  const step2 = $('country-cal-step');
  const description = $('cpanel-country-desc');
  const checklist = $('country-holiday-checklist');
  const status = $('chl-status');
  const colourChanger = $('country-color-changer');
  const colourSelect = $('country-bulk-color-select');
  const colourPreview = $('country-bulk-color-preview');
  const colourStatus = $('country-bulk-color-status');
  let country = ''; // the selected country key
  let colourStatusTimer = null;
  // Countries applied while the page runs: their boxes mirror the calendar even
  // once an Apply has removed every holiday of theirs.
  const appliedCountries = new Set();

  const catalogueRows = () => COUNTRY_HOLIDAYS_DB[country] ?? [];

  function setStatus(node, text, colour) {
    node.textContent = text;
    node.style.color = colour;
  }

  function showColourChanger(records) {
    colourChanger.hidden = recolourTargets(records, country).length === 0;
  }

  function drawChecklist(records = readHolidays()) {
    const panel = panelHolidaysOf(records, country);
    const rows = checklistRows(catalogueRows(), panel, appliedCountries.has(country));
    const onCalendar = namesOnCalendar(panel);
    $('country-holiday-list-title').textContent =
      `${countryLabel(country)} — ${rows.length} holidays` +
      (onCalendar > 0 ? ` (${onCalendar} on calendar)` : '');
    checklist.innerHTML = rows
      .map(({ row, added, optional, ticked }, i) => {
        const badge = added
          ? '<span class="chl-badge chl-added">✓ added</span>'
          : optional
            ? '<span class="chl-badge chl-optional">optional</span>'
            : '';
        return `<label class="chl-row${added ? ' chl-row-added' : ''}">
          <input type="checkbox" data-index="${i}"${ticked ? ' checked' : ''}>
          <span class="chl-name">${escapeHtml(row.name)}</span>${badge}</label>`;
      })
      .join('');
    setStatus(status, '', '');
  }

  function select(key) {
    country = key;
    description.hidden = false;
    const records = readHolidays();
    const panel = panelHolidaysOf(records, key);
    const boxes = panel.length
      ? boxesFromVisibility(panel[0].visibility || 'both')
      : { gregorian: true, talvo: false };
    $('cal-check-greg').checked = boxes.gregorian;
    $('cal-check-Talvo').checked = boxes.talvo;
    step2.hidden = false;
    drawChecklist(records);
    showColourChanger(records);
  }

  function forget() {
    country = '';
    description.hidden = true;
    step2.hidden = true;
  }

  function apply() {
    if (!country) return;
    const rows = catalogueRows();
    const tickedNames = [...checklist.querySelectorAll('input[type="checkbox"]')]
      .filter((box) => box.checked)
      .map((box) => rows[Number(box.dataset.index)].name);
    const plan = planCountryApply({
      records: readHolidays(),
      countryKey: country,
      catalogueRows: rows,
      tickedNames,
      visibility: visibilityFromBoxes($('cal-check-greg').checked, $('cal-check-Talvo').checked),
      newRecord: (fields) => {
        const time = now().toISOString();
        return { ...fields, id: newEventId(), createdAt: time, updatedAt: time, isCustom: true };
      },
    });
    const changed = plan.added + plan.updated + plan.removed > 0;
    if (changed && !changeHolidays((store) => store.saveCustomHolidays(plan.list))) {
      setStatus(status, NOT_SAVED, '#dc2626');
      return;
    }
    appliedCountries.add(country);
    const records = readHolidays();
    onListChanged();
    drawChecklist(records);
    showColourChanger(records);
    setStatus(status, applyReport(plan), '#059669');
    if (changed) rerenderYear();
  }

  function applyColour() {
    if (!country) return;
    clearTimeout(colourStatusTimer);
    const color = colourSelect.value;
    const records = readHolidays();
    const targets = new Set(recolourTargets(records, country));
    if (targets.size === 0) {
      setStatus(colourStatus, 'No holidays for this country on the calendar yet.', '#dc2626');
      return;
    }
    const list = records.map((r) => (targets.has(r) ? { ...r, color } : r));
    if (!changeHolidays((store) => store.saveCustomHolidays(list))) {
      setStatus(colourStatus, NOT_SAVED, '#dc2626');
      return;
    }
    onListChanged();
    rerenderYear();
    const n = targets.size;
    setStatus(colourStatus, `✅ Updated ${n} holiday${n === 1 ? '' : 's'}!`, '#059669');
    colourStatusTimer = setTimeout(() => setStatus(colourStatus, '', ''), COLOUR_STATUS_MS);
  }

  function showColourPreview() {
    colourPreview.style.background = holidayColor(colourSelect.value);
  }

  installCountrySearch(
    root,
    {
      input: 'cpanel-csw-input',
      badge: 'cpanel-csw-badge',
      clear: 'cpanel-csw-clear',
      list: 'cpanel-csw-list',
    },
    { countries: () => Object.keys(COUNTRY_HOLIDAYS_DB), onTake: select, onClear: forget },
  );
  $('chl-check-all').addEventListener('click', () => setAllTicks(true));
  $('chl-uncheck-all').addEventListener('click', () => setAllTicks(false));
  $('chl-apply-btn').addEventListener('click', apply);
  $('country-bulk-color-apply').addEventListener('click', applyColour);
  colourSelect.addEventListener('change', showColourPreview);
  showColourPreview();
  root.ownerDocument.addEventListener('holidayModalOpened', () => {
    if (country) drawChecklist();
  });

  function setAllTicks(ticked) {
    for (const box of checklist.querySelectorAll('input[type="checkbox"]')) box.checked = ticked;
  }
}
