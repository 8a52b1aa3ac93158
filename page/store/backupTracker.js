// Whether the stored data changed since the last backup file was written:
// "done" only while the data hash equals that of the last backup file written;
// an empty store (a fresh profile, or after Delete All) has nothing to back up.
import { getStorage } from '../platform/storage.js';
import { computeCurrentDataHash } from './dataHash.js';
import { announceBackupRecorded } from './storeAnnouncements.js';
import { EVENTS_PREFIX, HOLIDAYS_KEY, REPEATING_KEY, inspectStoredList } from './storeLists.js';

/** Whether a list holds something (a damaged list counts: its text is still there). */
function holdsData(key) {
  const { text, status } = inspectStoredList(key);
  return status !== 'absent' && text.trim() !== '[]';
}

/** Whether any list holds something; stops at the first that does. */
export function hasStoredData() {
  if (holdsData(REPEATING_KEY) || holdsData(HOLIDAYS_KEY)) return true;
  const storage = getStorage();
  for (let i = 0; i < (storage?.length ?? 0); i++) {
    const key = storage.key(i);
    if (key?.startsWith(EVENTS_PREFIX) && holdsData(key)) return true;
  }
  return false;
}

export const BackupTracker = {
  HASH_KEY: 'am-last-backup-hash',

  getLastBackupHash() {
    return getStorage()?.getItem(this.HASH_KEY) ?? null;
  },

  /**
   * Remembers the data as backed up. hash: the data hash taken when the backup
   * document was built (the data may have changed while the file was written).
   */
  recordBackup(hash = computeCurrentDataHash()) {
    try {
      getStorage()?.setItem(this.HASH_KEY, hash);
    } catch (error) {
      console.error('Could not record the backup:', error);
    }
    announceBackupRecorded();
  },

  /** "empty" (nothing stored), "done" (the last backup file holds these data) or "needed". */
  backupState() {
    if (!hasStoredData()) return 'empty';
    return computeCurrentDataHash() === this.getLastBackupHash() ? 'done' : 'needed';
  },

  needsBackup() {
    return this.backupState() === 'needed';
  },
};
