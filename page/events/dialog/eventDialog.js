// Wiring of the event dialog: its buttons, the form's field handlers, the
// list's buttons, the link picker, and the keyboard rules of a dialog (focus
// kept inside while open, Escape closes, focus back to the opening cell).
import { oncePainted } from '../../platform/afterNextPaint.js';
import { registerPageHooks } from '../../platform/pageHooks.js';
import { installModal } from '../../views/dialogKit.js';
import { escapeHtml } from '../../views/markup.js';
import {
  cancelEdit,
  closeEventModal,
  closeFromButton,
  collapseEventForm,
  dialogState,
  editEvent,
  expandEventForm,
  onFormSubmit,
  onSaveButtonClick,
  openEventModal,
  showFormStatus,
  toggleEventForm,
} from './eventEditor.js';
import {
  $,
  END,
  START,
  disableCountdownInputs,
  onAmMonthChange,
  recomputeCalculated,
  switchCalendarType,
  syncCounterFields,
  syncRepeatControls,
  updateReminderPreview,
  updateRepeatSkipNote,
} from './eventFormFields.js';
import { renderEventsList, onDeletePress, showMoreEvents } from './eventList.js';
import { renderExpandableDetails } from './eventListMarkup.js';
import { goToEventDate } from './eventNavigation.js';
import { parseTimeText } from './eventFormRules.js';
import { installLinkPicker, populateLinkedEventsDropdown } from './linkPicker.js';
import { updateAllDayEventChips } from '../days/chipsDom.js';
import { installSeriesChoice } from './seriesChoice.js';
import { syncSeriesControls } from './seriesFormFields.js';

const isOpen = () => $('event-modal').classList.contains('active');

function wireForm() {
  const type = () => $('event-calendar-type').value;
  $('event-form').addEventListener('submit', onFormSubmit);
  $('save-event-btn').addEventListener('click', onSaveButtonClick);
  $('event-calendar-type').addEventListener('change', () => {
    switchCalendarType(type(), dialogState.clickedGregorianKey);
    if (dialogState.isEditMode) populateLinkedEventsDropdown($('edit-event-id').value);
    syncRepeatControls();
  });
  for (const col of [START, END]) {
    $(col.aMonth).addEventListener('change', () => {
      onAmMonthChange(col, dialogState.isEditMode);
      recomputeCalculated(col, type());
    });
    // The calculated date and the repeat note follow the typing, not every key.
    const recompute = oncePainted(() => {
      recomputeCalculated(col, type());
      if (col === START) updateRepeatSkipNote();
    });
    for (const id of [col.gMonth, col.gDay, col.gYear, col.aDay, col.aYear]) {
      $(id).addEventListener('input', () => {
        if (id === START.aDay) $(id).style.outline = '';
        recompute();
      });
    }
  }
  $(START.aMonth).addEventListener('change', updateRepeatSkipNote);
  $(START.gMonth).addEventListener('change', updateRepeatSkipNote);
  // A time typed as "1030" or "9:30 pm" shows as 10:30 or 21:30 once the field is left.
  for (const id of ['event-time', 'event-end-time']) {
    $(id).addEventListener('change', (event) => {
      const { time } = parseTimeText(event.target.value);
      if (time !== undefined) event.target.value = time;
    });
  }
  $('event-reminder').addEventListener('input', oncePainted(updateReminderPreview));
  for (const id of ['repeat-checkbox', 'repeat-frequency', 'custom-interval-unit']) {
    $(id).addEventListener('change', syncRepeatControls);
  }
  for (const id of [
    'repeat-checkbox',
    'repeat-frequency',
    'custom-interval-unit',
    'repeat-ends',
    'event-calendar-type',
    START.gMonth,
    START.gDay,
    START.gYear,
    START.aMonth,
    START.aDay,
    START.aYear,
  ]) {
    $(id).addEventListener('change', syncSeriesControls);
  }
  for (const id of ['countdown-checkbox', 'countdown-before-checkbox']) {
    $(id).addEventListener('change', syncCounterFields);
  }
}

function onListClick(event) {
  const button = event.target.closest('button');
  if (!button) return;
  if (button.classList.contains('event-item-edit')) {
    let payload;
    try {
      payload = JSON.parse(button.dataset.edit);
    } catch (error) {
      console.error('Edit error:', error);
      return;
    }
    editEvent(
      payload.event,
      payload.isRepeating,
      payload.dateKey,
      payload.amDate,
      payload.occurrenceKey,
    );
  } else if (button.classList.contains('event-item-delete')) {
    onDeletePress(button, showFormStatus);
  } else if (button.classList.contains('event-list-more')) {
    showMoreEvents();
  } else if (button.classList.contains('event-item-goto')) {
    const { originalDate, repeatType, amKey } = button.dataset;
    goToEventDate({ dateKey: originalDate, repeatType, amKey }, closeEventModal);
  }
}

function wireDialog() {
  const modal = $('event-modal');
  $('modal-close-btn').addEventListener('click', closeEventModal);
  $('close-event-btn').addEventListener('click', closeFromButton);
  $('cancel-event-btn').addEventListener('click', cancelEdit);
  $('event-form-toggle').addEventListener('click', toggleEventForm);
  $('events-container').addEventListener('click', onListClick);
  installModal(modal, {
    content: modal.querySelector('.modal-content'),
    isOpen,
    close: closeEventModal,
  });
  installLinkPicker(() => {
    if (dialogState.currentDateKey) updateAllDayEventChips();
  });
}

/** Wires the dialog once at start-up. */
export function installEventDialog() {
  if (!$('event-modal') || !$('event-form')) return;
  wireForm();
  wireDialog();
  installSeriesChoice();
  disableCountdownInputs();
  registerPageHooks({ openEventModal, closeEventModal, disableCountdownInputs });
}

export const eventDialogWindowNames = {
  openEventModal,
  closeEventModal,
  editEvent,
  renderEventsList,
  populateLinkedEventsDropdown,
  expandEventForm,
  collapseEventForm,
  escapeHtml,
  renderExpandableDetails,
};
