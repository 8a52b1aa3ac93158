// Opening the event dialog on a Gregorian day from outside the cards (a
// notification, a keyboard shortcut), with the same dates a click on the day's
// cell would pass.
import { calculateAMFromGregorian } from '../../engine/index.js';
import { expandEventForm, openEventModal } from './eventEditor.js';

export function openEventModalOnDay(dateKey) {
  const am = calculateAMFromGregorian(dateKey);
  const amDate = am?.amMonth ? { m: am.amMonth, d: am.amDay, y: am.amYear } : null;
  openEventModal(dateKey, dateKey, amDate, false);
}

/** The day's dialog with the form open and the title field focused. */
export function startNewEvent(dateKey) {
  openEventModalOnDay(dateKey);
  expandEventForm();
  document.getElementById('event-title')?.focus();
}
