// At start-up: links held by one-off events that point at no stored event
// are removed. When any list cannot be read nothing is cleaned, since the
// events it holds may be the ones linked to. Finding them means reading every
// list, so it is done only when some day list holds a link, and then after
// the first frame is painted.
import { afterNextPaint } from '../platform/afterNextPaint.js';
import { now } from '../platform/clock.js';
import { getStorage } from '../platform/storage.js';
import { idText } from './eventIds.js';
import { filterLinks } from './links.js';
import {
  EVENTS_PREFIX,
  ListBatch,
  REPEATING_KEY,
  inspectStoredList,
  storageKeysWithPrefix,
} from './storeLists.js';

const HOLDS_A_LINK = '"linkedEvents":[{';

/** Returns the number of day lists changed (0 when nothing was or could be cleaned). */
export function cleanOrphanedLinksAtStartup() {
  try {
    const dayKeys = storageKeysWithPrefix(EVENTS_PREFIX);
    const allKeys = [...dayKeys, REPEATING_KEY];
    if (allKeys.some((key) => inspectStoredList(key).status === 'damaged')) return 0;
    const batch = new ListBatch();
    const ids = new Set();
    for (const key of allKeys) for (const record of batch.get(key)) ids.add(idText(record.id));
    const time = now().toISOString();
    for (const key of dayKeys) {
      const cleaned = filterLinks(batch.get(key), (link) => ids.has(idText(link?.id)), time);
      if (cleaned) batch.set(key, cleaned);
    }
    if (batch.changed) batch.commit();
    return batch.staged.size;
  } catch (error) {
    console.error('Start-up link cleanup skipped:', error);
    return 0;
  }
}

/** Schedules the clean-up after the first frame when some day list holds a link. */
export function scheduleOrphanedLinkCleanup() {
  const storage = getStorage();
  const linked = storageKeysWithPrefix(EVENTS_PREFIX).some((key) =>
    storage.getItem(key)?.includes(HOLDS_A_LINK),
  );
  if (linked) afterNextPaint(cleanOrphanedLinksAtStartup, { frames: 2, longestWaitMs: 1000 });
}
