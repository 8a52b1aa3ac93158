// Merging the events of a backup document into the store, keeping one record
// per id across all lists (the day lists and the repeating list): the delete
// and edit paths find an event by its id, so two records sharing one would be
// deleted or edited together. An id already stored is updated in place, or
// moved to the list the file files it in. Records of the file that repeat an
// id the file already used are distinct events (no record of the file is
// dropped): they get fresh ids; only an exact copy in the same list is merged.
import { ensureEventId, hasUsableId, idText, newEventId } from './eventIds.js';
import { EVENTS_PREFIX, REPEATING_KEY, storageKeysWithPrefix } from './storeLists.js';

/** The incoming records with the list key each goes to, day lists first, in file order. */
function* incomingRecords(doc) {
  for (const [dateKey, list] of Object.entries(doc.events ?? {})) {
    for (const record of list) yield [EVENTS_PREFIX + dateKey, record];
  }
  for (const record of doc.repeatingEvents ?? []) yield [REPEATING_KEY, record];
}

/**
 * The stored event lists, read once and staged only when changed, with where
 * each id is filed (id text → the keys of the lists holding it, in storage order).
 */
function storedEventLists(batch) {
  const lists = new Map();
  const places = new Map();
  for (const key of [...storageKeysWithPrefix(EVENTS_PREFIX), REPEATING_KEY]) {
    const list = batch.get(key);
    lists.set(key, list);
    for (const record of list) {
      const id = idText(record.id);
      if (!places.has(id)) places.set(id, new Set());
      places.get(id).add(key);
    }
  }
  const editable = (key) => {
    if (!lists.has(key)) lists.set(key, batch.get(key));
    const list = lists.get(key);
    batch.set(key, list);
    return list;
  };
  return { places, editable };
}

const positionOf = (list, id) => list.findIndex((record) => idText(record.id) === id);

/**
 * Stages the events of a checked document into the batch. Returns the counts
 * { added, updated, renumbered, copies }: renumbered records (counted in
 * added) repeated an id the file had already used; copies were exact repeats
 * of an earlier record of the same list, merged with it.
 */
export function stageEventMerge(batch, doc, isoTime) {
  const { places, editable } = storedEventLists(batch);
  const counts = { added: 0, updated: 0, renumbered: 0, copies: 0 };
  const seenInFile = new Map(); // id text → { key, record } of its first record
  for (const [key, record] of incomingRecords(doc)) {
    if (!hasUsableId(record)) ensureEventId(record, isoTime);
    let id = idText(record.id);
    const earlier = seenInFile.get(id);
    if (earlier) {
      if (earlier.key === key && JSON.stringify(earlier.record) === JSON.stringify(record)) {
        counts.copies++;
        continue;
      }
      record.id = newEventId();
      id = idText(record.id);
      counts.renumbered++;
    }
    seenInFile.set(id, { key, record });
    const filedIn = places.get(id);
    if (!filedIn) {
      editable(key).push(record);
      places.set(id, new Set([key]));
      counts.added++;
      continue;
    }
    if (filedIn.has(key)) {
      const list = editable(key);
      list[positionOf(list, id)] = record;
    } else {
      // Stored on another day (or in the other list): it moves to where the file files it.
      const [from] = filedIn;
      const old = editable(from);
      old.splice(positionOf(old, id), 1);
      if (positionOf(old, id) < 0) filedIn.delete(from);
      editable(key).push(record);
      filedIn.add(key);
    }
    counts.updated++;
  }
  return counts;
}

const plural = (n, one, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;

/** What an import merged, for the message after it. */
export function importMergeText({ added, updated, renumbered, copies }) {
  const lines = [
    `Added: ${plural(added, 'event')}, updated: ${plural(updated, 'event')} already in your calendar.`,
  ];
  if (renumbered) {
    lines.push(
      `${plural(renumbered, 'record')} with repeated ids got new ids, so each is kept as its own event.`,
    );
  }
  if (copies) lines.push(`${plural(copies, 'exact copy', 'exact copies')} of an event merged.`);
  return lines.join('\n');
}
