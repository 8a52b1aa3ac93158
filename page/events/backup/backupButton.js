// The backup button's look follows the data: "Backed Up" only while the last
// backup file holds the stored data, "Create Backup" when changes are not yet
// in one, and neither while nothing is stored. It listens to the store's
// announcements, and so does the "saved" flash.
import { BackupTracker } from '../../store/backupTracker.js';
import { onBackupRecorded, onUserChange } from '../../store/storeAnnouncements.js';
import { triggerSync } from './saveIndicator.js';

const BUTTON_STATES = {
  needed: {
    background: '#d97706',
    title: '⚠️ Changes not yet backed up — click to create a backup',
    text: '⚠️ Create Backup',
  },
  done: { background: '#059669', title: '✅ All events backed up', text: '✅ Backed Up' },
  // The dialog's own button colour.
  empty: {
    background: '',
    title: 'Nothing to back up yet: no events or holidays are stored',
    text: '💾 Create Backup',
  },
};

export function updateBackupButton() {
  const button = globalThis.document?.getElementById('export-btn');
  if (!button) return;
  const state = BUTTON_STATES[BackupTracker.backupState()];
  button.style.background = state.background;
  button.title = state.title;
  button.textContent = state.text;
}

let installed = false;

/** Restyles the button after every change and backup; flashes "saved" once a change is on disk. */
export function installBackupButton() {
  if (installed) return;
  installed = true;
  onBackupRecorded(updateBackupButton);
  onUserChange((saved) => {
    updateBackupButton();
    saved.then((onDisk) => onDisk && triggerSync());
  });
}
