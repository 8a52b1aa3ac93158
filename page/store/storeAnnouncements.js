// What the store tells the page without knowing who listens: each committed
// change of the user's data (with a promise of whether it reached the disk)
// and each backup file recorded. The backup button and the "saved" flash
// listen here, so the store never reaches for a button.
const changeListeners = new Set();
const backupListeners = new Set();

function listen(set, fn) {
  set.add(fn);
  return () => set.delete(fn);
}

/** fn(saved) after each committed change; saved resolves true once it is on disk. */
export const onUserChange = (fn) => listen(changeListeners, fn);

/** fn() after a backup file was recorded as holding the data. */
export const onBackupRecorded = (fn) => listen(backupListeners, fn);

export function announceUserChange(saved) {
  for (const fn of changeListeners) fn(saved);
}

export function announceBackupRecorded() {
  for (const fn of backupListeners) fn();
}
