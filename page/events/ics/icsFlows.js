// The two calendar-file buttons: writing the events as an .ics file (through
// the desktop host's save dialog, else as a browser download) and reading one
// from any calendar program into the store, all or nothing, with a summary of
// what was carried and what was not. They touch the document only when called.
import { getTodayInUserTimeZone } from '../../engine/timeZone.js';
import { toGregorianKey } from '../../engine/dayNumbers.js';
import { getTimeZone, now } from '../../platform/clock.js';
import { getHostBridge } from '../../platform/hostBridge.js';
import { chooseFile, datedFileName, downloadText, finishImport } from '../backup/backupFlows.js';
import { EventStorage } from '../../store/eventStorage.js';
import { idText } from '../../store/eventIds.js';
import { exportSummaryText, importSummaryText, stageIcsEvents } from './icsImport.js';
import { MAX_FILE_CHARS, readIcsText } from './icsRead.js';
import { buildIcsText } from './icsWrite.js';
import {
  EVENTS_PREFIX,
  ListBatch,
  dayKeyOf,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';
import { StoreWriteError } from '../../store/storeNotices.js';

const alertUser = (text) => globalThis.alert?.(text);
const NOTHING_CHANGED = 'Nothing was changed in your calendar.';

/** Every stored event as {record, listKey} (listKey null for a series), optionally only some ids. */
export function eventsToExport(onlyIds = null) {
  const items = [];
  const wanted = (record) => !onlyIds || onlyIds.has(idText(record.id));
  for (const storageKey of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const listKey = dayKeyOf(storageKey);
    for (const record of EventStorage.getEvents(listKey)) {
      if (wanted(record)) items.push({ record, listKey });
    }
  }
  for (const record of EventStorage.getRepeatingEvents()) {
    if (wanted(record)) items.push({ record, listKey: null });
  }
  return items;
}

/** The file for the stored events (options.onlyIds: a Set of id texts). */
export function buildIcsExport({ onlyIds = null } = {}) {
  return buildIcsText(eventsToExport(onlyIds), {
    zone: getTimeZone(),
    now: now(),
    year: getTodayInUserTimeZone().y,
  });
}

/** "talvo-calendar-2026-03-14.ics" for today in the user's zone. */
export const icsFileName = () => datedFileName('talvo-calendar', 'ics');

/** Saves through the host's dialog; resolves to the path, null when cancelled; throws on failure. */
async function saveThroughHost(host, text, fileName) {
  const path = await host.dialog.save({
    filters: [{ name: 'iCalendar', extensions: ['ics'] }],
    defaultPath: fileName,
  });
  if (path != null) await host.fs.writeTextFile(path, text);
  return path;
}

/**
 * The export flow. Resolves to "saved" (host file), "downloaded", "cancelled",
 * "empty" (nothing to write) or "failed" (the user was told why).
 */
export async function exportIcs(options = {}) {
  const built = buildIcsExport(options);
  if (built.written === 0) {
    alertUser(
      built.leftOut.length
        ? exportSummaryText(built, 'no file: nothing could be written')
        : 'There are no events to export.',
    );
    return 'empty';
  }
  const fileName = icsFileName();
  const host = getHostBridge();
  try {
    if (host?.dialog && host?.fs) {
      const path = await saveThroughHost(host, built.text, fileName);
      if (path == null) return 'cancelled';
      alertUser(exportSummaryText(built, path));
      return 'saved';
    }
    downloadText(built.text, fileName, 'text/calendar');
  } catch (error) {
    console.error('Calendar export failed:', error);
    alertUser(
      `❌ The calendar file could not be saved (${error.message}).\n\n` +
        'No file was written; any earlier file there is unchanged.',
    );
    return 'failed';
  }
  alertUser(exportSummaryText(built, fileName));
  return 'downloaded';
}

/**
 * Reads a calendar file's text into the store as one write. Resolves to
 * {ok: true, read, staged} or {ok: false, error, storageFull}; on failure the
 * store is as it was.
 */
export async function importIcsText(text) {
  const today = getTodayInUserTimeZone();
  const read = await readIcsText(text, {
    zone: getTimeZone(),
    todayKey: toGregorianKey(today.y, today.m, today.d),
  });
  if (!read.ok) return read;
  const batch = new ListBatch();
  const staged = stageIcsEvents(batch, read.incoming, now().toISOString());
  try {
    if (batch.changed) batch.commit();
  } catch (error) {
    if (!(error instanceof StoreWriteError)) throw error;
    return { ok: false, error: error.message, storageFull: error.storageFull };
  }
  return { ok: true, read, staged };
}

/** Imports a chosen .ics file (a File or Blob); resolves true when something was stored. */
export async function importIcsFile(file, { afterImport } = {}) {
  let result;
  if (file.size > MAX_FILE_CHARS * 2) {
    result = { ok: false, error: 'the file is too large' };
  } else {
    try {
      result = await importIcsText(await file.text());
    } catch (error) {
      console.error('Calendar import failed:', error);
      result = { ok: false, error: 'it could not be read to its end' };
    }
  }
  if (!result.ok) {
    console.error('Calendar import failed:', result.error);
    alertUser(
      result.storageFull
        ? result.error
        : `❌ The calendar file could not be imported: ${result.error}.\n\n${NOTHING_CHANGED}`,
    );
    return false;
  }
  const summary = importSummaryText(result.read, result.staged);
  if (result.staged.added + result.staged.updated === 0) {
    alertUser(`${summary}\n\n${NOTHING_CHANGED}`);
    return false;
  }
  return finishImport(summary, afterImport);
}

/** The import flow: a file chooser for calendar files, then importIcsFile. */
export function importIcs(options = {}) {
  return chooseFile('.ics,.ical,.ifb,.icalendar,text/calendar', (file) =>
    importIcsFile(file, options),
  );
}
