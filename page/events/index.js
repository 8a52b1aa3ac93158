// Public names of the events subsystem (event store, backup tracker, backup
// files, the automatic snapshot, occurrences, chips, reminders, the event
// dialog and the all-events browser). Importing this module touches neither
// document nor window; install() wires the page once at start-up.
import { eventDialogWindowNames, installEventDialog } from './eventDialog.js';
import { registerPageHooks } from '../platform/pageHooks.js';
import { BackupTracker } from './backupTracker.js';
import { exportBackup, importBackup, importBackupFile } from './backupFlows.js';
import { exportIcs, importIcs, importIcsFile } from './icsFlows.js';
import { computeCurrentDataHash, hashString, invalidateDataHash } from './dataHash.js';
import { EventStorage } from './eventStorage.js';
import { scheduleOrphanedLinkCleanup } from './orphanCleanup.js';
import { installOccurrences, occurrenceWindowNames } from './occurrencesInstall.js';
import { installTalvoScopeNote } from './talvoScopeNote.js';
import {
  installAllEvents,
  openAllEventsModal,
  goToEvent,
  renderAllEventsList,
} from './allEventsDialog.js';
import {
  autoSaveEvents,
  installSnapshot,
  loadEmbeddedEvents,
  saveEventsToHTML,
  snapshotSettled,
  talvoPrepareToQuit,
} from './snapshot.js';
import {
  STORAGE_FULL_MESSAGE,
  WRITE_FAILED_MESSAGE,
  notifyUser,
  setStoreNotifier,
} from './storeNotices.js';
import { continueWithShownData, storeState } from './storeStartup.js';
import { showStoreProblem } from './storeProblemBanner.js';
import { endStartWatch } from './safeStart.js';
import { getStorage, storageSettled } from '../platform/storage.js';
import { updateCalendarFromInputs } from '../views/navigation.js';
import { openEventModalOnDay, startNewEvent } from './openDay.js';
import { installReminderNotices } from './reminderNotice.js';
import { flushReminderSchedule, installReminderSchedule } from './reminderScheduleWriter.js';
import { startReminderSession } from './missedReminders.js';
import { masterTimelineMarkBox } from './masterTimeline.js';

export { EventStorage, activateRenderCache, deactivateRenderCache } from './eventStorage.js';
export { BackupTracker } from './backupTracker.js';
export { hashString, computeCurrentDataHash } from './dataHash.js';
export { idText, newEventId, hasUsableId } from './eventIds.js';
export { compareDateKeys } from './linkingList.js';
export { isValidDateKey } from './dateKeys.js';
export { StoreWriteError, getDamagedListKeys } from './storeNotices.js';
export {
  autoSaveEvents,
  saveEventsToHTML,
  snapshotSettled,
  loadEmbeddedEvents,
} from './snapshot.js';
export { openEventStore } from './storeStartup.js';
export { exportBackup, importBackup, importBackupFile, backupFileName } from './backupFlows.js';
export { exportIcs, importIcs, importIcsFile, importIcsText, buildIcsExport } from './icsFlows.js';
export {
  renderAllEventsList,
  openAllEventsModal,
  closeAllEventsModal,
  goToEvent,
} from './allEventsDialog.js';
export {
  aeScrollToId,
  aeSetAnchor,
  aeRestoreScroll,
  aeScrollEvent,
  aeHoldStart,
  aeHoldStop,
} from './allEventsList.js';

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
export { startEventsInSlices } from './chipsInSlices.js';
export { beginStartWatch, startSafely } from './safeStart.js';
export {
  highlightReminderCell,
  removeReminderHighlight,
  reapplyReminderHighlights,
  playReminderSound,
  runReminderCheck,
} from './reminderCheck.js';
export { reminderNotice } from './reminderNotice.js';
export { openEventModalOnDay, startNewEvent } from './openDay.js';

/** The view and the backup button again, after the stored data changed under them. */
function redrawAfterStoreChange() {
  invalidateDataHash();
  updateCalendarFromInputs();
  BackupTracker.updateBackupButton();
}

/** The database refused a change: it was taken back, and the user hears why. */
function watchRefusals() {
  getStorage()?.onRefusal?.((kind) => {
    notifyUser(kind === 'full' ? STORAGE_FULL_MESSAGE : WRITE_FAILED_MESSAGE);
    redrawAfterStoreChange();
  });
}

/**
 * Start-up, once the store is open (openEventStore): messages to the user, the
 * snapshot, the link cleanup, the page hooks.
 */
export function install() {
  // Shown after the current task, so a render or a save finishes first.
  setStoreNotifier((message) => setTimeout(() => globalThis.alert(message), 0));
  let stopSnapshot = installSnapshot({ periodic: storeState.mode === 'database' });
  watchRefusals();
  showStoreProblem(storeState, async () => {
    await continueWithShownData();
    // The database now holds the data: the snapshot takes its cadence, once.
    stopSnapshot();
    stopSnapshot = installSnapshot({ periodic: true });
    watchRefusals();
    redrawAfterStoreChange();
  });
  scheduleOrphanedLinkCleanup();
  registerPageHooks({
    updateBackupButton: () => BackupTracker.updateBackupButton(),
  });
  installOccurrences();
  installTalvoScopeNote();
  installAllEvents();
  registerPageHooks({ openAllEventsModal });
  installEventDialog();
  registerPageHooks({ startNewEvent });
  installReminderNotices(openEventModalOnDay);
  installReminderSchedule();
  startReminderSession(openEventModalOnDay);
}

export const windowNames = {
  EventStorage,
  BackupTracker,
  hashString,
  computeCurrentDataHash,
  autoSaveEvents,
  saveEventsToHTML,
  snapshotSettled,
  storeSettled: storageSettled,
  // The snapshot's answer; the reminder schedule is brought up to date alongside.
  // An orderly close: the start counts as finished, the snapshot and the reminder schedule follow the data.
  talvoPrepareToQuit: () => {
    endStartWatch();
    return Promise.all([talvoPrepareToQuit(), flushReminderSchedule()]).then(
      ([written]) => written,
    );
  },
  loadEmbeddedEvents,
  exportBackup,
  importBackup,
  importBackupFile,
  exportIcs,
  importIcs,
  importIcsFile,
  ...occurrenceWindowNames,
  goToEvent,
  renderAllEventsList,
  masterTimelineMarkBox,
  ...eventDialogWindowNames,
};
