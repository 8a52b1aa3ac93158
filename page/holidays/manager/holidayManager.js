// The holiday manager dialog: opening and closing, its keyboard and focus
// rules, the list's Edit and Delete, and the hidden global-visibility
// selector. The form and the country panel are their own modules.
import { idText } from '../../store/index.js';
import { installModal, rememberFocus } from '../../views/dialogKit.js';
import { hideHoverTips } from '../../views/hoverTips.js';
import { createCountryPanel } from './countryPanel.js';
import { changeHolidays, rerenderYear } from './holidayChanges.js';
import { createHolidayForm } from './holidayForm.js';
import { renderHolidaysList as drawList } from './holidayList.js';
import { holidayManagerHtml } from './holidayManagerMarkup.js';
import { getGlobalHolidayVisibility, saveGlobalHolidayVisibility } from './holidaySettings.js';
import { invalidateHolidaysCache } from '../wiring.js';

export const HOLIDAY_MODAL_OPENED = 'holidayModalOpened';

const manager = {
  modal: null,
  form: null,
  scrollY: 0,
  giveFocusBack: null,
};

const $ = (id) => manager.modal.querySelector(`#${id}`);
const isOpen = () => Boolean(manager.modal?.classList.contains('active'));
const announceOpened = () =>
  manager.modal.ownerDocument.dispatchEvent(new Event(HOLIDAY_MODAL_OPENED));

/** Pins a country to the top of the form's country field and selects it. */
export function pinLastCountryToTop(countryKey) {
  manager.form?.pinLastCountryToTop(countryKey);
}

/** Redraws the list of custom holidays. */
export function renderHolidaysList() {
  if (manager.modal) drawList($('holidays-list'));
}

export function openHolidayModal() {
  if (!manager.modal) return;
  if (!isOpen()) {
    manager.giveFocusBack = rememberFocus(manager.modal.ownerDocument);
    manager.scrollY = window.scrollY;
  }
  manager.modal.classList.add('active');
  manager.form.prepareForOpen();
  $('global-holiday-visibility').value = getGlobalHolidayVisibility();
  renderHolidaysList();
  announceOpened();
  $('holiday-form-toggle').focus();
  hideHoverTips();
}

export function closeHolidayModal() {
  if (!isOpen()) return;
  manager.modal.classList.remove('active');
  manager.form.stopEditing();
  window.scrollTo(0, manager.scrollY);
  rerenderYear();
  manager.giveFocusBack?.();
  manager.giveFocusBack = null;
}

function onListClick(event) {
  const edit = event.target.closest('[data-edit]');
  if (edit) {
    manager.form.edit(edit.dataset.edit);
    manager.modal.querySelector('.modal-content').scrollTop = 0;
    return;
  }
  const remove = event.target.closest('[data-delete]');
  if (!remove) return;
  const wanted = remove.dataset.delete;
  const deleted = changeHolidays((store) => {
    const record = store.getCustomHolidays().find((r) => idText(r?.id) === wanted);
    if (record) store.deleteCustomHoliday(record.id);
  });
  if (!deleted) return;
  renderHolidaysList();
  announceOpened();
}

/** Adds the dialog's markup to its container and wires it; does nothing without the container. */
export function installHolidayManager(doc = document) {
  const modal = doc.getElementById('holiday-modal');
  if (!modal || manager.modal) return;
  modal.innerHTML = holidayManagerHtml();
  manager.modal = modal;
  manager.form = createHolidayForm(modal, {
    onSaved: () => {
      renderHolidaysList();
      rerenderYear();
    },
  });
  manager.form.restoreRememberedCountry();
  createCountryPanel(modal, { onListChanged: renderHolidaysList });

  $('holiday-modal-close-btn').addEventListener('click', closeHolidayModal);
  $('cancel-holiday-btn').addEventListener('click', () => {
    manager.form.collapse();
    closeHolidayModal();
  });
  $('holidays-list').addEventListener('click', onListClick);
  $('global-holiday-visibility').addEventListener('change', (event) => {
    saveGlobalHolidayVisibility(event.target.value);
    invalidateHolidaysCache();
    rerenderYear();
  });
  installModal(modal, {
    content: modal.querySelector('.modal-content'),
    isOpen,
    close: closeHolidayModal,
  });
}
