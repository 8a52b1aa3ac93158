// The holiday form of the manager: field groups per rule kind with their
// required fields, the Good Friday, full-moon and weekend-rule interlocks, the AM day
// bounds, the country field with its search widget and pinned last country,
// filling it for an edit, and saving (add or update).
import { idText } from '../../store/index.js';
import { installCountrySearch } from './countrySearch.js';
import { changeHolidays, readHolidays } from './holidayChanges.js';
import { COUNTRY_KEYS_BY_NAME, countryLabel } from './holidayManagerMarkup.js';
import { amDayMax, holidayRecordFromForm, requiredFields } from './holidayRecord.js';
import {
  getLastCountry,
  getRememberedSearchCountry,
  saveLastCountry,
  saveRememberedSearchCountry,
} from './holidaySettings.js';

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
const PIN_SEPARATOR = '─────────────';

export function createHolidayForm(root, { onSaved }) {
  const el = (name) => root.querySelector(`#${FIELD_IDS[name] ?? name}`);
  const form = root.querySelector('#holiday-form');
  const body = root.querySelector('#holiday-form-body');
  const toggle = root.querySelector('#holiday-form-toggle');
  const submit = root.querySelector('#save-holiday-btn');
  const editIdInput = root.querySelector('#edit-holiday-id');
  const countrySelect = el('country');
  let editing = null; // the id of the record being edited, exactly as stored

  // ---- Kind groups and required fields ----
  function applyKind() {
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

  // ---- Interlocks ----
  function updateGoodFridayLock() {
    const goodFriday = el('goodFridayRule').checked;
    for (const name of NTH_FIELDS) {
      if (goodFriday) el(name).value = '';
      el(name).disabled = goodFriday;
    }
    el('goodFridayRule').disabled = !goodFriday && NTH_FIELDS.some((name) => el(name).value !== '');
    applyKind();
  }

  function updateObservanceLock(changed) {
    const boxes = Object.keys(OBSERVANCE_FAMILIES);
    const family = (name) => OBSERVANCE_FAMILIES[name];
    if (changed && el(changed).checked) {
      for (const name of boxes) if (family(name) !== family(changed)) el(name).checked = false;
    }
    const ticked = boxes.filter((name) => el(name).checked).map(family);
    for (const name of boxes)
      el(name).disabled = ticked.length > 0 && !ticked.includes(family(name));
  }

  // ---- Country field ----
  const search = installCountrySearch(
    root,
    { input: 'csw-input', badge: 'csw-badge', clear: 'csw-clear', list: 'csw-list' },
    {
      countries: () => COUNTRY_KEYS_BY_NAME,
      starred: getRememberedSearchCountry,
      onTake: (key) => {
        countrySelect.value = key;
        countrySelect.dispatchEvent(new Event('change'));
        saveRememberedSearchCountry(key);
      },
      onClear: () => {
        countrySelect.value = '';
      },
    },
  );

  /** Sets the country field; the badge follows. */
  function setCountry(key) {
    countrySelect.value = key && COUNTRY_KEYS_BY_NAME.includes(key) ? key : '';
    search.show(countrySelect.value);
  }

  /** Puts a starred copy of the country right after "— No country —" and selects it. */
  function pinLastCountryToTop(key) {
    for (const pinned of countrySelect.querySelectorAll('[data-pinned]')) pinned.remove();
    if (!key || !COUNTRY_KEYS_BY_NAME.includes(key)) return;
    const entry = new Option(`⭐ ${countryLabel(key)}`, key);
    const separator = new Option(PIN_SEPARATOR, '');
    separator.disabled = true;
    entry.dataset.pinned = separator.dataset.pinned = 'true';
    countrySelect.options[0].after(entry, separator);
    setCountry(key);
  }

  countrySelect.addEventListener('change', () => {
    if (!countrySelect.value) return;
    saveLastCountry(countrySelect.value);
    pinLastCountryToTop(countrySelect.value);
  });

  // ---- Collapsing, resetting, filling ----
  function setExpanded(expanded) {
    body.hidden = !expanded;
    toggle.setAttribute('aria-expanded', String(expanded));
  }

  function setEditing(id) {
    editing = id;
    editIdInput.value = id == null ? '' : idText(id);
    submit.textContent = id == null ? 'Add Holiday' : 'Update Holiday';
  }

  /** Empty form for a new holiday of the fixed-date kind. */
  function reset() {
    form.reset();
    setEditing(null);
    el('calendarType').value = 'gregorian';
    el('color').value = 'default';
    for (const name of [...NTH_FIELDS, 'goodFridayRule', ...Object.keys(OBSERVANCE_FAMILIES)]) {
      el(name).disabled = false;
    }
    updateAmDayMax(el('month'), el('day'));
    applyKind();
    setCountry('');
  }

  function fill(record) {
    const set = (name, value) => {
      el(name).value = value ?? '';
    };
    const check = (field, name = field) => {
      el(name).checked = Boolean(record[field]);
    };
    set('name', record.name);
    el('calendarType').value = record.calendarType;
    applyKind();
    switch (record.calendarType) {
      case 'am':
        set('month', record.month);
        updateAmDayMax(el('month'), el('day'));
        set('day', record.day);
        break;
      case 'gregorian':
        set('gregMonth', record.gregMonth);
        set('gregDay', record.gregDay);
        for (const name of Object.keys(OBSERVANCE_FAMILIES)) check(name);
        set('moveToMonday', record.moveToMonday || '');
        updateObservanceLock();
        break;
      case 'gregorian-nth':
        check('goodFridayRule');
        if (!record.goodFridayRule) for (const name of NTH_FIELDS) set(name, record[name]);
        updateGoodFridayLock();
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
    set('utcOffset', record.utcOffset);
    set('dayOffset', record.dayOffset || '');
    set('substitute', record.substitute || '');
    check('substituteForHoliday');
    applyKind();
    set('description', record.description);
    set('startYear', record.startYear || '');
    el('color').value = record.color || 'default';
    if (!el('color').value) el('color').value = 'default';
  }

  function readValues() {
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

  // ---- Saving ----
  function save(event) {
    event.preventDefault();
    const { record, error } = holidayRecordFromForm(readValues());
    if (error) {
      console.warn('Holiday not saved:', error);
      return;
    }
    const id = editing;
    const saved = changeHolidays((store) =>
      id != null ? store.updateCustomHoliday(id, record) : store.addCustomHoliday(record),
    );
    // A refused write keeps everything the user typed; the store has told them why.
    if (!saved) return;
    reset();
    setExpanded(false);
    onSaved();
  }

  // ---- Wiring ----
  toggle.addEventListener('click', () => setExpanded(body.hidden));
  el('calendarType').addEventListener('change', applyKind);
  el('month').addEventListener('change', () => updateAmDayMax(el('month'), el('day')));
  el('goodFridayRule').addEventListener('change', updateGoodFridayLock);
  el('chineseFullMoon').addEventListener('change', applyKind);
  for (const name of NTH_FIELDS) el(name).addEventListener('change', updateGoodFridayLock);
  for (const name of Object.keys(OBSERVANCE_FAMILIES)) {
    el(name).addEventListener('change', () => updateObservanceLock(name));
  }
  form.addEventListener('submit', save);

  return {
    /** The form as the dialog opens: empty, fixed-date kind, last country pinned and selected. */
    prepareForOpen() {
      reset();
      pinLastCountryToTop(getLastCountry());
    },
    /** Fills the form with a stored record and expands it. */
    edit(recordId) {
      const record = readHolidays().find((r) => idText(r.id) === idText(recordId));
      if (!record) return;
      reset();
      setEditing(record.id);
      setExpanded(true);
      fill(record);
      pinLastCountryToTop(getLastCountry());
      setCountry(record.country || '');
      el('name').focus();
    },
    collapse: () => setExpanded(false),
    stopEditing: () => setEditing(null),
    pinLastCountryToTop,
    /** At start-up the field takes the country the search widget remembers. */
    restoreRememberedCountry: () => setCountry(getRememberedSearchCountry()),
  };
}
