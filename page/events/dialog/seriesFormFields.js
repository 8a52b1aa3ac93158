// The series controls of the event form: weekday toggles for a series that
// steps by weeks, "monthly on day N / on the Nth weekday" for a Gregorian
// monthly one, and "Ends: never / on a date / after N times". Shown while
// Repeat is ticked; filled from a stored series, read as plain values.
import { calculateGregorianFromAM } from '../../engine/index.js';
import { gregorianKeyOfJdn } from '../days/seriesZone.js';
import { $, START, readAm, readGregorian } from './eventFormFields.js';
import { gregorianKeyFromFields } from './eventFormRules.js';
import { seriesLastJdn } from '../days/seriesRules.js';
import { monthlyPositionOf, positionText } from './seriesText.js';

const weekdayBoxes = () => [...document.querySelectorAll('#repeat-weekdays-group input')];

/** The Gregorian key of the form's start day, or null. */
function startGregorianKey() {
  if ($('event-calendar-type').value === 'am') {
    const { year, month, day } = readAm(START);
    if (year === '' || !month || day === '') return null;
    return calculateGregorianFromAM(Number(year), month, Number(day))?.dateStr ?? null;
  }
  const { year, month, day } = readGregorian(START);
  return gregorianKeyFromFields(year, month, day);
}

function stepsByWeeks(frequency, unit) {
  return (
    frequency === 'weekly' ||
    frequency === 'biweekly' ||
    (frequency === 'custom' && unit === 'weeks')
  );
}

function stepsByMonths(frequency, unit) {
  return frequency === 'monthly' || (frequency === 'custom' && unit === 'months');
}

/** The "monthly on" choices for the start day: day N, the Nth weekday, and the last one when it is. */
function fillMonthlyOptions(startKey) {
  const select = $('repeat-monthly-mode');
  const chosen = select.value || 'day';
  const position = monthlyPositionOf(startKey);
  const day = startKey ? Number(startKey.slice(-2)) : null;
  const options = [['day', day ? `Monthly on day ${day}` : 'Monthly on the same day']];
  if (position) {
    if (position.nth <= 4 || !position.isLast) {
      options.push(['nth', `Monthly on ${positionText(position.nth, position.weekday)}`]);
    }
    if (position.isLast) options.push(['last', `Monthly on ${positionText(-1, position.weekday)}`]);
  }
  select.textContent = '';
  for (const [value, label] of options) select.add(new Option(label, value));
  select.value = options.some(([value]) => value === chosen) ? chosen : 'day';
}

/** Shows the controls that apply to the form's repeat settings. */
export function syncSeriesControls() {
  const repeat = $('repeat-checkbox').checked;
  $('repeat-series-group').hidden = !repeat;
  if (!repeat) return;
  const frequency = $('repeat-frequency').value;
  const unit = $('custom-interval-unit').value;
  const startKey = startGregorianKey();
  $('repeat-weekdays-group').hidden = !stepsByWeeks(frequency, unit);
  if (!weekdayBoxes().some((box) => box.checked) && startKey) {
    const weekday = monthlyPositionOf(startKey)?.weekday;
    for (const box of weekdayBoxes()) box.checked = Number(box.value) === weekday;
  }
  const monthly = $('event-calendar-type').value !== 'am' && stepsByMonths(frequency, unit);
  $('repeat-monthly-group').hidden = !monthly;
  if (monthly) fillMonthlyOptions(startKey);
  const ends = $('repeat-ends').value;
  $('repeat-until').hidden = ends !== 'date';
  $('repeat-count-label').hidden = ends !== 'count';
}

/** The controls for a new event: plain weekly on the start's weekday, never ending. */
export function resetSeriesControls() {
  for (const box of weekdayBoxes()) box.checked = false;
  $('repeat-monthly-mode').value = 'day';
  $('repeat-ends').value = 'never';
  $('repeat-until').value = '';
  $('repeat-count').value = '10';
  $('repeat-zone-note').hidden = true;
  syncSeriesControls();
}

/** Fills the controls from a stored series (its end shown as its last Gregorian day). */
export function fillSeriesControls(series) {
  resetSeriesControls();
  const weekdays = Array.isArray(series.repeatWeekdays) ? series.repeatWeekdays : [];
  for (const box of weekdayBoxes()) box.checked = weekdays.includes(Number(box.value));
  const position = series.repeatMonthlyPosition;
  fillMonthlyOptions(startGregorianKey());
  $('repeat-monthly-mode').value = position === -1 ? 'last' : position ? 'nth' : 'day';
  if (Number.isInteger(series.repeatCount)) {
    $('repeat-ends').value = 'count';
    $('repeat-count').value = String(series.repeatCount);
  } else if (series.repeatUntil) {
    const last = seriesLastJdn({ ...series, repeatCount: undefined });
    if (last !== null) {
      $('repeat-ends').value = 'date';
      $('repeat-until').value = gregorianKeyOfJdn(last);
    }
  }
  const zone = series.timeZone && series.time ? series.timeZone : '';
  $('repeat-zone-note').textContent = zone ? `The time of this series is in ${zone}.` : '';
  $('repeat-zone-note').hidden = !zone;
  syncSeriesControls();
}

/** The controls as plain values for the save. */
export function readSeriesControls() {
  return {
    weekdays: weekdayBoxes()
      .filter((box) => box.checked)
      .map((box) => Number(box.value)),
    monthlyMode: $('repeat-monthly-mode').value,
    ends: $('repeat-ends').value,
    until: $('repeat-until').value,
    count: $('repeat-count').value,
  };
}
