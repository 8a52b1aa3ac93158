// Markup of the holiday manager dialog: header, warning box, the collapsible
// form with a field group per rule kind, the country panel and the list.
// Every text that comes from data (country keys, palette labels) is escaped.
import { FULL_MONTH_NAMES, MONTHS } from '../../engine/index.js';
import { escapeHtml } from '../../views/markup.js';
import { COUNTRY_HOLIDAYS_DB } from '../catalogue.js';
import { HEBREW_MONTHS } from '../hebrewCalendar.js';
import { HOLIDAY_KINDS, SOLAR_TERMS, SUBSTITUTE_KINDS } from './holidayRecord.js';
import { INDIAN_LUNAR_MONTHS } from '../indianLunarCalendar.js';
import { HIJRI_MONTHS } from '../islamicCalendar.js';
import { HIJRI_NOTE } from '../rules.js';
import { SOLAR_HIJRI_MONTHS } from '../solarHijriCalendar.js';
import { HOLIDAY_PALETTE } from '../palette.js';

const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

/** "🇨🇦 Canada" of "🇨🇦|Canada". */
export function countryLabel(key) {
  const [flag, name] = String(key).split('|');
  return name === undefined ? flag : `${flag} ${name}`;
}

/** Country name of a key ("Canada" of "🇨🇦|Canada"). */
export const countryName = (key) => String(key).split('|')[1] ?? String(key);

/** Catalogue keys in alphabetical order of their names, for the form's selector. */
export const COUNTRY_KEYS_BY_NAME = Object.freeze(
  Object.keys(COUNTRY_HOLIDAYS_DB).sort((a, b) => countryName(a).localeCompare(countryName(b))),
);

const option = (value, label, attrs = '') =>
  `<option value="${escapeHtml(value)}"${attrs}>${escapeHtml(label)}</option>`;
const options = (pairs) => pairs.map(([value, label]) => option(value, label)).join('');

export const paletteOptionsHtml = () => options(HOLIDAY_PALETTE.map((p) => [p.key, p.label]));
const monthOptions = () => options(FULL_MONTH_NAMES.map((name, i) => [i + 1, name]));
const weekdayOptions = () => options(WEEKDAYS.map((name, i) => [i, name]));

const field = (label, control, extra = '') =>
  `<div class="hm-field"><label>${label}${control}</label>${extra}</div>`;
const checkbox = (id, label) =>
  `<label class="hm-check"><input type="checkbox" id="${id}"> ${label}</label>`;
const note = (text) => `<p class="hm-note">${text}</p>`;

function searchWidgetHtml(prefix, clearTitle) {
  return `<div class="csw" id="${prefix === 'csw' ? 'country-search-widget' : 'cpanel-csw'}">
      <input type="text" id="${prefix}-input" class="csw-input" autocomplete="off"
        placeholder="🔍 Search country..." role="combobox" aria-expanded="false"
        aria-controls="${prefix}-list" aria-autocomplete="list">
      <span id="${prefix}-badge" class="csw-badge" hidden></span>
      <button type="button" id="${prefix}-clear" class="csw-clear" title="${clearTitle}" hidden>×</button>
      <div id="${prefix}-list" class="csw-list" role="listbox" tabindex="-1" hidden></div>
    </div>`;
}

function formHtml() {
  return `<form id="holiday-form" autocomplete="off">
    <input type="hidden" id="edit-holiday-id">
    ${field('Holiday Name *', '<input type="text" id="holiday-name" required placeholder="Enter holiday name">')}
    <div class="hm-field"><label for="csw-input">Country (Optional)</label>
      <select id="holiday-country" hidden tabindex="-1">${option('', '— No country —')}${COUNTRY_KEYS_BY_NAME.map(
        (key) => option(key, countryLabel(key)),
      ).join('')}</select>
      ${searchWidgetHtml('csw', 'Clear selection')}
    </div>
    ${field('Calendar Type *', `<select id="holiday-calendar-type">${options(HOLIDAY_KINDS)}</select>`)}
    <div class="hm-group" data-kind="am">
      ${field('AM Month *', `<select id="holiday-month">${option('', 'Select month...')}${options(MONTHS.map((m, i) => [m, `${m} (${i + 1})`]))}</select>`)}
      ${field('AM Day *', '<input type="number" id="holiday-day" min="1" max="30" placeholder="1-30">', '<p class="hm-note" id="holiday-day-hint" hidden>Adar, Sivan, Elul &amp; Kislev also allow day 31 (Tekufah)</p>')}
    </div>
    <div class="hm-group" data-kind="gregorian">
      ${field('Gregorian Month *', `<select id="holiday-greg-month">${option('', 'Select month...')}${monthOptions()}</select>`)}
      ${field('Gregorian Day *', '<input type="number" id="holiday-greg-day" min="1" max="31" placeholder="1-31">')}
      <fieldset class="hm-box"><legend>Observance Rules</legend>
        ${checkbox('holiday-move-sunday', 'If Sunday, observe on Monday')}
        ${checkbox('holiday-move-saturday', 'If Saturday, observe on Friday')}
        ${checkbox('holiday-move-weekend', 'If weekend (Sat/Sun), observe on nearest weekday')}
        ${checkbox('holiday-move-next-free', 'If on a weekend, observe on the next weekday that is not already a holiday of the same country')}
        ${field(
          'If on a weekday, observe on a Monday',
          `<select id="holiday-move-monday">${options([
            ['', 'No'],
            ['wed', 'Tue–Wed: the Monday before; Thu–Fri: the Monday after'],
            ['thu', 'Tue–Thu: the Monday before; Fri: the Monday after'],
          ])}</select>`,
        )}
      </fieldset>
    </div>
    <div class="hm-group" data-kind="gregorian-nth">
      ${field(
        'Which Occurrence *',
        `<select id="holiday-nth">${option('', 'Select...')}${options([
          ['1', '1st (First)'],
          ['2', '2nd (Second)'],
          ['3', '3rd (Third)'],
          ['4', '4th (Fourth)'],
          ['5', '5th (Fifth)'],
          ['-1', 'Last'],
        ])}</select>`,
      )}
      ${field('Day of Week *', `<select id="holiday-weekday">${option('', 'Select...')}${weekdayOptions()}</select>`)}
      ${field('In Month *', `<select id="holiday-nth-month">${option('', 'Select month...')}${monthOptions()}</select>`)}
      <fieldset class="hm-box"><legend>Easter-Based Calculation</legend>
        ${checkbox('holiday-good-friday-rule', 'Good Friday (Friday before Easter Sunday)')}
        ${note('Uses Computus algorithm to calculate Easter, then finds the Friday before.')}
      </fieldset>
    </div>
    <div class="hm-group" data-kind="gregorian-closest">
      ${field('Weekday *', `<select id="holiday-closest-weekday">${option('', 'Select day...')}${weekdayOptions()}</select>`)}
      ${field('Closest To Month *', `<select id="holiday-closest-month">${option('', 'Select month...')}${monthOptions()}</select>`)}
      ${field('Day *', '<input type="number" id="holiday-closest-day" min="1" max="31" placeholder="1-31">')}
      <fieldset class="hm-box"><legend>Preference</legend>
        <label class="hm-check"><input type="radio" name="holiday-closest-preference" id="holiday-closest-before" value="before" checked> Prefer the weekday before the date</label>
        <label class="hm-check"><input type="radio" name="holiday-closest-preference" id="holiday-closest-after" value="after"> Prefer the weekday on or after the date</label>
        ${note('Example: Victoria Day is the Monday before May 25 (select "before" preference)')}
      </fieldset>
    </div>
    <div class="hm-group" data-kind="easter-offset orthodox-easter-offset">
      ${field('Days Offset from Easter *', '<input type="number" id="holiday-easter-offset" step="1" placeholder="e.g. 39 = Ascension, -47 = Shrove Tuesday, 0 = Easter itself">')}
      ${note('Common offsets: −48 Carnival Mon, −47 Shrove Tue, −2 Good Fri, 0 Easter Sun, +1 Easter Mon, +39 Ascension, +49 Whit Sun, +50 Whit Mon, +60 Corpus Christi')}
    </div>
    <div class="hm-group" data-kind="hebrew">
      ${field('Hebrew Month *', `<select id="holiday-hebrew-month">${option('', 'Select month...')}${options(HEBREW_MONTHS.map((m) => [m, m]))}</select>`)}
      ${field('Hebrew Day *', '<input type="number" id="holiday-hebrew-day" min="1" max="30" placeholder="1-30">')}
      ${note('"Adar" is Adar II in a leap year; Adar I and Adar II fall on Adar in a common year.')}
    </div>
    <div class="hm-group" data-kind="hijri">
      ${field('Islamic Month *', `<select id="holiday-hijri-month">${option('', 'Select month...')}${options(HIJRI_MONTHS.map((m, i) => [String(i + 1), m]))}</select>`)}
      ${field('Islamic Day *', '<input type="number" id="holiday-hijri-day" min="1" max="30" placeholder="1-30">')}
      ${note(`Months begin by the Umm al-Qura rule (the conjunction before sunset at Mecca and the Moon setting after the Sun). ${HIJRI_NOTE}`)}
    </div>
    <div class="hm-group" data-kind="solar-hijri">
      ${field('Solar Hijri Month *', `<select id="holiday-solar-hijri-month">${option('', 'Select month...')}${options(SOLAR_HIJRI_MONTHS.map((m, i) => [String(i + 1), m]))}</select>`)}
      ${field('Solar Hijri Day *', '<input type="number" id="holiday-solar-hijri-day" min="1" max="31" placeholder="1-31">')}
      ${note('The year begins on the day the March equinox falls before noon at Tehran (else the day after); the first six months have 31 days, the next five 30.')}
    </div>
    <div class="hm-group" data-kind="chinese">
      ${field('Lunar Month *', `<select id="holiday-chinese-month">${option('', 'Select month...')}${options(Array.from({ length: 12 }, (_, i) => [String(i + 1), `Month ${i + 1}`]))}</select>`)}
      ${checkbox('holiday-chinese-leap', 'The leap month of that number (only in years that have one)')}
      ${field('Lunar Day *', '<input type="number" id="holiday-chinese-day" min="1" max="30" placeholder="1-30">')}
      ${checkbox('holiday-chinese-full-moon', 'The day of the full moon instead of a day number')}
    </div>
    <div class="hm-group" data-kind="indian-lunar">
      ${field('Lunar Month *', `<select id="holiday-indian-month">${option('', 'Select month...')}${options([...INDIAN_LUNAR_MONTHS.map((m, i) => [String(i + 1), m]), ['0', 'The year’s leap month']])}</select>`)}
      ${checkbox('holiday-indian-leap', 'The leap (adhika) month of that name')}
      ${field(
        'Day *',
        `<select id="holiday-moon-phase">${options([
          ['full', 'Full moon'],
          ['new', 'New moon ending the month'],
          ['poya', 'Poya day (the full-moon tithi; Sri Lanka)'],
        ])}</select>`,
      )}
    </div>
    <div class="hm-group" data-kind="solar-term">
      ${field('Sun Position *', `<select id="holiday-solar-longitude">${option('', 'Select...')}${options(SOLAR_TERMS)}</select>`)}
    </div>
    <div class="hm-group" data-kind="chinese indian-lunar solar-term">
      ${field('Time Zone (hours from UTC) *', '<input type="number" id="holiday-utc-offset" step="0.25" min="-14" max="14" placeholder="e.g. 8 China, 9 Korea and Japan, 7 Vietnam, 5.5 India">')}
    </div>
    <div class="hm-group" data-kind="hijri chinese indian-lunar solar-term">
      ${field('Days Offset (+ after, − before)', '<input type="number" id="holiday-day-offset" step="1" min="-30" max="30" placeholder="0; −1 for the eve">')}
    </div>
    <div class="hm-group" data-kind="${SUBSTITUTE_KINDS.join(' ')}">
      <fieldset class="hm-box"><legend>Substitute Holiday</legend>
        ${field(
          'When the day falls on',
          `<select id="holiday-substitute">${options([
            ['', 'No substitute day'],
            ['sunday', 'a Sunday'],
            ['weekend', 'a Saturday or Sunday'],
            ['nearest', 'a Saturday (the Friday before) or a Sunday (the Monday after)'],
          ])}</select>`,
        )}
        ${checkbox('holiday-substitute-for-holiday', 'or on a day another holiday of the country already holds')}
        ${note('The next weekday that no holiday of the same country holds is also a day off (Japan, South Korea, Singapore).')}
      </fieldset>
    </div>
    ${field('Description (Optional)', '<textarea id="holiday-description" rows="2" placeholder="Additional details about this holiday"></textarea>')}
    ${field('Start Year (Optional)', '<input type="number" id="holiday-start-year" min="1" max="9999" placeholder="Enter year holiday began (AD only)">', note('Leave empty to show in all AD years. Holiday will only appear from this year onwards.'))}
    ${field('Color Theme', `<select id="holiday-color">${paletteOptionsHtml()}</select>`)}
    <div class="hm-buttons">
      <button type="button" id="cancel-holiday-btn" class="hm-btn hm-btn-secondary">Close</button>
      <button type="submit" id="save-holiday-btn" class="hm-btn hm-btn-primary">Add Holiday</button>
    </div>
  </form>`;
}

function countryPanelHtml() {
  return `<section id="country-holidays-panel" class="hm-section">
    <p class="hm-intro">📅 <b>Add a country's public holidays to your calendar.</b>
      Each country has a built-in set of national holidays. Select a country below, choose which calendar view to show them on, then pick exactly which holidays you want — and apply.</p>
    <h4 class="hm-step">1 — Select a country</h4>
    ${searchWidgetHtml('cpanel-csw', 'Clear')}
    <div id="cpanel-country-desc" class="hm-country-desc" hidden>✅ <b>Holidays from this country are built into the calendar.</b>
      Use <b>2 — Show on calendar</b> below to display them, then tick or untick individual holidays in the list.
      Any holidays you add manually in the form above will also appear here once saved.</div>
    <div id="country-cal-step" hidden>
      <h4 class="hm-step">2 — Show on calendar <span class="hm-muted">(leave both unchecked = hidden)</span></h4>
      ${checkbox('cal-check-greg', 'Gregorian + Talvo Calendar view')}
      ${checkbox('cal-check-Talvo', 'Talvo Calendar view only')}
      <div id="country-holiday-list-title" class="hm-checklist-title"></div>
      <div class="hm-checklist-buttons">
        <button type="button" id="chl-check-all" class="hm-btn hm-btn-small">✓ All</button>
        <button type="button" id="chl-uncheck-all" class="hm-btn hm-btn-small">✕ None</button>
      </div>
      <div id="country-holiday-checklist"></div>
      <div class="hm-apply-row">
        <button type="button" id="chl-apply-btn" class="hm-btn hm-btn-primary">Apply Changes</button>
        <span id="chl-status" role="status"></span>
      </div>
      <div id="country-color-changer" hidden>
        <h4 class="hm-step">🎨 Change colour for all holidays of this country</h4>
        <div class="hm-color-row">
          <select id="country-bulk-color-select" aria-label="Colour for this country">${paletteOptionsHtml()}</select>
          <span id="country-bulk-color-preview" class="hm-color-preview"></span>
          <button type="button" id="country-bulk-color-apply" class="hm-btn hm-btn-small">Apply Colour</button>
          <span id="country-bulk-color-status" role="status"></span>
        </div>
      </div>
    </div>
  </section>`;
}

/** The dialog's inner markup (the container is #holiday-modal). */
export function holidayManagerHtml() {
  return `<div class="modal-content holiday-modal-content" role="dialog" aria-modal="true"
      aria-labelledby="holiday-modal-title" tabindex="-1">
    <div class="hm-header">
      <h2 id="holiday-modal-title">Manage Custom Holidays</h2>
      <button type="button" id="holiday-modal-close-btn" class="hm-close" aria-label="Close">×</button>
    </div>
    <p class="hm-subtitle">Add and manage holidays for both Talvo and Gregorian Calendar dates</p>
    <div class="hm-warning">⚠️ <b>Please verify</b> that the rule for each holiday is correct and that it falls on the expected day. Rules such as "nearest Monday", "first Monday of the month", Easter-relative offsets, and moveable observances can vary by country or region — always cross-check against an authoritative source for your locale.</div>
    <section class="hm-section">
      <button type="button" id="holiday-form-toggle" class="hm-form-toggle" aria-expanded="false"
        aria-controls="holiday-form-body">✏️ Add / Edit a Holiday <span class="hm-chevron">▼</span></button>
      <div id="holiday-form-body" hidden>${formHtml()}</div>
    </section>
    ${countryPanelHtml()}
    <select id="global-holiday-visibility" hidden aria-hidden="true" tabindex="-1">${options([
      ['both', 'both'],
      ['gregorian-only', 'gregorian-only'],
      ['Talvo-only', 'Talvo-only'],
      ['hidden', 'hidden'],
    ])}</select>
    <section class="hm-section">
      <h3>Custom Holidays</h3>
      <p class="hm-note">Note: Delete only removes a holiday from this list — it can be added back at any time.</p>
      <div id="holidays-list"></div>
    </section>
  </div>`;
}
