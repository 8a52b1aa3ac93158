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

const catalogueRowsOf = (country) => COUNTRY_HOLIDAYS_DB[country] ?? [];

function setStatus(node, text, colour) {
  node.textContent = text;
  node.style.color = colour;
}

/** The checklist's rows: a box per catalogue holiday, with its "added" or "optional" badge. */
function checklistHtml(rows) {
  return rows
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
}

/**
 * Draws the checklist of the country's catalogue holidays with its title and
 * clears the status; applied: the country was applied while the page runs.
 */
function drawCountryChecklist(root, { country, records, applied }) {
  const panel = panelHolidaysOf(records, country);
  const rows = checklistRows(catalogueRowsOf(country), panel, applied);
  const onCalendar = namesOnCalendar(panel);
  root.querySelector('#country-holiday-list-title').textContent =
    `${countryLabel(country)} — ${rows.length} holidays` +
    (onCalendar > 0 ? ` (${onCalendar} on calendar)` : '');
  root.querySelector('#country-holiday-checklist').innerHTML = checklistHtml(rows);
  setStatus(root.querySelector('#chl-status'), '', '');
}

/** The view boxes show the views of the country's panel holidays (Gregorian alone when none). */
function showViewBoxes(root, panel) {
  const boxes = panel.length
    ? boxesFromVisibility(panel[0].visibility || 'both')
    : { gregorian: true, talvo: false };
  root.querySelector('#cal-check-greg').checked = boxes.gregorian;
  root.querySelector('#cal-check-Talvo').checked = boxes.talvo;
}

/** The names of the catalogue rows whose box is ticked in the checklist. */
function tickedNames(checklist, rows) {
  return [...checklist.querySelectorAll('input[type="checkbox"]')]
    .filter((box) => box.checked)
    .map((box) => rows[Number(box.dataset.index)].name);
}

/** A catalogue holiday as a new custom record: its id and times. */
function newCustomHoliday(fields) {
  const time = now().toISOString();
  return { ...fields, id: newEventId(), createdAt: time, updatedAt: time, isCustom: true };
}

/**
 * The colour changer: recolours every holiday of the selected country
 * (countryOf()) in one save. Returns show(records), which hides the changer
 * while the country has none of its holidays on the calendar.
 */
function createColourChanger(root, { countryOf, onListChanged }) {
  const $ = (id) => root.querySelector(`#${id}`);
  const changer = $('country-color-changer');
  const select = $('country-bulk-color-select');
  const preview = $('country-bulk-color-preview');
  const status = $('country-bulk-color-status');
  let statusTimer = null;

  function apply() {
    const country = countryOf();
    if (!country) return;
    clearTimeout(statusTimer);
    const color = select.value;
    const records = readHolidays();
    const targets = new Set(recolourTargets(records, country));
    if (targets.size === 0) {
      setStatus(status, 'No holidays for this country on the calendar yet.', '#dc2626');
      return;
    }
    const list = records.map((r) => (targets.has(r) ? { ...r, color } : r));
    if (!changeHolidays((store) => store.saveCustomHolidays(list))) {
      setStatus(status, NOT_SAVED, '#dc2626');
      return;
    }
    onListChanged();
    rerenderYear();
    const n = targets.size;
    setStatus(status, `✅ Updated ${n} holiday${n === 1 ? '' : 's'}!`, '#059669');
    statusTimer = setTimeout(() => setStatus(status, '', ''), COLOUR_STATUS_MS);
  }

  function showPreview() {
    preview.style.background = holidayColor(select.value);
  }

  $('country-bulk-color-apply').addEventListener('click', apply);
  select.addEventListener('change', showPreview);
  showPreview();
  return {
    show(records) {
      changer.hidden = recolourTargets(records, countryOf()).length === 0;
    },
  };
}

export function createCountryPanel(root, { onListChanged }) {
  const $ = (id) => root.querySelector(`#${id}`);
  const step2 = $('country-cal-step');
  const description = $('cpanel-country-desc');
  const checklist = $('country-holiday-checklist');
  const status = $('chl-status');
  let country = ''; // the selected country key
  // Countries applied while the page runs: their boxes mirror the calendar even
  // once an Apply has removed every holiday of theirs.
  const appliedCountries = new Set();
  const colourChanger = createColourChanger(root, { countryOf: () => country, onListChanged });

  const drawChecklist = (records = readHolidays()) =>
    drawCountryChecklist(root, { country, records, applied: appliedCountries.has(country) });

  function select(key) {
    country = key;
    description.hidden = false;
    const records = readHolidays();
    showViewBoxes(root, panelHolidaysOf(records, key));
    step2.hidden = false;
    drawChecklist(records);
    colourChanger.show(records);
  }

  function forget() {
    country = '';
    description.hidden = true;
    step2.hidden = true;
  }

  function apply() {
    if (!country) return;
    const rows = catalogueRowsOf(country);
    const plan = planCountryApply({
      records: readHolidays(),
      countryKey: country,
      catalogueRows: rows,
      tickedNames: tickedNames(checklist, rows),
      visibility: visibilityFromBoxes($('cal-check-greg').checked, $('cal-check-Talvo').checked),
      newRecord: newCustomHoliday,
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
    colourChanger.show(records);
    setStatus(status, applyReport(plan), '#059669');
    if (changed) rerenderYear();
  }

  function setAllTicks(ticked) {
    for (const box of checklist.querySelectorAll('input[type="checkbox"]')) box.checked = ticked;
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
  root.ownerDocument.addEventListener('holidayModalOpened', () => {
    if (country) drawChecklist();
  });
}
