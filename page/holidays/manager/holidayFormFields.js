// The fields of the holiday form: which groups and required fields a rule kind
// shows, the Good Friday, full-moon and weekend-rule interlocks, filling the
// fields from a stored record and reading them back as form values.
import { amDayMax, requiredFields } from './holidayRecord.js';

/** Form value name -> element id (the radio pair is read separately). */
const FIELD_IDS = {
  name: 'holiday-name',
  calendarType: 'holiday-calendar-type',
  country: 'holiday-country',
  month: 'holiday-month',
  day: 'holiday-day',
  gregMonth: 'holiday-greg-month',
  gregDay: 'holiday-greg-day',
  moveSunday: 'holiday-move-sunday',
  moveSaturday: 'holiday-move-saturday',
  moveWeekend: 'holiday-move-weekend',
  moveNextFreeWeekday: 'holiday-move-next-free',
  moveToMonday: 'holiday-move-monday',
  nth: 'holiday-nth',
  weekday: 'holiday-weekday',
  nthMonth: 'holiday-nth-month',
  goodFridayRule: 'holiday-good-friday-rule',
  closestWeekday: 'holiday-closest-weekday',
  closestToMonth: 'holiday-closest-month',
  closestToDay: 'holiday-closest-day',
  easterOffset: 'holiday-easter-offset',
  hebrewMonth: 'holiday-hebrew-month',
  hebrewDay: 'holiday-hebrew-day',
  hijriMonth: 'holiday-hijri-month',
  hijriDay: 'holiday-hijri-day',
  solarHijriMonth: 'holiday-solar-hijri-month',
  solarHijriDay: 'holiday-solar-hijri-day',
  chineseMonth: 'holiday-chinese-month',
  chineseLeap: 'holiday-chinese-leap',
  chineseDay: 'holiday-chinese-day',
  chineseFullMoon: 'holiday-chinese-full-moon',
  indianMonth: 'holiday-indian-month',
  indianLeap: 'holiday-indian-leap',
  moonPhase: 'holiday-moon-phase',
  solarLongitude: 'holiday-solar-longitude',
  utcOffset: 'holiday-utc-offset',
  dayOffset: 'holiday-day-offset',
  substitute: 'holiday-substitute',
  substituteForHoliday: 'holiday-substitute-for-holiday',
  description: 'holiday-description',
  startYear: 'holiday-start-year',
  color: 'holiday-color',
};
const NTH_FIELDS = ['nth', 'weekday', 'nthMonth'];
/** Observance boxes by the family they belong to; ticking one locks the other families. */
const OBSERVANCE_FAMILIES = {
  moveSunday: 'single',
  moveSaturday: 'single',
  moveWeekend: 'weekend',
  moveNextFreeWeekday: 'next',
};
const OBSERVANCE_BOXES = Object.keys(OBSERVANCE_FAMILIES);

/** The form's field finder: a value name of FIELD_IDS, or an element id. */
export function fieldFinder(root) {
  return (name) => root.querySelector(`#${FIELD_IDS[name] ?? name}`);
}

/**
 * Sets an AM day input's bounds for the month chosen in monthSelect: 1 to 31
 * for the Tekufah months, else 1 to 30. clear empties the day; otherwise a day
 * below 1 becomes 1. An element "<day input id>-hint" is shown for Tekufah months only.
 */
export function updateAmDayMax(monthSelect, dayInput, clear = false) {
  if (!monthSelect || !dayInput) return;
  const max = amDayMax(monthSelect.value);
  dayInput.min = '1';
  dayInput.max = String(max);
  dayInput.placeholder = `1-${max}`;
  if (clear) dayInput.value = '';
  else if (dayInput.value !== '' && Number(dayInput.value) < 1) dayInput.value = '1';
  const hint = dayInput.id ? dayInput.ownerDocument.getElementById(`${dayInput.id}-hint`) : null;
  if (hint) hint.hidden = max !== 31;
}

/** Shows the field groups of the chosen rule kind and marks its required fields. */
export function applyKind(root) {
  const el = fieldFinder(root);
  const kind = el('calendarType').value;
  for (const group of root.querySelectorAll('.hm-group')) {
    group.hidden = !group.dataset.kind.split(' ').includes(kind);
  }
  const chineseFullMoon = el('chineseFullMoon').checked;
  el('chineseDay').disabled = chineseFullMoon;
  const required = new Set(
    requiredFields(kind, { goodFridayRule: el('goodFridayRule').checked, chineseFullMoon }),
  );
  for (const name of new Set(Object.keys(FIELD_IDS))) {
    const input = el(name);
    if (input && name !== 'name' && input.type !== 'checkbox') {
      input.required = required.has(name);
    }
  }
}

/** Good Friday and the nth-weekday fields exclude each other. */
function updateGoodFridayLock(root) {
  const el = fieldFinder(root);
  const goodFriday = el('goodFridayRule').checked;
  for (const name of NTH_FIELDS) {
    if (goodFriday) el(name).value = '';
    el(name).disabled = goodFriday;
  }
  el('goodFridayRule').disabled = !goodFriday && NTH_FIELDS.some((name) => el(name).value !== '');
  applyKind(root);
}

/** Ticking an observance box (changed) clears and locks the boxes of the other families. */
function updateObservanceLock(root, changed) {
  const el = fieldFinder(root);
  const family = (name) => OBSERVANCE_FAMILIES[name];
  if (changed && el(changed).checked) {
    for (const name of OBSERVANCE_BOXES)
      if (family(name) !== family(changed)) el(name).checked = false;
  }
  const ticked = OBSERVANCE_BOXES.filter((name) => el(name).checked).map(family);
  for (const name of OBSERVANCE_BOXES)
    el(name).disabled = ticked.length > 0 && !ticked.includes(family(name));
}

/** Listens to the fields whose change reshapes the form (kind, AM month, interlocks). */
export function wireFieldInterlocks(root) {
  const el = fieldFinder(root);
  el('calendarType').addEventListener('change', () => applyKind(root));
  el('month').addEventListener('change', () => updateAmDayMax(el('month'), el('day')));
  el('goodFridayRule').addEventListener('change', () => updateGoodFridayLock(root));
  el('chineseFullMoon').addEventListener('change', () => applyKind(root));
  for (const name of NTH_FIELDS) {
    el(name).addEventListener('change', () => updateGoodFridayLock(root));
  }
  for (const name of OBSERVANCE_BOXES) {
    el(name).addEventListener('change', () => updateObservanceLock(root, name));
  }
}

/** Unlocks every interlocked field (after the form's own reset). */
export function unlockInterlockedFields(root) {
  const el = fieldFinder(root);
  for (const name of [...NTH_FIELDS, 'goodFridayRule', ...OBSERVANCE_BOXES]) {
    el(name).disabled = false;
  }
}

/** Fills the fields that belong to the record's rule kind. */
function fillKindFields(root, record) {
  const el = fieldFinder(root);
  const set = (name, value) => {
    el(name).value = value ?? '';
  };
  const check = (field, name = field) => {
    el(name).checked = Boolean(record[field]);
  };
  switch (record.calendarType) {
    case 'am':
      set('month', record.month);
      updateAmDayMax(el('month'), el('day'));
      set('day', record.day);
      break;
    case 'gregorian':
      set('gregMonth', record.gregMonth);
      set('gregDay', record.gregDay);
      for (const name of OBSERVANCE_BOXES) check(name);
      set('moveToMonday', record.moveToMonday || '');
      updateObservanceLock(root);
      break;
    case 'gregorian-nth':
      check('goodFridayRule');
      if (!record.goodFridayRule) for (const name of NTH_FIELDS) set(name, record[name]);
      updateGoodFridayLock(root);
      break;
    case 'gregorian-closest':
      set('closestWeekday', record.closestWeekday);
      set('closestToMonth', record.closestToMonth);
      set('closestToDay', record.closestToDay);
      root.querySelector(
        record.closestPreference === 'before'
          ? '#holiday-closest-before'
          : '#holiday-closest-after',
      ).checked = true;
      break;
    case 'easter-offset':
    case 'orthodox-easter-offset':
      set('easterOffset', record.easterOffset ?? 0);
      break;
    case 'hebrew':
      set('hebrewMonth', record.hebrewMonth);
      set('hebrewDay', record.hebrewDay);
      break;
    case 'hijri':
      set('hijriMonth', record.hijriMonth);
      set('hijriDay', record.hijriDay);
      break;
    case 'solar-hijri':
      set('solarHijriMonth', record.solarHijriMonth);
      set('solarHijriDay', record.solarHijriDay);
      break;
    case 'chinese':
      set('chineseMonth', record.lunarMonth);
      check('lunarLeap', 'chineseLeap');
      el('chineseFullMoon').checked = record.lunarDay === 'full';
      set('chineseDay', record.lunarDay === 'full' ? '' : record.lunarDay);
      break;
    case 'indian-lunar':
      set('indianMonth', record.lunarMonth);
      check('lunarLeap', 'indianLeap');
      set('moonPhase', record.moonPhase || 'full');
      break;
    case 'solar-term':
      set('solarLongitude', record.solarLongitude);
      break;
  }
}

/** Fills the form's fields from a stored record (the country is set by the caller). */
export function fillHolidayFields(root, record) {
  const el = fieldFinder(root);
  const set = (name, value) => {
    el(name).value = value ?? '';
  };
  set('name', record.name);
  el('calendarType').value = record.calendarType;
  applyKind(root);
  fillKindFields(root, record);
  set('utcOffset', record.utcOffset);
  set('dayOffset', record.dayOffset || '');
  set('substitute', record.substitute || '');
  el('substituteForHoliday').checked = Boolean(record.substituteForHoliday);
  applyKind(root);
  set('description', record.description);
  set('startYear', record.startYear || '');
  el('color').value = record.color || 'default';
  if (!el('color').value) el('color').value = 'default';
}

/** The form's values by name, as holidayRecordFromForm reads them. */
export function readHolidayFields(root) {
  const values = {};
  for (const [name, id] of Object.entries(FIELD_IDS)) {
    const input = root.querySelector(`#${id}`);
    values[name] = input.type === 'checkbox' ? input.checked : input.value;
  }
  values.closestPreference = root.querySelector('#holiday-closest-before').checked
    ? 'before'
    : 'after';
  return values;
}
