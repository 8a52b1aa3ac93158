// The event store: the one reader and writer of the user's events and custom
// holidays. One-off events live in the day list of their dateKey, repeating
// events in the single repeating list. Every change made for the user ends in
// a save that restyles the backup button and flashes "saved"; a save the
// storage refuses changes nothing, tells the user, and throws StoreWriteError.
import { now } from '../platform/clock.js';
import { storageSettled } from '../platform/storage.js';
import { buildBackupDocumentText, importBackupText } from './backupDocument.js';
import { ensureEventId, hasUsableId, idText, newEventId } from './eventIds.js';
import { stageLinkScrub, stageOverrideRemoval } from './links.js';
import { repeatingEventDateKey, sortLinkingEntries } from './linkingList.js';
import { cachedDayList, cachedRepeatingList } from './renderCache.js';
import { snapshotSettled } from './snapshot.js';
import { announceUserChange } from './storeAnnouncements.js';
import {
  EVENTS_PREFIX,
  HOLIDAYS_KEY,
  ListBatch,
  REPEATING_KEY,
  STORAGE_PREFIX,
  dayKeyOf,
  readStoredList,
  storageKeysWithPrefix,
} from './storeLists.js';
import { SNAPSHOT_FAILED_MESSAGE, StoreWriteError, notifyUser } from './storeNotices.js';

export { activateRenderCache, deactivateRenderCache } from './renderCache.js';

const isoNow = () => now().toISOString();
const sameId = (id) => {
  const text = idText(id);
  return (record) => idText(record.id) === text;
};

/**
 * After a user's change: announces it with a promise of whether it is on disk:
 * in the host's database, or (with localStorage) in the snapshot file that
 * survives a hard kill. A refused write says so instead (the storage's
 * refusal, or the snapshot's here).
 */
export function afterUserChange() {
  const saved = Promise.all([storageSettled(), snapshotSettled()]).then(
    ([stored, snapshotWritten]) => {
      if (stored && !snapshotWritten) notifyUser(SNAPSHOT_FAILED_MESSAGE);
      return stored && snapshotWritten;
    },
  );
  announceUserChange(saved);
}

/** Commits a user's change: all or nothing; a refusal is told to the user and thrown. */
export function commitUserChange(batch) {
  try {
    batch.commit();
  } catch (error) {
    if (error instanceof StoreWriteError) notifyUser(error.message);
    throw error;
  }
  afterUserChange();
}

function stamp(record, time) {
  if (!hasUsableId(record)) record.id = newEventId();
  if (!record.createdAt) record.createdAt = time;
  record.updatedAt = time;
  return record;
}

// The operations shared by the day lists and the repeating list.
function addToList(storageKey, record) {
  const list = readStoredList(storageKey);
  list.push(stamp(record, isoNow()));
  commitUserChange(new ListBatch().set(storageKey, list));
  return record;
}

/** Overlays the changes on the record with that id; nothing when the id is not there. */
function updateInList(storageKey, id, changes) {
  const list = readStoredList(storageKey);
  const index = list.findIndex(sameId(id));
  if (index < 0) return;
  list[index] = { ...list[index], ...changes, updatedAt: isoNow() };
  commitUserChange(new ListBatch().set(storageKey, list));
}

/**
 * Saves the list without the record(s) of that id, and every link to it
 * removed, as one change; a series takes its overrides with it.
 */
function deleteFromList(storageKey, id) {
  const batch = new ListBatch();
  batch.set(
    storageKey,
    batch.get(storageKey).filter((record) => !sameId(id)(record)),
  );
  stageLinkScrub(batch, id, isoNow());
  if (storageKey === REPEATING_KEY) stageOverrideRemoval(batch, id);
  commitUserChange(batch);
}

export const EventStorage = {
  getStoragePrefix() {
    return STORAGE_PREFIX;
  },

  // ---- Day lists ----
  getEvents(dateKey) {
    return cachedDayList(dateKey, () => readStoredList(EVENTS_PREFIX + dateKey));
  },

  saveEvents(dateKey, events) {
    for (const event of events) ensureEventId(event, isoNow());
    commitUserChange(new ListBatch().set(EVENTS_PREFIX + dateKey, events));
  },

  addEvent(dateKey, event) {
    return addToList(EVENTS_PREFIX + dateKey, event);
  },

  updateEvent(dateKey, id, changes) {
    updateInList(EVENTS_PREFIX + dateKey, id, changes);
  },

  deleteEvent(dateKey, id) {
    deleteFromList(EVENTS_PREFIX + dateKey, id);
  },

  // ---- The repeating list ----
  getRepeatingEvents() {
    return cachedRepeatingList(() => readStoredList(REPEATING_KEY));
  },

  saveRepeatingEvents(events) {
    for (const event of events) ensureEventId(event, isoNow());
    commitUserChange(new ListBatch().set(REPEATING_KEY, events));
  },

  addRepeatingEvent(event) {
    return addToList(REPEATING_KEY, event);
  },

  updateRepeatingEvent(id, changes) {
    updateInList(REPEATING_KEY, id, changes);
  },

  deleteRepeatingEvent(id) {
    deleteFromList(REPEATING_KEY, id);
  },

  // ---- Links and deletion everywhere ----
  /** Removes every link to a deleted id (plain write: no button, no flash). */
  cleanOrphanedLinks(deletedId) {
    const batch = new ListBatch();
    stageLinkScrub(batch, deletedId, isoNow());
    if (batch.changed) batch.commit();
  },

  /** Removes every record with this id from every list; true when a day list held one. */
  powerDeleteEvent(id) {
    const matches = sameId(id);
    const batch = new ListBatch();
    let dayListChanged = false;
    for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) {
      const list = batch.get(key);
      const kept = list.filter((record) => !matches(record));
      if (kept.length !== list.length) {
        batch.set(key, kept);
        dayListChanged = true;
      }
    }
    const repeating = batch.get(REPEATING_KEY);
    const series = repeating.filter((record) => !matches(record));
    batch.set(REPEATING_KEY, series);
    if (series.length !== repeating.length) stageOverrideRemoval(batch, id);
    stageLinkScrub(batch, id, isoNow());
    commitUserChange(batch);
    return dayListChanged;
  },

  /** Copies of every event with dateKey and isRepeating, in date order, for the link picker. */
  getAllEventsForLinking() {
    const entries = [];
    for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) {
      for (const record of readStoredList(key)) {
        entries.push({ ...record, dateKey: dayKeyOf(key), isRepeating: false });
      }
    }
    for (const record of readStoredList(REPEATING_KEY)) {
      entries.push({ ...record, isRepeating: true, dateKey: repeatingEventDateKey(record) });
    }
    return sortLinkingEntries(entries);
  },

  // ---- Backup documents ----
  exportAllData() {
    return buildBackupDocumentText();
  },

  importAllData(text, forceAddHolidays = false) {
    const result = importBackupText(text, forceAddHolidays);
    if (!result.ok) {
      console.error('Failed to import data:', result.error);
      return false;
    }
    afterUserChange();
    return true;
  },

  // ---- Custom holidays (ids compared exactly) ----
  getCustomHolidays() {
    return readStoredList(HOLIDAYS_KEY);
  },

  saveCustomHolidays(holidays) {
    commitUserChange(new ListBatch().set(HOLIDAYS_KEY, holidays));
  },

  addCustomHoliday(holiday) {
    const time = isoNow();
    holiday.id = newEventId();
    if (!holiday.createdAt) holiday.createdAt = time;
    holiday.updatedAt = time;
    holiday.isCustom = true;
    this.saveCustomHolidays([...this.getCustomHolidays(), holiday]);
    return holiday;
  },

  updateCustomHoliday(id, changes) {
    const list = this.getCustomHolidays();
    const index = list.findIndex((holiday) => holiday.id === id);
    if (index < 0) return;
    list[index] = { ...list[index], ...changes, updatedAt: isoNow() };
    this.saveCustomHolidays(list);
  },

  deleteCustomHoliday(id) {
    this.saveCustomHolidays(this.getCustomHolidays().filter((holiday) => holiday.id !== id));
  },
};
