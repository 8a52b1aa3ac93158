// Public names of the events subsystem (event store, backup tracker, backup
// files and the automatic snapshot). Importing this module touches neither
// document nor window.
import { installOccurrences, occurrenceWindowNames } from './occurrencesInstall.js';

export { EventStorage, activateRenderCache, deactivateRenderCache } from './eventStorage.js';
export { BackupTracker } from './backupTracker.js';
export { hashString, computeCurrentDataHash } from './dataHash.js';
export { idText, newEventId, hasUsableId } from './eventIds.js';
export { compareDateKeys } from './linkingList.js';
export { isValidDateKey } from './dateKeys.js';
export { StoreWriteError, getDamagedListKeys } from './storeNotices.js';

export { getEventsForDate, filterEventsForCurrentView, compileRepeatRule } from './occurrences.js';
export { getCountdownEventsForDate, clearCountdownCache } from './countdowns.js';
export { getEventColor, EVENT_COLOR_PALETTE } from './eventColor.js';
export { calculateTimeBetween } from './timeBetween.js';
export { renderLinkedEventsHTML } from './linkedEvents.js';
export {
  parseReminderText,
  reminderTextProblem,
  shouldShowReminder,
  calculateTimeUntil,
} from './reminders.js';
export { updateAllDayEventChips, updateDayEventChips } from './chipsDom.js';
export {
  highlightReminderCell,
  removeReminderHighlight,
  reapplyReminderHighlights,
  playReminderSound,
  runReminderCheck,
} from './reminderCheck.js';

/** Wires the subsystem into the page; called once by page/main.js at start-up. */
export function install() {
  installOccurrences();
}

/** Page-wide names that page/main.js mirrors onto window. */
export const windowNames = {
  ...occurrenceWindowNames,
};
