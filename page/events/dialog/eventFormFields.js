// The date fields of the event form: filling and reading the Gregorian and
// AM rows of the start and end columns, the AM day range by month, the
// calendar-type switch, the calculated fields, and the hints under the
// reminder and repeat controls.
import {
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  parseAMKey,
  parseGregorianKey,
} from '../../engine/index.js';
import {
  amDayMax,
  amDisplayOfGregorianKey,
  clampAmDay,
  gregorianDisplayOfAm,
  gregorianKeyFromFields,
  isAmKey,
  reminderPreview,
  repeatSkipNote,
  TEKUFAH_MONTHS,
} from './eventFormRules.js';

export const $ = (id) => document.getElementById(id);

/** Field ids of a column: prefix "event-" (start) or "event-end-" (end). */
const ids = (prefix) => ({
  gMonth: `${prefix}greg-month`,
  gDay: `${prefix}greg-day`,
  gYear: `${prefix}greg-year`,
  aMonth: `${prefix}am-month`,
  aDay: `${prefix}am-day`,
  aYear: `${prefix}am-year`,
  calc: `${prefix}calculated-date`,
});
export const START = ids('event-');
export const END = ids('event-end-');

/** The Gregorian key of any day key (AM keys converted), or null. */
export function gregorianKeyOf(key) {
  if (!isAmKey(key)) return parseGregorianKey(key) ? key : null;
  const am = parseAMKey(key);
  return (am && calculateGregorianFromAM(am.year, am.month, am.day)?.dateStr) ?? null;
}

export function readGregorian(col) {
  return { year: $(col.gYear).value, month: $(col.gMonth).value, day: $(col.gDay).value };
}

export function readAm(col) {
  return { year: $(col.aYear).value, month: $(col.aMonth).value, day: $(col.aDay).value };
}

/** Fills a column's Gregorian row from a Gregorian key (year 0 as "0", BC years negative). */
export function fillGregorian(col, key) {
  const g = parseGregorianKey(key ?? '');
  $(col.gYear).value = g ? String(g.y) : '';
  $(col.gMonth).value = g ? String(g.m) : '';
  $(col.gDay).value = g ? String(g.d) : '';
}

/** Sets the AM day field's range (and the Tekufah hint of the start column) for a month. */
export function applyAmDayRange(col, month) {
  const max = amDayMax(month);
  const day = $(col.aDay);
  day.max = String(max);
  day.placeholder = col === END ? `0-${max}` : `1-${max}`;
  if (col === START) $('event-am-day-hint').hidden = !TEKUFAH_MONTHS.includes(month);
}

/** Fills a column's AM row: month, then the day range, then day and year. */
export function fillAm(col, year, month, day) {
  $(col.aMonth).value = month ?? '';
  applyAmDayRange(col, month);
  $(col.aDay).value = day ?? '';
  $(col.aYear).value = year ?? '';
}

/** AM month changed: a new event's day is cleared, an edited start day is clamped. */
export function onAmMonthChange(col, editing) {
  const month = $(col.aMonth).value;
  applyAmDayRange(col, month);
  const day = $(col.aDay);
  day.style.outline = '';
  if (!editing) day.value = '';
  else if (col === START) day.value = String(clampAmDay(day.value, month));
}

/** Recomputes a column's calculated field from its visible row. */
export function recomputeCalculated(col, type) {
  if (type === 'am') {
    const { year, month, day } = readAm(col);
    $(col.calc).value = gregorianDisplayOfAm(year, month, day);
  } else {
    const { year, month, day } = readGregorian(col);
    $(col.calc).value = amDisplayOfGregorianKey(gregorianKeyFromFields(year, month, day));
  }
}

/** Shows the rows of one calendar in both columns. */
export function showCalendarRows(type) {
  for (const row of document.querySelectorAll('#event-form .am-date-row')) {
    row.hidden = type !== 'am';
  }
  for (const row of document.querySelectorAll('#event-form .greg-date-row')) {
    row.hidden = type === 'am';
  }
  if (type === 'am') applyAmDayRange(START, $(START.aMonth).value);
  else $('event-am-day-hint').hidden = true;
}

function amFromGregorianKey(col, key) {
  const am = key ? calculateAMFromGregorian(key) : null;
  if (am && am.amMonth != null) fillAm(col, am.amYear, am.amMonth, am.amDay);
}

/**
 * The calendar-type switch. To AM: the AM start from the Gregorian fields'
 * key (else the clicked day), a complete Gregorian end converted. To
 * Gregorian: the start always from the clicked day, a complete AM end
 * converted. Then both calculated fields follow the visible rows.
 */
export function switchCalendarType(type, clickedGregorianKey) {
  if (type === 'am') {
    const s = readGregorian(START);
    const key = gregorianKeyFromFields(s.year, s.month, s.day) ?? clickedGregorianKey;
    amFromGregorianKey(START, key);
    const e = readGregorian(END);
    const endKey = gregorianKeyFromFields(e.year, e.month, e.day);
    if (endKey) amFromGregorianKey(END, endKey);
  } else {
    fillGregorian(START, clickedGregorianKey);
    const e = readAm(END);
    if (e.year !== '' && e.month && e.day !== '') {
      const g = calculateGregorianFromAM(Number(e.year), e.month, Number(e.day));
      if (g) fillGregorian(END, g.dateStr);
    }
  }
  $('repeat-type').value = type;
  showCalendarRows(type);
  recomputeCalculated(START, type);
  recomputeCalculated(END, type);
}

export function updateReminderPreview() {
  const line = $('event-reminder-preview');
  const preview = reminderPreview($('event-reminder').value);
  line.textContent = preview?.text ?? '';
  line.classList.toggle('form-warning', preview !== null && !preview.ok);
}

export function updateRepeatSkipNote() {
  const type = $('event-calendar-type').value;
  const start = type === 'am' ? readAm(START) : readGregorian(START);
  const note = $('repeat-checkbox').checked
    ? repeatSkipNote({
        calendarType: type,
        frequency: $('repeat-frequency').value,
        unit: $('custom-interval-unit').value,
        month: start.month,
        day: start.day,
      })
    : null;
  const line = $('repeat-skip-note');
  line.textContent = note ?? '';
  line.hidden = !note;
}

/** Repeat controls: frequency enabled with Repeat; the custom group only for Custom Interval. */
export function syncRepeatControls() {
  const repeat = $('repeat-checkbox').checked;
  $('repeat-frequency').disabled = !repeat;
  const custom = repeat && $('repeat-frequency').value === 'custom';
  $('custom-interval-group').hidden = !custom;
  $('custom-interval-value').disabled = !custom;
  $('custom-interval-unit').disabled = !custom;
  updateRepeatSkipNote();
}

/** The day-count fields are enabled only while their counter is ticked. */
export function syncCounterFields() {
  $('countdown-days').disabled = !$('countdown-checkbox').checked;
  $('countdown-before-days').disabled = !$('countdown-before-checkbox').checked;
}

export function disableCountdownInputs() {
  if (!$('countdown-days')) return;
  $('countdown-days').disabled = true;
  $('countdown-before-days').disabled = true;
}
