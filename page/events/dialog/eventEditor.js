// The event dialog: opens for a day with its title, the collapsible form and
// the day's event list; loads an event into the form for editing (view-only
// on a later occurrence of a series until unlocked); saves, cancels and
// closes. Dialog state lives here from opening to closing.
import {
  calculateAMFromGregorian,
  formatAMYear,
  formatDateKeyForDisplay,
  parseAMKey,
  parseGregorianKey,
} from '../../engine/index.js';
import { updateCalendarFromInputs } from '../../views/navigation.js';
import { pageState, setViewedGregorianYear } from '../../views/pageState.js';
import { setStatus } from '../../views/shell.js';
import { hideHoverTips } from '../../views/hoverTips.js';
import { clearCountdownCache } from '../days/countdowns.js';
import {
  $,
  END,
  START,
  disableCountdownInputs,
  fillAm,
  fillGregorian,
  gregorianKeyOf,
  readAm,
  readGregorian,
  recomputeCalculated,
  showCalendarRows,
  syncCounterFields,
  syncRepeatControls,
  updateReminderPreview,
  updateRepeatSkipNote,
} from './eventFormFields.js';
import { amKeyOf, isAmKey, isOnFirstOccurrence, normaliseKey } from './eventFormRules.js';
import { renderEventsList } from './eventList.js';
import { requestAmYearForNextRender } from '../../views/goToDay.js';
import { saveEventForm } from './eventSave.js';
import {
  cancelLinkPickerRefresh,
  ensureLinkPicker,
  invalidateLinkPicker,
  persistentLinkedEventSelections,
  selectedLinks,
  setSelectedLinks,
} from './linkPicker.js';
import { StoreWriteError } from '../../store/storeNotices.js';
import { EventStorage } from '../../store/eventStorage.js';
import { idText } from '../../store/eventIds.js';
import { askSeriesScope } from './seriesChoice.js';
import { fillSeriesControls, readSeriesControls, resetSeriesControls } from './seriesFormFields.js';

/** The dialog's state from opening to closing. */
export const dialogState = {
  currentDateKey: null,
  currentamDate: null,
  clickedGregorianKey: null,
  listKey: null,
  isEditMode: false,
  viewOnly: false,
  scrollY: 0,
  opener: null,
  // The day of the series (its own calendar) of the occurrence being edited, or null.
  occurrenceKey: null,
};

const LOCKED_FIELDS = [
  'event-title',
  'event-time',
  'event-details',
  'event-reminder',
  'event-calendar-type',
  'track-time-checkbox',
  'countdown-checkbox',
  'linked-events',
];
const VIEW_ONLY_LABEL = '🔒 View Only – Unlock to Edit';

const isOpen = () => $('event-modal')?.classList.contains('active') === true;

// ---------- the form body ----------

export function expandEventForm() {
  ensureLinkPicker();
  $('event-form-body').hidden = false;
  $('event-form-toggle').setAttribute('aria-expanded', 'true');
  $('event-form-chevron').style.transform = 'rotate(180deg)';
}

export function collapseEventForm() {
  $('event-form-body').hidden = true;
  $('event-form-toggle').setAttribute('aria-expanded', 'false');
  $('event-form-chevron').style.transform = '';
}

export function toggleEventForm() {
  if ($('event-form-body').hidden) {
    expandEventForm();
    $('event-title').focus();
  } else collapseEventForm();
}

/** Tells the user something about the form, in the dialog and in the page's status line. */
export function showFormStatus(message) {
  const line = $('event-form-status');
  line.textContent = message ?? '';
  line.hidden = !message;
  if (message) setStatus(message);
}

function setLocked(locked) {
  dialogState.viewOnly = locked;
  for (const id of LOCKED_FIELDS) $(id).disabled = locked;
  const save = $('save-event-btn');
  save.type = locked ? 'button' : 'submit';
  save.textContent = locked
    ? VIEW_ONLY_LABEL
    : dialogState.isEditMode
      ? 'Update Event'
      : 'Add Event';
  save.classList.toggle('view-only', locked);
  if (!locked) syncCounterFields();
}

/** Back to a blank form for a new event on the dialog's day. */
function resetForm() {
  $('event-form').reset();
  for (const id of ['edit-event-id', 'edit-is-repeating', 'edit-old-date']) $(id).value = '';
  dialogState.isEditMode = false;
  dialogState.occurrenceKey = null;
  setLocked(false);
  $(START.aDay).style.outline = '';
  $('event-calendar-type').value = 'am';
  $('repeat-type').value = 'am';
  $('repeat-frequency').value = 'yearly';
  $('countdown-days').value = '120';
  $('countdown-before-days').value = '120';
  fillGregorian(START, dialogState.clickedGregorianKey);
  fillGregorian(END, null);
  fillAm(END, '', '', '');
  const am = dialogState.currentamDate;
  if (am?.m) fillAm(START, am.y ?? '', am.m, am.d ?? '');
  else {
    const conv = calculateAMFromGregorian(dialogState.clickedGregorianKey);
    if (conv?.amMonth) fillAm(START, conv.amYear, conv.amMonth, conv.amDay);
    else fillAm(START, '', '', '');
  }
  showCalendarRows('am');
  recomputeCalculated(START, 'am');
  $(END.calc).value = '';
  syncRepeatControls();
  resetSeriesControls();
  disableCountdownInputs();
  updateReminderPreview();
  showFormStatus('');
}

// ---------- opening and closing ----------

function amYearOf(amDate, dateKey) {
  if (amDate?.y != null) return Number(amDate.y);
  return calculateAMFromGregorian(gregorianKeyOf(dateKey))?.amYear ?? null;
}

function setTitles(displayDate, amDate, talvo) {
  const title = $('modal-date-title');
  const subtitle = $('modal-date-subtitle');
  if (talvo && amDate?.m) {
    title.textContent = `Events for ${amDate.d} ${amDate.m}, ${formatAMYear(amDate.y)}`;
    subtitle.textContent = `Gregorian: ${formatDateKeyForDisplay(displayDate)}`;
  } else {
    title.textContent = `Events for ${formatDateKeyForDisplay(displayDate)}`;
    subtitle.textContent = amDate?.m
      ? `Talvo: ${amDate.d} ${amDate.m}, ${formatAMYear(amDate.y)}`
      : '';
  }
}

/**
 * Opens the dialog for a day: dateKey of the clicked cell (or a countdown's
 * event key), its display date, its AM date {m, d, y} or null, and whether
 * the click came from a cell of the Talvo calendar.
 */
export function openEventModal(
  dateKey,
  displayDate = dateKey,
  amDate = null,
  fromTalvoCell = false,
) {
  const talvo = pageState.calendarViewMode === 'Talvo-only';
  const year = amDate?.m ? amYearOf(amDate, dateKey) : null;
  const am = amDate?.m ? { m: amDate.m, d: amDate.d, y: year } : null;
  const dialogKey =
    talvo && am && am.d != null && !isAmKey(dateKey) && year != null
      ? amKeyOf(calculateAMFromGregorian(dateKey)?.amYear ?? year, am.m, am.d)
      : dateKey;
  const opener = document.activeElement;
  Object.assign(dialogState, {
    currentDateKey: dialogKey,
    currentamDate: am,
    clickedGregorianKey: gregorianKeyOf(dateKey) ?? dateKey,
    listKey: dateKey,
    isEditMode: false,
    opener: opener && opener !== document.body ? opener : null,
  });
  resetForm();
  collapseEventForm();
  setTitles(displayDate || dateKey, am, talvo);
  setSelectedLinks([]);
  invalidateLinkPicker();
  renderEventsList(dateKey, am, fromTalvoCell);
  if (!isOpen()) dialogState.scrollY = window.scrollY;
  const modal = $('event-modal');
  modal.classList.add('active', 'show');
  modal.setAttribute('aria-hidden', 'false');
  modal.querySelector('.modal-content').focus({ preventScroll: true });
  hideHoverTips();
}

/** The cell that opened the dialog, found again if a re-render replaced it. */
function openerToFocus(opener, gregorianKey) {
  if (opener?.isConnected) return opener;
  if (!gregorianKey) return null;
  return document.querySelector(`.day-cell[data-date-key="${CSS.escape(gregorianKey)}"]`);
}

export function closeEventModal() {
  const modal = $('event-modal');
  if (!modal) return;
  const wasOpen = isOpen();
  modal.classList.remove('active', 'show');
  modal.setAttribute('aria-hidden', 'true');
  cancelLinkPickerRefresh();
  persistentLinkedEventSelections.clear();
  const { opener, clickedGregorianKey, scrollY } = dialogState;
  Object.assign(dialogState, {
    currentDateKey: null,
    currentamDate: null,
    clickedGregorianKey: null,
    listKey: null,
    isEditMode: false,
    viewOnly: false,
    opener: null,
    occurrenceKey: null,
  });
  if (!wasOpen) return;
  window.scrollTo(0, scrollY);
  openerToFocus(opener, clickedGregorianKey)?.focus({ preventScroll: true });
}

/** "Close": the form collapses first. */
export function closeFromButton() {
  collapseEventForm();
  closeEventModal();
}

/** "Cancel": a blank form for the same day, collapsed, and the list refilled. */
export function cancelEdit() {
  collapseEventForm();
  setSelectedLinks([]);
  resetForm();
  invalidateLinkPicker();
  refillList();
  $('event-form-toggle').focus();
}

function refillList() {
  renderEventsList(dialogState.listKey, dialogState.currentamDate);
}

// ---------- editing ----------

function oldKeyOf(event, dialogKey) {
  if (
    event.createdWithCalendarType === 'am' &&
    event.amYear != null &&
    event.amMonth &&
    event.amDay != null
  ) {
    return amKeyOf(event.amYear, event.amMonth, event.amDay);
  }
  return event.anchorDate || event.originalDate || event.eventDate || dialogKey;
}

function fillEnd(event, type) {
  $('event-end-time').value = event.endTime ?? '';
  if (type === 'am' && event.endAMYear != null && event.endAMMonth) {
    fillAm(END, event.endAMYear, event.endAMMonth, event.endAMDay ?? '');
    fillGregorian(END, event.endEventDate);
  } else fillGregorian(END, event.endEventDate);
  recomputeCalculated(END, type);
}

function fillOptions(event, isRepeating) {
  $('event-details').value = event.details ?? '';
  $('event-reminder').value = event.reminder ?? '';
  $('hide-until-reminder-checkbox').checked = event.hideUntilReminder === true;
  $('repeat-checkbox').checked = isRepeating;
  $('repeat-frequency').value = event.repeatFrequency || 'yearly';
  $('custom-interval-value').value = String(event.customIntervalValue || 1);
  $('custom-interval-unit').value = event.customIntervalUnit || 'days';
  $('track-time-checkbox').checked = event.trackTime === true;
  $('countdown-checkbox').checked = event.showCountdown === true;
  $('countdown-days').value = String(event.countdownDays || 120);
  $('countdown-start-at-zero').checked = event.countdownStartAtZero === true;
  $('countdown-before-checkbox').checked = event.showCountdownBefore === true;
  $('countdown-before-days').value = String(event.countdownBeforeDays || 120);
  $('countdown-before-start-at-zero').checked = event.countdownBeforeStartAtZero === true;
  $('linked-events-start-at-one').checked = event.linkedEventsStartAtOne === true;
  syncRepeatControls();
  syncCounterFields();
  updateReminderPreview();
}

/** A series opened on one of its later occurrences is shown view-only until unlocked. */
function editedOnLaterOccurrence(event, isRepeating, clickedKey, clickedAmDate, oldKey) {
  if (!isRepeating || !clickedKey) return false;
  const record = { ...event, isRepeating: true };
  if (isOnFirstOccurrence(record, gregorianKeyOf(clickedKey) ?? clickedKey, clickedAmDate)) {
    return false;
  }
  const clicked = normaliseKey(clickedKey);
  return normaliseKey(event.anchorDate) !== clicked && normaliseKey(oldKey) !== clicked;
}

/** The stored series of a listed occurrence (a zoned one is listed at its local time). */
function storedSeries(event) {
  const id = idText(event.id);
  return EventStorage.getRepeatingEvents().find((record) => idText(record.id) === id) ?? event;
}

/**
 * Loads an event into the form. For an occurrence of a series
 * (occurrenceKey: its day in the series' own calendar) the form holds the
 * stored series with that day as its date, so a change can apply to it
 * alone, to it and the following ones, or to all.
 */
export function editEvent(
  listed,
  isRepeating,
  clickedDateKey = null,
  clickedAmDate = null,
  occurrenceKey = null,
) {
  if (!isOpen()) return;
  showFormStatus('');
  const event = isRepeating ? storedSeries(listed) : listed;
  dialogState.isEditMode = true;
  dialogState.occurrenceKey = isRepeating ? occurrenceKey || null : null;
  const oldKey = oldKeyOf(event, dialogState.currentDateKey);
  $('edit-event-id').value = String(event.id);
  $('edit-is-repeating').value = String(Boolean(isRepeating));
  $('edit-old-date').value = oldKey;
  $('event-title').value = event.title ?? '';
  $('event-time').value = event.time ?? '';
  const type = event.createdWithCalendarType === 'am' ? 'am' : 'gregorian';
  $('event-calendar-type').value = type;
  $('repeat-type').value = type;
  const occurrence = dialogState.occurrenceKey;
  if (type === 'am') {
    const am = occurrence && isAmKey(occurrence) ? parseAMKey(occurrence) : null;
    if (am) fillAm(START, am.year, am.month, am.day);
    else fillAm(START, event.amYear ?? '', event.amMonth ?? '', event.amDay ?? '');
    fillGregorian(
      START,
      gregorianKeyOf(occurrence) ??
        gregorianKeyOf(event.eventDate) ??
        gregorianKeyOf(event.gregorianDate),
    );
  } else {
    fillGregorian(
      START,
      gregorianKeyOf(occurrence) ??
        gregorianKeyOf(event.anchorDate || event.originalDate || event.eventDate),
    );
  }
  showCalendarRows(type);
  recomputeCalculated(START, type);
  fillEnd(event, type);
  fillOptions(event, Boolean(isRepeating));
  if (isRepeating) fillSeriesControls(event);
  setSelectedLinks(event.linkedEvents);
  invalidateLinkPicker(event.id);
  expandEventForm();
  setLocked(editedOnLaterOccurrence(event, isRepeating, clickedDateKey, clickedAmDate, oldKey));
  updateRepeatSkipNote();
  (dialogState.viewOnly ? $('save-event-btn') : $('event-title')).focus();
}

/** The first press on the view-only button only unlocks the form. */
export function onSaveButtonClick(event) {
  if (!dialogState.viewOnly) return;
  event.preventDefault();
  setLocked(false);
  $('event-title').focus();
}

// ---------- saving ----------

function readCounter(prefix) {
  return {
    on: $(`${prefix}checkbox`).checked,
    days: $(`${prefix}days`).value,
    startAtOne: $(`${prefix}start-at-zero`).checked,
  };
}

/** Everything the form holds, as plain values. */
export function readFormValues() {
  return {
    title: $('event-title').value,
    calendarType: $('event-calendar-type').value,
    time: $('event-time').value,
    greg: readGregorian(START),
    am: readAm(START),
    endTime: $('event-end-time').value,
    endGreg: readGregorian(END),
    endAm: readAm(END),
    details: $('event-details').value,
    reminder: $('event-reminder').value,
    hideUntilReminder: $('hide-until-reminder-checkbox').checked,
    repeat: $('repeat-checkbox').checked,
    frequency: $('repeat-frequency').value,
    customValue: $('custom-interval-value').value,
    customUnit: $('custom-interval-unit').value,
    trackTime: $('track-time-checkbox').checked,
    countdownAfter: readCounter('countdown-'),
    countdownBefore: readCounter('countdown-before-'),
    links: selectedLinks(),
    linksStartAtOne: $('linked-events-start-at-one').checked,
    series: readSeriesControls(),
  };
}

function editTarget() {
  if (!dialogState.isEditMode) return null;
  return {
    id: $('edit-event-id').value,
    isRepeating: $('edit-is-repeating').value === 'true',
    oldKey: $('edit-old-date').value,
    occurrenceKey: dialogState.occurrenceKey,
  };
}

/** For an occurrence of a series, which occurrences the change applies to; null when cancelled. */
async function chooseScope(edit) {
  const scope = await askSeriesScope({
    title: 'Change a repeating event',
    text: `“${$('event-title').value}” repeats. Apply the change to:`,
  });
  return scope ? { ...edit, scope } : null;
}

/** After a save: a fresh form, the list, and the year of the clicked day drawn again (chips included). */
function afterSave(amYear) {
  clearCountdownCache();
  setSelectedLinks([]);
  resetForm();
  collapseEventForm();
  invalidateLinkPicker();
  refillList();
  const clicked = parseGregorianKey(dialogState.clickedGregorianKey ?? '');
  if (clicked) setViewedGregorianYear(clicked.y);
  const year = amYear ?? dialogState.currentamDate?.y;
  // Only a Talvo render uses the request; left pending, it would move a later view switch.
  if (year != null && pageState.calendarViewMode === 'Talvo-only') requestAmYearForNextRender(year);
  // The re-render redraws every cell with its chips, so no separate chip refresh.
  updateCalendarFromInputs();
  $('event-form-toggle').focus();
}

export async function onFormSubmit(event) {
  event.preventDefault();
  if (dialogState.viewOnly) return;
  const values = readFormValues();
  let edit = editTarget();
  // Unticking Repeat turns the whole series into one event: nothing to choose.
  if (edit?.isRepeating && edit.occurrenceKey && values.repeat) {
    edit = await chooseScope(edit);
    if (!edit || !isOpen()) return;
  }
  let result;
  try {
    result = saveEventForm(values, edit, {
      dateKey: dialogState.currentDateKey,
      gregorianKey: dialogState.clickedGregorianKey,
      amDate: dialogState.currentamDate,
    });
  } catch (error) {
    if (!(error instanceof StoreWriteError)) throw error;
    showFormStatus(`${error.message.split('\n')[0]} Your entry is still in the form.`);
    return;
  }
  if (!result.ok) {
    showFormStatus(result.message);
    if (result.focus === 'am-day') {
      $(START.aDay).style.outline = '2px solid #e53e3e';
      $(START.aDay).focus();
    } else if (result.focus === 'time' || result.focus === 'end-time') {
      $(`event-${result.focus}`).focus();
    }
    return;
  }
  afterSave(result.amYear);
}
