// The two backup buttons' flows: writing a backup file (through the desktop
// host's save dialog, else as a browser download, else shown for copying by
// hand) and reading one back through a file chooser. They touch the document
// only when called.
import { toGregorianKey } from '../../engine/dayNumbers.js';
import { getTodayInUserTimeZone } from '../../engine/timeZone.js';
import { getHostBridge } from '../../platform/hostBridge.js';
import { storageSettled } from '../../platform/storage.js';
import { updateCalendarFromInputs } from '../../views/navigation.js';
import { BackupTracker } from '../../store/backupTracker.js';
import { MAX_DOCUMENT_CHARS, importBackupText } from '../../store/backupDocument.js';
import { computeCurrentDataHash } from '../../store/dataHash.js';
import { importMergeText } from '../../store/importMerge.js';
import { EventStorage, afterUserChange } from '../../store/eventStorage.js';
import { autoSaveEvents } from '../../store/snapshot.js';

const alertUser = (text) => globalThis.alert?.(text);

/**
 * "<prefix>-2026-03-14.<extension>" for today in the user's zone: backups and
 * calendar files are named in one dated scheme.
 */
export function datedFileName(prefix, extension) {
  const today = getTodayInUserTimeZone();
  return `${prefix}-${toGregorianKey(today.y, today.m, today.d)}.${extension}`;
}

/** "talvo-calendar-backup-2026-03-14.json". */
export const backupFileName = () => datedFileName('talvo-calendar-backup', 'json');

/** Offers text as a download; throws when the page cannot start one. */
export function downloadText(text, fileName, type = 'application/json') {
  const url = URL.createObjectURL(new Blob([text], { type }));
  try {
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.style.display = 'none';
    document.body.append(link);
    link.click();
    link.remove();
  } finally {
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }
}

function recordWrittenBackup(hash) {
  BackupTracker.recordBackup(hash);
  autoSaveEvents();
}

/**
 * Shows the document for copying by hand after `message`; only a confirmed
 * copy counts as a backup.
 */
function offerCopyByHand(text, hash, message) {
  alertUser(message);
  const answer = globalThis.prompt?.('Copy this data and save to a file:', text);
  if (!answer) return 'not-saved';
  recordWrittenBackup(hash);
  return 'copied';
}

const SHOWN_NEXT = 'Your data will be shown next so you can copy it manually.';

/**
 * Writes the document through the host's save dialog. A failed write is never
 * reported as a backup: the user is told why and offered the copy by hand
 * (the host has no downloads to fall back on).
 */
async function exportThroughHost(host, text, hash, fileName) {
  let path;
  try {
    path = await host.dialog.save({
      filters: [{ name: 'JSON Backup', extensions: ['json'] }],
      defaultPath: fileName,
    });
  } catch (error) {
    console.error('Backup through the host failed:', error);
    return offerCopyByHand(
      text,
      hash,
      `⚠️ The save dialog could not open (${error.message}).\n\n${SHOWN_NEXT}`,
    );
  }
  if (path == null) return 'cancelled';
  try {
    await host.fs.writeTextFile(path, text);
  } catch (error) {
    console.error('Backup through the host failed:', error);
    return offerCopyByHand(
      text,
      hash,
      `⚠️ The backup could not be written to:\n${path}\n(${error.message})\n\n` +
        `Any earlier file there is unchanged. ${SHOWN_NEXT}`,
    );
  }
  recordWrittenBackup(hash);
  alertUser(
    `✅ Backup created successfully!\n\n💾 File saved to:\n${path}\n\nYour data has been backed up.`,
  );
  return 'saved';
}

/**
 * The export flow. Resolves to what happened: "saved" (host file), "cancelled",
 * "downloaded", "copied" (shown and confirmed) or "not-saved".
 */
export async function exportBackup() {
  const text = EventStorage.exportAllData();
  const hash = computeCurrentDataHash();
  const fileName = backupFileName();
  const host = getHostBridge();
  if (host?.dialog && host?.fs) return exportThroughHost(host, text, hash, fileName);
  try {
    downloadText(text, fileName);
  } catch (error) {
    console.error('Download failed:', error);
    return offerCopyByHand(text, hash, `⚠️ Automatic download not available.\n\n${SHOWN_NEXT}`);
  }
  recordWrittenBackup(hash);
  alertUser(
    `✅ Backup created successfully!\n\n💾 File: ${fileName}\n\n` +
      'Your data has been backed up. Please save this file in a safe location.',
  );
  return 'downloaded';
}

const IMPORT_FAILED = '❌ Failed to import events. Please check the file format.';

const MAX_NOTES_SHOWN = 10;

/** The series fields an import left out, a few lines at most, or nothing. */
function seriesNotesText(notes = []) {
  if (!notes.length) return '';
  const shown = notes.slice(0, MAX_NOTES_SHOWN);
  const more = notes.length - shown.length;
  return `${shown.join('\n')}${more ? `\n…and ${more} more like these.` : ''}\n\n`;
}

/**
 * Merges a chosen backup file (a File or Blob) into storage. afterImport runs
 * after a successful import (the all-events list refills itself there).
 * Resolves true on success.
 */
export async function importBackupFile(file, { afterImport } = {}) {
  let result;
  if (file.size > MAX_DOCUMENT_CHARS * 2) {
    result = { ok: false, error: 'the file is too large to be a backup' };
  } else {
    try {
      result = importBackupText(await file.text(), true);
    } catch (error) {
      result = { ok: false, error: error.message };
    }
  }
  if (!result.ok) {
    console.error('Failed to import data:', result.error);
    alertUser(result.storageFull ? result.error : `${IMPORT_FAILED}\n\n(${result.error})`);
    return false;
  }
  return finishImport(
    `✅ Events imported successfully!\n\n${importMergeText(result.merged)}\n\n` +
      seriesNotesText(result.notes) +
      '⚠️ Remember to create a new backup after importing.',
    afterImport,
  );
}

/**
 * After an import was stored: the backup button, the calendar and (through
 * afterImport) the all-events list, then the message once the import is on
 * disk. Resolves true then; false when the storage refused it (the refusal
 * has told the user, and taken the import back).
 */
export async function finishImport(message, afterImport) {
  afterUserChange();
  const stored = await storageSettled();
  updateCalendarFromInputs();
  afterImport?.();
  if (!stored) return false;
  alertUser(message);
  globalThis.scrollTo?.({ top: 0, behavior: 'smooth' });
  return true;
}

/** Opens an off-screen file chooser for the `accept` types; onFile gets the chosen file. */
export function chooseFile(accept, onFile) {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = accept;
  input.style.cssText = 'position:fixed;left:-10000px;top:0;';
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    input.remove();
    if (file) onFile(file);
  });
  input.addEventListener('cancel', () => input.remove());
  document.body.append(input);
  input.click();
  return input;
}

/** The import flow: a file chooser for .json files, then importBackupFile. */
export function importBackup(options = {}) {
  return chooseFile('.json', (file) => importBackupFile(file, options));
}
