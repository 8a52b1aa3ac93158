// Delete All of the all-events dialog: removes every day list and the
// repeating list in one change (custom holidays stay). The data are first
// kept as a copy (inside the desktop host a file in the profile folder, in a
// plain browser in memory while the page is open), so that Delete All can be
// undone; when that copy cannot be made nothing is deleted.
import { getHostBridge } from '../../platform/hostBridge.js';
import { buildBackupDocumentText } from '../../store/backupDocument.js';
import { commitUserChange } from '../../store/eventStorage.js';
import { keepCopy } from './keptCopies.js';
import { documentSummary, restoreDocumentText } from './restoreData.js';
import {
  EVENTS_PREFIX,
  ListBatch,
  REPEATING_KEY,
  readGeneration,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';

/** Whether Delete All keeps a snapshot file first (only the desktop host has a profile folder). */
export const keepsSnapshot = () => typeof getHostBridge()?.profile?.preserveSnapshot === 'function';

/**
 * Resolves { deleted: true, kept (the copy's name; null when there were no
 * events), keptText, events (how many were deleted) } or, when the copy could
 * not be kept, { deleted: false, error }.
 */
export async function deleteAllEvents() {
  const generation = readGeneration();
  const keptText = buildBackupDocumentText();
  const { events } = documentSummary(JSON.parse(keptText));
  // Nothing to delete: no copy either (the host keeps only the newest few).
  if (events === 0) return { deleted: true, kept: null, keptText, events };
  let kept;
  try {
    kept = await keepCopy(keptText);
  } catch (error) {
    return { deleted: false, error: error?.message ?? String(error) };
  }
  // A change made while the copy was being kept is not in it: delete nothing.
  if (readGeneration() !== generation) {
    return { deleted: false, error: 'your events changed meanwhile; please try again' };
  }
  const batch = new ListBatch();
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) batch.set(key, null);
  batch.set(REPEATING_KEY, null);
  // The snapshot follows this change by itself (a fresh one of the empty event data).
  commitUserChange(batch);
  return { deleted: true, kept, keptText, events };
}

/**
 * Undoes Delete All: puts the events of its kept copy back beside those added
 * since (the holidays were never removed). Resolves as restoreDocumentText does.
 */
export function undoDeleteAll(keptText) {
  return restoreDocumentText(keptText, { mergeEvents: true });
}
