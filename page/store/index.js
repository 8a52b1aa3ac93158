// Public names of the event store: the one reader and writer of the user's
// events and custom holidays, below both the events and the holidays.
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
