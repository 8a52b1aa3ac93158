// Which key does what. Pure: the keydown handler and the help overlay read
// this table, and node's tests read it without a document.

/** The shortcuts in the order the help overlay lists them. */
export const SHORTCUTS = [
  { action: 'previousYear', keys: ['←', '['], label: 'Previous year' },
  { action: 'nextYear', keys: ['→', ']'], label: 'Next year' },
  { action: 'today', keys: ['T'], label: 'Go to today' },
  { action: 'switchView', keys: ['V'], label: 'Switch view (Gregorian + Talvo / Talvo only)' },
  { action: 'allEvents', keys: ['E', '/'], label: 'All events, with the search box ready' },
  { action: 'newEvent', keys: ['N'], label: 'New event on today' },
  { action: 'holidays', keys: ['H'], label: 'Manage holidays' },
  { action: 'exportCalendar', keys: ['X'], label: 'Export the calendar (.ics, kept file)' },
  { action: 'print', keys: ['P', 'Ctrl+P'], label: 'Print the year' },
  { action: 'help', keys: ['?'], label: 'Show these shortcuts' },
];

const PLAIN_KEYS = {
  ArrowLeft: 'previousYear',
  '[': 'previousYear',
  ArrowRight: 'nextYear',
  ']': 'nextYear',
  t: 'today',
  v: 'switchView',
  e: 'allEvents',
  '/': 'allEvents',
  n: 'newEvent',
  h: 'holidays',
  x: 'exportCalendar',
  p: 'print',
  '?': 'help',
};

/**
 * The action of a key press, or null. Ctrl+P (Cmd+P) prints from anywhere;
 * the other keys count only without Ctrl, Alt or Meta, and only when the key
 * does not belong to a text field or an open dialog (`inField`, `inDialog`).
 */
export function shortcutAction({ key, ctrlKey, metaKey, altKey }, { inField, inDialog }) {
  const lower = typeof key === 'string' && key.length === 1 ? key.toLowerCase() : key;
  if ((ctrlKey || metaKey) && !altKey && lower === 'p') return 'print';
  if (ctrlKey || metaKey || altKey || inField || inDialog) return null;
  return PLAIN_KEYS[lower] ?? null;
}
