// Public names of the events subsystem (event store, backup tracker, backup
// files, the automatic snapshot, occurrences, chips, reminders, the event
// dialog and the all-events browser). Importing this module touches neither
// document nor window; install() wires the page once at start-up.
import { eventDialogWindowNames, installEventDialog } from './dialog/eventDialog.js';
import { registerPageHooks } from '../platform/pageHooks.js';
import { BackupTracker } from '../store/backupTracker.js';
import { installBackupButton, updateBackupButton } from './backup/backupButton.js';
import { exportBackup, importBackup, importBackupFile } from './backup/backupFlows.js';
import { exportIcs, importIcs, importIcsFile } from './ics/icsFlows.js';
import { computeCurrentDataHash, hashString, invalidateDataHash } from '../store/dataHash.js';
import { EventStorage } from '../store/eventStorage.js';
import { scheduleOrphanedLinkCleanup } from '../store/orphanCleanup.js';
import { installOccurrences, occurrenceWindowNames } from './days/occurrencesInstall.js';
import { installTalvoScopeNote } from './days/talvoScopeNote.js';
import {
  installAllEvents,
  openAllEventsModal,
  goToEvent,
  renderAllEventsList,
} from './allEvents/allEventsDialog.js';
import {
  autoSaveEvents,
  installSnapshot,
  loadEmbeddedEvents,
  saveEventsToHTML,
  snapshotSettled,
  talvoPrepareToQuit,
} from '../store/snapshot.js';
import {
  STORAGE_FULL_MESSAGE,
  WRITE_FAILED_MESSAGE,
  notifyUser,
  setStoreNotifier,
} from '../store/storeNotices.js';
import { continueWithShownData, storeState } from '../store/storeStartup.js';
import { showStoreProblem } from './backup/storeProblemBanner.js';
import { endStartWatch } from './days/safeStart.js';
import { getStorage, storageSettled } from '../platform/storage.js';
import { updateCalendarFromInputs } from '../views/navigation.js';
import { openEventModalOnDay, startNewEvent } from './dialog/openDay.js';
import { installReminderNotices } from './days/reminderNotice.js';
import { flushReminderSchedule, installReminderSchedule } from './days/reminderScheduleWriter.js';
import { startReminderSession } from './days/missedReminders.js';
import { masterTimelineMarkBox } from './allEvents/masterTimeline.js';

// The store's public names, for the page's start-up and the window.
export * from '../store/index.js';
export {
  exportBackup,
  importBackup,
  importBackupFile,
  backupFileName,
} from './backup/backupFlows.js';
export {
  exportIcs,
  importIcs,
  importIcsFile,
  importIcsText,
  buildIcsExport,
} from './ics/icsFlows.js';
export {
  renderAllEventsList,
  openAllEventsModal,
  closeAllEventsModal,
  goToEvent,
} from './allEvents/allEventsDialog.js';
export {
  aeScrollToId,
  aeSetAnchor,
  aeRestoreScroll,
  aeScrollEvent,
  aeHoldStart,
  aeHoldStop,
} from './allEvents/allEventsList.js';

export {
  getEventsForDate,
  filterEventsForCurrentView,
  compileRepeatRule,
} from './days/occurrences.js';
export { getCountdownEventsForDate, clearCountdownCache } from './days/countdowns.js';
export { getEventColor, EVENT_COLOR_PALETTE } from './days/eventColor.js';
export { calculateTimeBetween } from './days/timeBetween.js';
export { renderLinkedEventsHTML } from './dialog/linkedEvents.js';
export {
  parseReminderText,
  reminderTextProblem,
  shouldShowReminder,
  calculateTimeUntil,
} from './days/reminders.js';
export { updateAllDayEventChips, updateDayEventChips } from './days/chipsDom.js';
export { startEventsInSlices } from './days/chipsInSlices.js';
export { beginStartWatch, startSafely } from './days/safeStart.js';
export {
  highlightReminderCell,
  removeReminderHighlight,
  reapplyReminderHighlights,
  playReminderSound,
  runReminderCheck,
} from './days/reminderCheck.js';
export { reminderNotice } from './days/reminderNotice.js';
export { openEventModalOnDay, startNewEvent } from './dialog/openDay.js';

/** The view and the backup button again, after the stored data changed under them. */
function redrawAfterStoreChange() {
  invalidateDataHash();
  updateCalendarFromInputs();
  updateBackupButton();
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
  installBackupButton();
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
    updateBackupButton,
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
