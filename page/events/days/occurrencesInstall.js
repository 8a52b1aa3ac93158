// Wiring of occurrences, chips and reminders into the page: the year cards'
// chip hooks and render cache (chips left out while a start draws them in
// slices), the chip clicks, the reminder check and its re-application after
// renders.
import { registerPageHooks } from '../../platform/pageHooks.js';
import { registerCardHooks } from '../../views/cardHooks.js';
import { installChipClicks, updateAllDayEventChips, updateDayEventChips } from './chipsDom.js';
import { chipsDeferred, onCardsDrawingStart, startEventsInSlices } from './chipsInSlices.js';
import { beginStartWatch, startSafely } from './safeStart.js';
import { getCountdownEventsForDate } from './countdowns.js';
import { getEventColor } from './eventColor.js';
import { countdownChipsHtml, eventChipsHtml, resetChipMemo } from './eventChips.js';
import { activateRenderCache, deactivateRenderCache } from '../../store/eventStorage.js';
import { filterEventsForCurrentView, getEventsForDate } from './occurrences.js';
import {
  reapplyReminderHighlights,
  runReminderCheck,
  startReminderCheck,
} from './reminderCheck.js';
import { calculateTimeUntil, parseReminderText, shouldShowReminder } from './reminders.js';
import { calculateTimeBetween } from './timeBetween.js';

export function installOccurrences() {
  registerCardHooks({
    beforeRender: () => {
      resetChipMemo();
      activateRenderCache();
      onCardsDrawingStart();
    },
    afterRender: deactivateRenderCache,
    eventChipsHtml: (cell) => (chipsDeferred() ? '' : eventChipsHtml(cell)),
    countdownChipsHtml: (cell) => (chipsDeferred() ? '' : countdownChipsHtml(cell)),
  });
  registerPageHooks({ reapplyReminderHighlights });
  installChipClicks();
  startReminderCheck();
}

export const occurrenceWindowNames = {
  getEventsForDate,
  getCountdownEventsForDate,
  filterEventsForCurrentView,
  getEventColor,
  calculateTimeBetween,
  parseReminderText,
  shouldShowReminder,
  calculateTimeUntil,
  updateAllDayEventChips,
  updateDayEventChips,
  reapplyReminderHighlights,
  runReminderCheck,
  startEventsInSlices,
  beginStartWatch,
  startSafely,
};
