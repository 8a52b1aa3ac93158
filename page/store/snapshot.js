// The automatic snapshot: the backup document of all data. Inside the desktop
// host it is a file in the profile folder (written durably by the host); in a
// plain browser it is the "am-embedded-backup" key.
//
// Where the store writes synchronously to storage that may lose its last
// writes (localStorage), the snapshot is rewritten after every committed
// change and read once at start-up. Where the store is the host's database,
// every change is on disk when it is saved, so the snapshot is only the way
// back to an earlier day: written at start-up when today has none, at most
// once every ten minutes after changes, and when the window closes.
//
// The snapshot carries the data generation it was taken at. At start-up it is
// applied only when it is newer than the stored data (storage lost its last
// writes, say to a hard kill), and then it replaces the stored lists
// entirely, deletions included. A snapshot that could not be written keeps
// its older generation, so it is never newer: the restore never brings back
// deleted events nor reverts edits.
import { afterNextPaint } from '../platform/afterNextPaint.js';
import { hasStoredData } from './backupTracker.js';
import { now } from '../platform/clock.js';
import { getHostBridge } from '../platform/hostBridge.js';
import { getStorage } from '../platform/storage.js';
import {
  buildBackupDocumentText,
  parseBackupDocument,
  stageDocumentReplacement,
} from './backupDocument.js';
import { ListBatch, SNAPSHOT_KEY, onListsWritten, readGeneration } from './storeLists.js';

function hostProfile() {
  const profile = getHostBridge()?.profile;
  return typeof profile?.writeSnapshot === 'function' ? profile : null;
}

/** The snapshot document: the backup document plus the data generation. */
export function snapshotText() {
  return buildBackupDocumentText({ generation: readGeneration() });
}

/**
 * Writes a snapshot text; resolves true once written, false (logged) when the
 * host could not write it.
 */
export async function saveEventsToHTML(text) {
  const profile = hostProfile();
  try {
    if (profile) await profile.writeSnapshot(text);
    else getStorage()?.setItem(SNAPSHOT_KEY, text);
    return true;
  } catch (error) {
    console.error('Failed to embed data:', error);
    // A stale copy in storage only takes room: it is older than the data,
    // which are in the same storage, so the change is kept all the same.
    if (!profile) getStorage()?.removeItem(SNAPSHOT_KEY);
    return !profile;
  }
}

let inFlight = null;
let queued = null;

/**
 * Rewrites the snapshot from the stored data. While a write is under way the
 * requests made meanwhile share one more write after it, built then from the
 * newest data. Resolves when a snapshot holding this moment's data is written.
 */
export function autoSaveEvents() {
  if (!inFlight) {
    inFlight = saveEventsToHTML(snapshotText()).finally(() => {
      inFlight = null;
    });
    return inFlight;
  }
  queued ??= inFlight.then(() => {
    queued = null;
    return autoSaveEvents();
  });
  return queued;
}

let latestRequest = Promise.resolve(true);
let scheduled = null;
let prepareToQuit = () => Promise.resolve(true);

/**
 * Keeps the snapshot following the data: after every committed change (changes
 * made together share one), or with `periodic` on the cadence of a store that
 * is durable by itself.
 */
export function installSnapshot({ periodic = false } = {}) {
  if (periodic) return installPeriodicSnapshot();
  let cancel = null;
  const stop = onListsWritten(() => {
    scheduled ??= new Promise((resolve) => {
      cancel = afterNextPaint(() => {
        scheduled = null;
        resolve(autoSaveEvents());
      });
    });
    latestRequest = scheduled;
  });
  return () => {
    stop();
    cancel?.();
    scheduled = null;
  };
}

export const SNAPSHOT_INTERVAL_MS = 10 * 60 * 1000;
const todaysCopyName = (date) =>
  `snapshot-${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}-${String(date.getDate()).padStart(2, '0')}.json`;

function installPeriodicSnapshot() {
  let dirty = false;
  let lastWritten = -Infinity;
  let timer = null;
  let periodicRequest = Promise.resolve(true);
  const write = () => {
    clearTimeout(timer);
    timer = null;
    dirty = false;
    lastWritten = Date.now();
    periodicRequest = autoSaveEvents();
    return periodicRequest;
  };
  const stop = onListsWritten(() => {
    dirty = true;
    if (timer) return;
    const wait = Math.max(0, lastWritten + SNAPSHOT_INTERVAL_MS - Date.now());
    timer = setTimeout(() => afterNextPaint(write), wait);
  });
  prepareToQuit = () => (dirty ? write() : periodicRequest);
  // Today's first copy, once the first frame is painted (an empty store has none to keep).
  const cancelFirst = afterNextPaint(
    async () => {
      if (!hasStoredData()) return;
      const listed = await hostProfile()
        ?.listSnapshots()
        .catch(() => []);
      if (!listed?.some(({ name }) => name === todaysCopyName(now()))) write();
    },
    { frames: 2, longestWaitMs: 1000 },
  );
  return () => {
    stop();
    cancelFirst();
    clearTimeout(timer);
    prepareToQuit = () => Promise.resolve(true);
  };
}

/** Resolves when the snapshot of the last committed change is written (true) or failed (false). */
export function snapshotSettled() {
  return latestRequest;
}

/** Before the window closes: a snapshot of changes not yet in one; resolves when written. */
export function talvoPrepareToQuit() {
  return prepareToQuit();
}

/** Replaces every stored list with those of a backup document (deletions included). */
export function replaceListsWithDocument(doc, { generation } = {}) {
  stageDocumentReplacement(new ListBatch(), doc).commit({ generation });
}

/** Applies a snapshot text if it is newer than the stored data; true when applied. */
export function restoreSnapshotText(text) {
  const parsed = parseBackupDocument(text);
  if (!parsed.ok) {
    console.error('Snapshot not restored:', parsed.error);
    return false;
  }
  const generation = Number(parsed.doc.generation);
  if (!Number.isSafeInteger(generation) || generation <= readGeneration()) return false;
  replaceListsWithDocument(parsed.doc, { generation });
  return true;
}

/** The first render waits for the restore; a host that does not answer must not hold it up for ever. */
const HOST_READ_TIMEOUT_MS = 5000;
const readTimeout = (ms) =>
  new Promise((_, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`no snapshot from the host within ${ms} ms`)),
      ms,
    );
    timer.unref?.(); // Node: a pending guard does not keep the process alive
  });

/** The start-up restore; resolves true when the snapshot replaced the stored data. */
export async function loadEmbeddedEvents() {
  const profile = hostProfile();
  let text;
  try {
    text = profile
      ? await Promise.race([profile.readSnapshot(), readTimeout(HOST_READ_TIMEOUT_MS)])
      : getStorage()?.getItem(SNAPSHOT_KEY);
  } catch (error) {
    console.error('Could not read the snapshot:', error);
    return false;
  }
  if (!text) return false;
  try {
    if (!restoreSnapshotText(text)) return false;
  } catch (error) {
    console.error('Snapshot not restored:', error);
    return false;
  }
  console.log(
    profile ? 'Loaded events from the profile snapshot' : 'Loaded events from localStorage backup',
  );
  return true;
}
