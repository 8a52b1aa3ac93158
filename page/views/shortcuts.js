// The page's keyboard shortcuts and the "?" help overlay that lists them.
import { getTodayInUserTimeZone, toGregorianKey } from '../engine/index.js';
import { pageHooks } from '../platform/pageHooks.js';
import { installClosedReminderSetting } from './closedReminderSetting.js';
import { installDialogKeys, rememberFocus } from './dialogKit.js';
import { escapeHtml } from './markup.js';
import { navigateCalendarByYears, switchViewMode } from './navigation.js';
import { pageState } from './pageState.js';
import { printYear } from './printYear.js';
import { SHORTCUTS, shortcutAction } from './shortcutKeys.js';
import { goToToday } from './timelines.js';

const TEXT_FIELDS = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]';
// Every dialog of the page, whichever Part draws it; one that is showing has a box.
const DIALOGS = '.modal, .date-modal, .sdc-overlay, .shortcuts-overlay';

let giveFocusBack = null;

const overlay = () => document.getElementById('shortcuts-overlay');

function aDialogIsOpen() {
  return [...document.querySelectorAll(DIALOGS)].some((el) => el.getClientRects().length > 0);
}

function todayKey() {
  const today = getTodayInUserTimeZone();
  return toGregorianKey(today.y, today.m, today.d);
}

const ACTIONS = {
  previousYear: () => navigateCalendarByYears(-1),
  nextYear: () => navigateCalendarByYears(1),
  today: goToToday,
  switchView: () => switchViewMode(pageState.calendarViewMode === 'dual' ? 'Talvo-only' : 'dual'),
  allEvents: () => pageHooks.openAllEventsModal(),
  newEvent: () => pageHooks.startNewEvent(todayKey()),
  holidays: () => pageHooks.openHolidayModal(),
  exportCalendar: () => pageHooks.openCalendarExport(),
  print: printYear,
  help: openShortcutsHelp,
};

function overlayHtml() {
  const rows = SHORTCUTS.map(
    ({ keys, label }) =>
      `<tr><td>${keys.map((k) => `<kbd>${escapeHtml(k)}</kbd>`).join(' ')}</td><td>${escapeHtml(label)}</td></tr>`,
  ).join('');
  return `<div class="modal-content shortcuts-panel" role="dialog" aria-modal="true" aria-labelledby="shortcuts-title" tabindex="-1">
  <div class="shortcuts-header">
    <h2 id="shortcuts-title">Keyboard shortcuts</h2>
    <button type="button" class="shortcuts-close" aria-label="Close">×</button>
  </div>
  <table class="shortcuts-table"><tbody>${rows}</tbody></table>
  <p class="shortcuts-note">Tab and Shift+Tab move through the buttons and the day cells; Enter or Space on a day opens its events. In a dialog, Escape closes it.</p>
</div>`;
}

export function openShortcutsHelp() {
  const box = overlay();
  if (!box || !box.hidden) return;
  giveFocusBack = rememberFocus();
  box.hidden = false;
  box.querySelector('.shortcuts-panel').focus({ preventScroll: true });
}

export function closeShortcutsHelp() {
  const box = overlay();
  if (!box || box.hidden) return;
  box.hidden = true;
  giveFocusBack?.();
  giveFocusBack = null;
}

function onKeydown(event) {
  if (event.defaultPrevented || event.isComposing) return;
  const inField = Boolean(event.target.closest?.(TEXT_FIELDS));
  // Whether a dialog shows costs a layout: asked only for a key that could be a
  // shortcut, never for each letter typed into a field.
  if (!shortcutAction(event, { inField, inDialog: false })) return;
  const action = shortcutAction(event, { inField, inDialog: aDialogIsOpen() });
  if (!action) return;
  event.preventDefault();
  ACTIONS[action]();
}

/** Adds the help overlay and listens for the shortcuts. */
export function installShortcuts() {
  const box = document.createElement('div');
  box.id = 'shortcuts-overlay';
  box.className = 'shortcuts-overlay';
  box.hidden = true;
  box.innerHTML = overlayHtml();
  document.body.appendChild(box);
  const panel = box.querySelector('.shortcuts-panel');
  installClosedReminderSetting(panel);
  box.querySelector('.shortcuts-close').addEventListener('click', closeShortcutsHelp);
  box.addEventListener('click', (event) => {
    if (event.target === box) closeShortcutsHelp();
  });
  installDialogKeys(panel, { isOpen: () => !box.hidden, close: closeShortcutsHelp });
  document.addEventListener('keydown', onKeydown);
}
