// Opening the store, before anything reads or writes it. In a plain browser
// the store is localStorage, and the automatic snapshot may first replace
// writes it lost. Inside the desktop host the store is the host's database:
// loaded whole into memory, and on its first start filled from the web
// view's localStorage (the store of earlier versions) in one transaction,
// checked record for record. localStorage itself is left as it was.
//
// A database that cannot be opened is never replaced by an empty one: the
// page shows the newest readable snapshot, read-only, until the user chooses
// to continue with it (the host then moves the database aside and starts a
// new one).
import { getHostBridge } from '../platform/hostBridge.js';
import { DatabaseStorage } from '../platform/databaseStorage.js';
import { MemoryStorage, copyOfStorage } from '../platform/memoryStorage.js';
import { browserStorage, getStorage, setStorage } from '../platform/storage.js';
import { parseBackupDocument } from './backupDocument.js';
import { loadEmbeddedEvents, replaceListsWithDocument } from './snapshot.js';

/** Set in the database once its contents are this version's own (migrated or new). */
export const MIGRATED_KEY = 'am-store-migrated';

function hostProfile() {
  const profile = getHostBridge()?.profile;
  return typeof profile?.openStore === 'function' ? profile : null;
}

const sameItems = (expected, actual) => {
  if (expected.length !== actual.length) return false;
  const held = new Map(actual);
  return expected.every(([key, value]) => held.get(key) === value);
};

/**
 * Copies the web view's localStorage, with a newer snapshot applied, into
 * an empty database. Answers the items now in the database, or throws with
 * the reason after taking its own writes back out.
 */
export async function migrateBrowserStorage(profile, stamp) {
  const source = copyOfStorage(browserStorage());
  // The snapshot file may hold writes localStorage lost: applied to the copy only.
  setStorage(source);
  try {
    await loadEmbeddedEvents();
  } finally {
    setStorage(null);
  }
  source.setItem(MIGRATED_KEY, stamp);
  const items = source.entries();
  await profile.commitStore(JSON.stringify({ set: items, remove: [] }));
  const { items: stored } = await profile.openStore();
  if (!sameItems(items, stored)) {
    await profile.commitStore(JSON.stringify({ set: [], remove: items.map(([key]) => key) }));
    throw new Error('The database did not give back what was written to it.');
  }
  return stored;
}

/** The newest snapshot that reads as a backup document: { name, date, doc } or null. */
export async function newestReadableSnapshot(profile) {
  let listed = [];
  try {
    listed = await profile.listSnapshots();
  } catch (error) {
    console.error('Could not list the snapshots:', error);
  }
  const byDate = [...listed].sort((a, b) => String(b.date).localeCompare(String(a.date)));
  for (const { name, date } of byDate) {
    try {
      const parsed = parseBackupDocument(await profile.readSnapshot(name));
      if (parsed.ok) return { name, date, doc: parsed.doc };
    } catch (error) {
      console.error('Snapshot not readable:', name, error);
    }
  }
  return null;
}

/** What happened when the store opened, for the messages the page shows. */
export const storeState = { mode: 'browser', problem: null, snapshot: null };

/**
 * Opens the store and installs it as the page's storage; resolves when the
 * page may read and write it. Never rejects.
 */
export async function openEventStore({ stamp = new Date().toISOString() } = {}) {
  const profile = hostProfile();
  if (!profile) {
    await loadEmbeddedEvents();
    return storeState;
  }
  let items;
  try {
    performance.mark('store-open-start');
    ({ items } = await profile.openStore());
    performance.mark('store-items-received');
  } catch (error) {
    return openSnapshotReadOnly(profile, error);
  }
  if (!items.some(([key]) => key === MIGRATED_KEY)) {
    try {
      items = await migrateBrowserStorage(profile, stamp);
    } catch (error) {
      // The old store keeps serving this run; the next start tries again.
      console.error('Migration to the database failed:', error);
      Object.assign(storeState, { mode: 'browser', problem: { kind: 'migration', error } });
      await loadEmbeddedEvents();
      return storeState;
    }
  }
  setStorage(new DatabaseStorage(profile, items));
  performance.mark('store-opened');
  Object.assign(storeState, { mode: 'database', problem: null });
  return storeState;
}

async function openSnapshotReadOnly(profile, error) {
  const shown = new MemoryStorage();
  setStorage(shown);
  const snapshot = await newestReadableSnapshot(profile);
  if (snapshot) replaceListsWithDocument(snapshot.doc);
  shown.readOnly = true;
  Object.assign(storeState, { mode: 'readOnly', problem: { kind: 'open', error }, snapshot });
  return storeState;
}

/**
 * Continues with what the page shows after the database could not be opened:
 * the host sets the old database aside and starts a new one, which receives
 * everything shown. Resolves when the new database holds it.
 */
export async function continueWithShownData(
  profile = hostProfile(),
  stamp = new Date().toISOString(),
) {
  const shown = getStorage();
  shown.setItem(MIGRATED_KEY, stamp);
  await profile.resetStore();
  const items = shown.entries();
  await profile.commitStore(JSON.stringify({ set: items, remove: [] }));
  setStorage(new DatabaseStorage(profile, items));
  Object.assign(storeState, { mode: 'database', problem: null, snapshot: null });
}
