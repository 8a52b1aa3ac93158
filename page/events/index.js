// Public names of the events subsystem (event store, backup tracker, backup
// files and the automatic snapshot). Importing this module touches neither
// document nor window.
export { EventStorage, activateRenderCache, deactivateRenderCache } from './eventStorage.js';
export { BackupTracker } from './backupTracker.js';
export { hashString, computeCurrentDataHash } from './dataHash.js';
export { idText, newEventId, hasUsableId } from './eventIds.js';
export { compareDateKeys } from './linkingList.js';
export { isValidDateKey } from './dateKeys.js';
export { StoreWriteError, getDamagedListKeys } from './storeNotices.js';
