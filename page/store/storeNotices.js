// Problems with the stored data that the user must hear about: a stored list
// that cannot be read (reported once per key) and a write the storage refused.
// The page installs a notifier that shows the text; without one (Node) the text
// goes to the console only.

let notifier = null;
const reportedDamaged = new Set();
let pendingDamaged = [];

/** Installs the function that shows a message to the user. */
export function setStoreNotifier(fn) {
  notifier = fn;
}

export function notifyUser(message) {
  if (notifier) notifier(message);
}

export const STORAGE_FULL_MESSAGE =
  '❌ The change could not be saved: the calendar’s storage is full.\n\n' +
  'Your data as it was before this change is intact; nothing was lost.\n\n' +
  'Create a backup file (📅 View All Events, then Create Backup) to keep your events safe, then delete events you no longer need to make room.';

export const WRITE_FAILED_MESSAGE =
  '❌ The change could not be saved: the calendar’s storage refused the write.\n\n' +
  'Your data as it was before this change is intact; nothing was lost.\n\n' +
  'Create a backup file (📅 View All Events, then Create Backup) to keep your events safe.';

export const SNAPSHOT_FAILED_MESSAGE =
  '❌ The change was not saved for certain: its copy on disk (the snapshot in the profile folder) could not be written; the disk may be full.\n\n' +
  'Create a backup file (📅 View All Events, then Create Backup) to keep your events safe, and make room on the disk.';

export const READ_ONLY_MESSAGE =
  '❌ The change could not be saved: the calendar is showing a snapshot, read-only, because its database could not be opened.\n\n' +
  'Choose "Restore this snapshot" in the message at the top of the window to continue with it, or close the calendar and look at the database file.';

/** Why a write was refused while the storage is read-only. */
export const readOnlyRefusal = () =>
  Object.assign(new Error('the storage is read-only'), { name: 'ReadOnlyStorage' });

/** A storage write refused as a whole; the stored lists are as they were before it. */
export class StoreWriteError extends Error {
  constructor(cause) {
    const full = isQuotaError(cause);
    const readOnly = cause?.name === 'ReadOnlyStorage';
    super(readOnly ? READ_ONLY_MESSAGE : full ? STORAGE_FULL_MESSAGE : WRITE_FAILED_MESSAGE, {
      cause,
    });
    this.name = 'StoreWriteError';
    this.storageFull = full;
  }
}

export function isQuotaError(error) {
  return (
    error?.name === 'QuotaExceededError' ||
    error?.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
    error?.code === 22
  );
}

/**
 * A stored list that is not a JSON array of records: it is read as empty and
 * its text kept; the user hears about each such key once per page load (keys
 * found during one task are told together).
 */
export function reportDamagedList(storageKey) {
  if (reportedDamaged.has(storageKey)) return;
  reportedDamaged.add(storageKey);
  console.error('Damaged stored list kept unchanged:', storageKey);
  if (pendingDamaged.length === 0) setTimeout(flushDamagedReport, 0);
  pendingDamaged.push(storageKey);
}

function flushDamagedReport() {
  const keys = pendingDamaged;
  pendingDamaged = [];
  if (keys.length === 0) return;
  notifyUser(
    `⚠️ Some saved data could not be read (${keys.join(', ')}).\n\n` +
      'It was kept unchanged and is left out of the calendar and of backup files; ' +
      'everything else works as usual.',
  );
}

/** The keys reported as damaged since the page loaded. */
export function getDamagedListKeys() {
  return [...reportedDamaged];
}
