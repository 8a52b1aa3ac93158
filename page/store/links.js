// Links between events (record.linkedEvents: [{id, isRepeating}], and an
// override's seriesId) and their removal when the event linked to is gone.
import { idText } from './eventIds.js';
import { EVENTS_PREFIX, REPEATING_KEY, storageKeysWithPrefix } from './storeLists.js';

/**
 * The list with every link that keepLink refuses dropped (records that lost a
 * link get updatedAt = time), or null when no link was dropped.
 */
export function filterLinks(list, keepLink, time) {
  let changed = false;
  const filtered = list.map((record) => {
    if (!Array.isArray(record.linkedEvents) || record.linkedEvents.length === 0) return record;
    const kept = record.linkedEvents.filter(keepLink);
    if (kept.length === record.linkedEvents.length) return record;
    changed = true;
    return { ...record, linkedEvents: kept, updatedAt: time };
  });
  return changed ? filtered : null;
}

/** Stages, in batch, the removal of every link to id from the day lists and the repeating list. */
export function stageLinkScrub(batch, id, time) {
  const target = idText(id);
  for (const key of [...storageKeysWithPrefix(EVENTS_PREFIX), REPEATING_KEY]) {
    const scrubbed = filterLinks(batch.get(key), (link) => idText(link?.id) !== target, time);
    if (scrubbed) batch.set(key, scrubbed);
  }
}

/** Stages, in batch, the removal of the overrides of series id (one-off records naming it as seriesId). */
export function stageOverrideRemoval(batch, id) {
  const target = idText(id);
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const list = batch.get(key);
    const kept = list.filter(
      (record) => record.seriesId == null || idText(record.seriesId) !== target,
    );
    if (kept.length !== list.length) batch.set(key, kept);
  }
}
