// The holiday form of the manager: the country field with its search widget
// and pinned last country, collapsing, resetting, filling it for an edit, and
// saving (add or update). The fields themselves are in holidayFormFields.js.
import { idText } from '../../store/index.js';
import { installCountrySearch } from './countrySearch.js';
import { changeHolidays, readHolidays } from './holidayChanges.js';
import {
  applyKind,
  fieldFinder,
  fillHolidayFields,
  readHolidayFields,
  unlockInterlockedFields,
  updateAmDayMax,
  wireFieldInterlocks,
} from './holidayFormFields.js';
import { COUNTRY_KEYS_BY_NAME, countryLabel } from './holidayManagerMarkup.js';
import { holidayRecordFromForm } from './holidayRecord.js';
import {
  getLastCountry,
  getRememberedSearchCountry,
  saveLastCountry,
  saveRememberedSearchCountry,
} from './holidaySettings.js';

const PIN_SEPARATOR = '─────────────';

/**
 * The country field: the select, its search widget and the last country
 * pinned at its top. setCountry(key) sets it (the badge follows);
 * pinLastCountryToTop(key) puts a starred copy after "— No country —" and selects it.
 */
function createCountryField(root, countrySelect) {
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

  function setCountry(key) {
    countrySelect.value = key && COUNTRY_KEYS_BY_NAME.includes(key) ? key : '';
    search.show(countrySelect.value);
  }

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
  return { setCountry, pinLastCountryToTop };
}

export function createHolidayForm(root, { onSaved }) {
  const el = fieldFinder(root);
  const form = root.querySelector('#holiday-form');
  const body = root.querySelector('#holiday-form-body');
  const toggle = root.querySelector('#holiday-form-toggle');
  const submit = root.querySelector('#save-holiday-btn');
  const editIdInput = root.querySelector('#edit-holiday-id');
  const { setCountry, pinLastCountryToTop } = createCountryField(root, el('country'));
  let editing = null; // the id of the record being edited, exactly as stored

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
    unlockInterlockedFields(root);
    updateAmDayMax(el('month'), el('day'));
    applyKind(root);
    setCountry('');
  }

  function save(event) {
    event.preventDefault();
    const { record, error } = holidayRecordFromForm(readHolidayFields(root));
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

  toggle.addEventListener('click', () => setExpanded(body.hidden));
  wireFieldInterlocks(root);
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
      fillHolidayFields(root, record);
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
