// Delete All of the all-events dialog: removes every day list and the
// repeating list in one change (custom holidays stay). Inside the desktop
// host the current snapshot is first brought up to date and kept as a dated
// copy in the profile folder, so an accidental Delete All can be undone from it;
// when that copy cannot be made nothing is deleted.
import { getHostBridge } from '../platform/hostBridge.js';
import { commitUserChange } from './eventStorage.js';
import { autoSaveEvents } from './snapshot.js';
import { EVENTS_PREFIX, ListBatch, REPEATING_KEY, storageKeysWithPrefix } from './storeLists.js';

/** Whether Delete All keeps a snapshot first (only the desktop host has a profile folder). */
export const keepsSnapshot = () => typeof getHostBridge()?.profile?.preserveSnapshot === 'function';

/**
 * Resolves { deleted: true, kept: name or null } or, when the snapshot could
 * not be kept, { deleted: false, error }.
 */
export async function deleteAllEvents() {
  let kept = null;
  if (keepsSnapshot()) {
    try {
      if (!(await autoSaveEvents())) throw new Error('the snapshot could not be written');
      kept = await getHostBridge().profile.preserveSnapshot();
    } catch (error) {
      return { deleted: false, error: error?.message ?? String(error) };
    }
  }
  const batch = new ListBatch();
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) batch.set(key, null);
  batch.set(REPEATING_KEY, null);
  // The snapshot follows this change by itself (a fresh one of the empty event data).
  commitUserChange(batch);
  return { deleted: true, kept };
}
