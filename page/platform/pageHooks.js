// Calls that point upward in the page's import graph (a view asking the event
// dialog to open, a render re-applying reminder highlights) go through this
// registry instead of page-wide window names. The list of names is fixed:
// page/main.js fills them from the subsystems that own them, a hook that no
// subsystem has filled yet does nothing, and a misspelt name fails loudly
// (registering it throws; calling it is a TypeError) instead of doing nothing.
const HOOK_NAMES = [
  // Event dialog: open for a day (dateKey, displayDate, amDate, fromCell), close.
  'openEventModal',
  'closeEventModal',
  // The event dialog on a Gregorian day with its form open for a new event.
  'startNewEvent',
  // All-events browser and the holiday manager.
  'openAllEventsModal',
  'openHolidayModal',
  // The "Export the calendar" dialog (the Talvo calendar as an iCalendar file).
  'openCalendarExport',
  // After every year render: reminder glows and the day-details highlight.
  'reapplyReminderHighlights',
  'reapplyDateHighlight',
  // Start-up: style the backup button, lock the countdown inputs until the
  // event form opens.
  'updateBackupButton',
  'disableCountdownInputs',
];

const noop = () => undefined;

/** The hooks by name; each does nothing until a subsystem registers it. */
export const pageHooks = Object.seal(Object.fromEntries(HOOK_NAMES.map((n) => [n, noop])));

/** Fills hooks by name; an unknown name or a non-function is a programming error. */
export function registerPageHooks(partial) {
  for (const [name, fn] of Object.entries(partial ?? {})) {
    if (!HOOK_NAMES.includes(name)) throw new Error(`unknown page hook "${name}"`);
    if (typeof fn !== 'function') throw new TypeError(`page hook "${name}" must be a function`);
    pageHooks[name] = fn;
  }
}

/** Names of the hooks, for tests and diagnostics. */
export const PAGE_HOOK_NAMES = Object.freeze([...HOOK_NAMES]);
