// Entry of the page, read top to bottom as its start-up: the styles, each
// subsystem installed (dialog markup, DOM listeners, hooks), the page-wide
// names mirrored onto window, then the first drawing once the document is
// parsed. This is the one module that writes to window.
import { afterNextPaint, pageHooks } from './platform/index.js';
import * as views from './views/index.js';
import * as events from './events/index.js';
import * as holidays from './holidays/index.js';
import * as calendarFile from './calendarFile/index.js';

// ---- Styles, in cascade order ----
import './shell.css';
import './views/cards.css';
import './views/timelines.css';
import './views/referenceSections.css';
import './views/dayDetails.css';
import './views/solar/solarPanel.css';
import './views/drift/driftCharts.css';
import './events/days/eventChips.css';
import './holidays/holidays.css';
import './holidays/manager/holidayManager.css';
import './events/allEvents/allEvents.css';
import './events/dialog/eventDialog.css';
import './calendarFile/calendarExport.css';
import './views/shortcuts.css';
import './views/firstScreen.css';
import './views/print.css';

/**
 * Puts a subsystem's page-wide names on window: plain values as they are,
 * changing ones as accessors onto the module state that owns them.
 */
function installWindowNames(names) {
  for (const [name, descriptor] of Object.entries(Object.getOwnPropertyDescriptors(names))) {
    Object.defineProperty(window, name, { ...descriptor, configurable: true });
  }
}

function install() {
  // ---- Views: shell, year cards, timelines, day details, solar panel, drift charts ----
  views.install();
  installWindowNames(views.windowNames);

  // ---- Events: store, backup files, snapshot, occurrences, chips, reminders, event dialog, all-events browser ----
  events.install();
  installWindowNames(events.windowNames);

  // ---- Holidays: rules, feasts, the country catalogue, the holiday lines of the cards, the manager ----
  holidays.install();
  installWindowNames(holidays.windowNames);

  // ---- Calendar file: the Talvo calendar as iCalendar, its dialog, the file kept up to date ----
  calendarFile.install();
  installWindowNames(calendarFile.windowNames);
}

// ---- Start ----
function start() {
  window.scrollTo(0, 0);
  // A start after one that never finished drawing is a safe one: cards first,
  // their events after, and the list of all events open to delete what is too much.
  if (events.beginStartWatch()) events.startSafely();
  views.start();
  // The button sits in the all-events dialog, which refreshes it when it opens;
  // its first state (a hash of every list) waits until the calendar is drawn.
  afterNextPaint(() => pageHooks.updateBackupButton(), { frames: 2, longestWaitMs: 1000 });
}

const documentParsed = new Promise((resolve) => {
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', resolve, { once: true });
  } else resolve();
});

// The store opens first (the host's database, or localStorage with the
// snapshot's lost writes put back): nothing reads or writes it before.
events
  .openEventStore()
  .then(install)
  .then(() => documentParsed)
  .then(start);
