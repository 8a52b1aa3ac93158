// The all-events dialog: opening and closing (focus kept inside, Escape
// closes, focus given back), the search, the rebuild of list and timeline,
// the card buttons (Copy, Take me there, Delete), Delete All with three
// presses, the backup buttons and the quick-add strip.
import { pageHooks } from '../../platform/pageHooks.js';
import { updateBackupButton } from '../backup/backupButton.js';
import { getTodayInUserTimeZone } from '../../engine/timeZone.js';
import { prolepticGregorianToJdn } from '../../engine/dayNumbers.js';
import { installModal, rememberFocus } from '../../views/dialogKit.js';
import { holdPageStill } from '../../views/holdPageStill.js';
import { hideHoverTips } from '../../views/hoverTips.js';
import { updateCalendarFromInputs } from '../../views/navigation.js';
import {
  fractionOfRange,
  linkPickerText,
  matchesTerms,
  searchTerms,
  sequenceColorIndexes,
  sortedEntries,
} from './allEventsEntries.js';
import {
  aeHoldStart,
  aeHoldStop,
  aeRestoreScroll,
  aeScrollEvent,
  aeScrollToId,
  aeSetAnchor,
  browserState,
  drawnCardElement,
  installList,
  refreshDrawnCards,
  rowEntry,
  showMessage,
  showRows,
} from './allEventsList.js';
import { EMPTY_TEXTS, listRows, previewHtml } from './allEventsMarkup.js';
import { clearNotice, installNotice, keptSentence, showNotice } from '../backup/allEventsNotice.js';
import { exportBackup, importBackup } from '../backup/backupFlows.js';
import { exportIcs, importIcs } from '../ics/icsFlows.js';
import { updateAllDayEventChips } from '../days/chipsDom.js';
import { clearCountdownCache } from '../days/countdowns.js';
import { deleteAllEvents, keepsSnapshot } from '../backup/deleteAllEvents.js';
import { EventStorage } from '../../store/eventStorage.js';
import { navigateToEvent } from '../dialog/goToEvent.js';
import { buildMasterTimeline, refreshTimelineWidth } from './masterTimeline.js';
import { installQuickAdd } from './quickAdd.js';
import {
  closeRestorePanel,
  installRestorePanel,
  isRestoreOpen,
  onRestoreKeydown,
  openRestorePanel,
} from '../backup/restoreDialog.js';
import { plural } from '../backup/restoreMarkup.js';

const CONFIRM_MS = 3000;
const COPY_FEEDBACK_MS = 1800;
const NEW_CARD_MS = 60000;
const PREVIEW_MS = 4000;
const FLASH_MS = 1200;
const FAINT_WIDTH = 1200;
// Reading thousands of stored events takes a moment: do it once the page is
// idle after start-up, so that the first opening finds the entries read.
const WARM_UP_AFTER_MS = 3000;

const $ = (id) => document.getElementById(id);
const modal = () => $('all-events-modal');
export const isAllEventsOpen = () => modal()?.classList.contains('show') ?? false;

let pendingDelete = null; // { id, timer }
let newCard = null; // { id, until }
let listedEntries = [];
let faintLayerOf = null; // the entries the shared faint layer shows

/**
 * One faint mark per listed entry, drawn once as a small SVG image and shared
 * by every card's mini timeline (marks falling on the same column are one).
 */
function paintFaintLayer(entries) {
  if (entries === faintLayerOf) return;
  faintLayerOf = entries;
  const columns = new Set();
  for (const entry of entries) {
    if (entry.startDay === null) continue;
    const x = Math.min(1, Math.max(0, fractionOfRange(entry.startDay))) * (FAINT_WIDTH - 2);
    columns.add(Math.round(x));
  }
  const path = [...columns].map((x) => `M${x} 1h2v6h-2z`).join('');
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${FAINT_WIDTH} 8" preserveAspectRatio="none">` +
    `<path d="${path}" fill="rgba(74,85,104,0.28)"/></svg>`;
  $('all-events-container').style.setProperty(
    '--ae-faint',
    `url("data:image/svg+xml,${encodeURIComponent(svg)}")`,
  );
}

function cardState(todayFrac) {
  const now = performance.now();
  return (entry) => ({
    focused: entry.idText === browserState._aeAnchorId,
    isNew: newCard !== null && newCard.id === entry.idText && now < newCard.until,
    confirmDelete: pendingDelete?.id === entry.idText,
    todayFrac,
  });
}

/** Rebuilds the list, its headings and cards, and the master timeline for the current search. */
export function renderAllEventsList() {
  const all = sortedEntries();
  const terms = searchTerms($('all-events-search')?.value);
  listedEntries = terms.length ? all.filter((entry) => matchesTerms(entry, terms)) : all;
  const wrap = $('ae-master-timeline-wrap');
  const today = getTodayInUserTimeZone();
  const todayDay = prolepticGregorianToJdn(today.y, today.m, today.d);
  const todayFrac = fractionOfRange(todayDay);
  if (!listedEntries.length) {
    wrap.hidden = true;
    showMessage(
      `<div class="no-events">${terms.length ? EMPTY_TEXTS.noMatch : EMPTY_TEXTS.none}</div>`,
    );
    return;
  }
  paintFaintLayer(listedEntries);
  showRows(listRows(listedEntries, sequenceColorIndexes(listedEntries)), cardState(todayFrac));
  wrap.hidden = false;
  buildMasterTimeline({
    entries: all,
    matching: new Set(listedEntries),
    searching: terms.length > 0,
    todayDay,
    onMarkClick,
  });
  requestAnimationFrame(refreshTimelineWidth);
  if (browserState.pendingHighlightEventId) {
    const id = browserState.pendingHighlightEventId;
    browserState.pendingHighlightEventId = null;
    newCard = { id, until: performance.now() + NEW_CARD_MS };
    setTimeout(() => {
      if (newCard?.id === id) newCard = null;
      drawnCardElement(id)?.classList.remove('ae-new');
    }, NEW_CARD_MS);
    refreshDrawnCards();
    aeSetAnchor(id);
    aeScrollToId(id, true);
  }
}

/** Id texts of the events the search shows, or null when nothing is searched for. */
function searchedIds() {
  const terms = searchTerms($('all-events-search')?.value);
  if (!terms.length) return null;
  return new Set(
    sortedEntries()
      .filter((entry) => matchesTerms(entry, terms))
      .map((e) => e.idText),
  );
}

// ---- timeline clicks ----

let previewTimer = null;
function showPreview(entry) {
  clearTimeout(previewTimer);
  const slot = $('ae-preview-slot');
  slot.innerHTML = previewHtml(entry);
  slot.querySelector('.ae-preview-close').addEventListener('click', () => (slot.innerHTML = ''));
  document
    .querySelector('#all-events-modal .ae-modal-scroll')
    .scrollTo({ top: 0, behavior: 'smooth' });
  previewTimer = setTimeout(() => (slot.innerHTML = ''), PREVIEW_MS);
}

function onMarkClick(entry) {
  if (!listedEntries.includes(entry)) {
    showPreview(entry);
    return;
  }
  aeSetAnchor(entry.idText);
  aeScrollToId(entry.idText, true);
  const card = drawnCardElement(entry.idText);
  if (card) {
    card.classList.add('ae-flash');
    setTimeout(() => card.classList.remove('ae-flash'), FLASH_MS);
  }
}

// ---- card buttons ----

async function copyLinkText(button, entry) {
  let ok = true;
  try {
    await navigator.clipboard.writeText(linkPickerText(entry));
  } catch {
    ok = false;
  }
  button.textContent = ok ? '✓ Copied!' : '✗ Failed';
  button.classList.toggle('copied', ok);
  setTimeout(() => {
    button.textContent = '🔗 Copy';
    button.classList.remove('copied');
  }, COPY_FEEDBACK_MS);
}

function refreshAfterChange() {
  clearCountdownCache();
  renderAllEventsList();
  updateAllDayEventChips();
  updateCalendarFromInputs();
}

function pressDelete(entry) {
  if (pendingDelete?.id !== entry.idText) {
    clearTimeout(pendingDelete?.timer);
    pendingDelete = {
      id: entry.idText,
      timer: setTimeout(() => {
        pendingDelete = null;
        refreshDrawnCards();
      }, CONFIRM_MS),
    };
    refreshDrawnCards();
    return;
  }
  clearTimeout(pendingDelete.timer);
  pendingDelete = null;
  try {
    if (entry.isRepeating) EventStorage.deleteRepeatingEvent(entry.id);
    else {
      EventStorage.deleteEvent(entry.storageKey, entry.id);
      EventStorage.powerDeleteEvent(entry.id);
    }
  } catch (error) {
    // The store has told the user; the list shows what is stored.
    console.error('Delete failed:', error);
  }
  refreshAfterChange();
}

function onListClick(event) {
  const button = event.target.closest('button[data-action]');
  const entry = button && rowEntry(button);
  if (!entry) return;
  const action = button.dataset.action;
  if (action === 'copy') copyLinkText(button, entry);
  else if (action === 'delete') pressDelete(entry);
  else if (action === 'goto') {
    goToEvent({
      dateKey: entry.dateKey,
      calendarType: entry.isAm ? 'am' : 'gregorian',
      eventAMYear: entry.amYear,
      eventAMMonth: entry.amMonth,
      eventAMDay: entry.amDay,
    });
  }
}

/** Navigates the calendar to an event's day; the dialog closes and its search empties. */
export function goToEvent(args) {
  return navigateToEvent(args, { onLeave: closeAllEventsModal });
}

// ---- Delete All ----

const DELETE_ALL_STATES = [
  { text: '🗑 Delete All', color: '#c53030' },
  { text: '⚠️ Are you sure?', color: '#e53e3e' },
  { text: '🚨 Delete ALL events?', color: '#9b2c2c' },
];
let deleteAllStep = 0;
let deleteAllTimer = null;

function showDeleteAllStep(step) {
  deleteAllStep = step;
  const button = $('delete-all-events-btn');
  const state = DELETE_ALL_STATES[step];
  button.textContent =
    step === 2 && keepsSnapshot() ? `${state.text} (a snapshot is kept)` : state.text;
  button.style.background = state.color;
}

async function pressDeleteAll() {
  clearTimeout(deleteAllTimer);
  if (deleteAllStep < 2) {
    showDeleteAllStep(deleteAllStep + 1);
    deleteAllTimer = setTimeout(() => showDeleteAllStep(0), CONFIRM_MS);
    return;
  }
  showDeleteAllStep(0);
  let result;
  try {
    result = await deleteAllEvents();
  } catch (error) {
    console.error('Delete All failed:', error);
    return;
  }
  if (!result.deleted) {
    globalThis.alert?.(
      `⚠️ Nothing was deleted: the snapshot of your events could not be kept (${result.error}).`,
    );
    return;
  }
  refreshAfterChange();
  if (result.events === 0) {
    showNotice('There were no events to delete.');
    return;
  }
  showNotice(
    `🗑 ${plural(result.events, 'event')} deleted.${keptSentence(result.kept, 'A copy of them')}`,
    { keptText: result.keptText, mergeEvents: true },
  );
}

// ---- opening and closing ----

let giveFocusBack = null;
let releasePageScroll = null;

export function openAllEventsModal() {
  giveFocusBack = rememberFocus(document, { preventScroll: true });
  updateBackupButton();
  renderAllEventsList();
  modal().classList.add('show');
  releasePageScroll ??= holdPageStill();
  refreshTimelineWidth();
  aeRestoreScroll();
  $('all-events-search').focus({ preventScroll: true });
  hideHoverTips();
}

export function closeAllEventsModal() {
  if (!isAllEventsOpen()) return;
  closeRestorePanel();
  clearNotice();
  modal().classList.remove('show');
  releasePageScroll?.();
  releasePageScroll = null;
  $('all-events-search').value = '';
  $('ae-preview-slot').innerHTML = '';
  aeHoldStop();
  giveFocusBack?.();
  giveFocusBack = null;
}

/** The restore panel, while open, takes the keys (its own Escape and Tab). */
function restorePanelKeys(event) {
  if (!isRestoreOpen()) return false;
  onRestoreKeydown(event);
  return true;
}

export function installAllEvents() {
  const container = $('all-events-container');
  installList(document.querySelector('#all-events-modal .ae-modal-scroll'), container);
  container.addEventListener('click', onListClick);
  $('all-events-search').addEventListener('input', () => {
    aeSetAnchor(null);
    renderAllEventsList();
  });
  $('all-events-modal-close-btn').addEventListener('click', closeAllEventsModal);
  installModal(modal(), {
    content: modal(),
    isOpen: isAllEventsOpen,
    close: closeAllEventsModal,
    ownKeys: restorePanelKeys,
  });
  $('delete-all-events-btn').addEventListener('click', pressDeleteAll);
  $('export-btn').addEventListener('click', () => exportBackup());
  $('restore-btn').addEventListener('click', openRestorePanel);
  installRestorePanel({ onRestored: refreshAfterChange });
  installNotice({ onChange: refreshAfterChange });
  $('import-btn').addEventListener('click', () =>
    importBackup({ afterImport: () => isAllEventsOpen() && renderAllEventsList() }),
  );
  $('export-ics-btn').addEventListener('click', () => exportIcs({ onlyIds: searchedIds() }));
  $('export-calendar-btn').addEventListener('click', () => pageHooks.openCalendarExport());
  $('import-ics-btn').addEventListener('click', () =>
    importIcs({ afterImport: () => isAllEventsOpen() && renderAllEventsList() }),
  );
  installQuickAdd({
    onAdded: (id) => {
      browserState.pendingHighlightEventId = id;
      renderAllEventsList();
    },
  });
  showDeleteAllStep(0);
  setTimeout(() => globalThis.requestIdleCallback?.(() => sortedEntries()), WARM_UP_AFTER_MS);
}
