// Whether the stored data changed since the last backup file was written, and
// the backup button's two states that show it.
import { getStorage } from '../platform/storage.js';
import { computeCurrentDataHash } from './dataHash.js';
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  REPEATING_KEY,
  readStoredList,
  storageKeysWithPrefix,
} from './storeLists.js';

const BUTTON_STATES = {
  needed: {
    background: '#d97706',
    title: '⚠️ Unbackedup changes — click to create backup',
    text: '⚠️ Create Backup',
  },
  done: { background: '#059669', title: '✅ All events backed up', text: '✅ Backed Up' },
};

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
    this.updateBackupButton();
  },

  recordDataChange() {
    this.updateBackupButton();
  },

  needsBackup() {
    const lastHash = this.getLastBackupHash();
    if (lastHash !== null) return computeCurrentDataHash() !== lastHash;
    return (
      storageKeysWithPrefix(EVENTS_PREFIX).length > 0 ||
      readStoredList(REPEATING_KEY).length > 0 ||
      readStoredList(HOLIDAYS_KEY).length > 0
    );
  },

  updateBackupButton() {
    const button = globalThis.document?.getElementById('export-btn');
    if (!button) return;
    const state = this.needsBackup() ? BUTTON_STATES.needed : BUTTON_STATES.done;
    button.style.background = state.background;
    button.title = state.title;
    button.textContent = state.text;
  },
};
