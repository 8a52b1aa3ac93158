// A way back: Delete All and a restore keep the data they replace as a copy
// first (a host file, or memory in a plain browser), a restore replaces the
// data whole and applies nothing when that copy or the document fails, and
// the backup button says "Backed Up" only for data a backup file holds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BackupTracker, EventStorage } from '../../page/events/index.js';
import { deleteAllEvents, undoDeleteAll } from '../../page/events/backup/deleteAllEvents.js';
import { listCopies, readCopy } from '../../page/events/backup/keptCopies.js';
import { restoreDocumentText } from '../../page/events/backup/restoreData.js';
import { useStorage } from './storeFixture.js';

const STORE = {
  'am-events-2024-05-01': [{ title: 'Tea party', id: 1 }],
  'am-repeating-events': [{ title: 'Weekly', id: 2, isRepeating: true }],
  'am-custom-holidays': [{ id: 'h1', name: 'Founders day' }],
};
const titles = () => EventStorage.getAllEventsForLinking().map((e) => e.title);
const holidayNames = () => EventStorage.getCustomHolidays().map((h) => h.name);

/** A stand-in for the host's profile calls: kept copies as a map; `fail` makes preserve reject. */
function hostProfile({ fail = false } = {}) {
  const files = new Map();
  return {
    files,
    writeSnapshot: async (text) => files.set('latest.json', text),
    readSnapshot: async (name = 'latest.json') => files.get(name) ?? null,
    listSnapshots: async () => [...files.keys()].map((name) => ({ name, date: null, size: 1 })),
    preserveSnapshot: async (text) => {
      if (fail) throw new Error('No space left on device');
      const name = `snapshot-kept-2026-12-17T07-00-0${files.size}.json`;
      files.set(name, text);
      return name;
    },
  };
}

async function withHost(profile, fn) {
  globalThis.window = { __SOLLUM__: { profile } };
  try {
    await fn();
  } finally {
    delete globalThis.window;
  }
}

test('Delete All keeps the document as a host file and Undo brings the events back', async () => {
  const profile = hostProfile();
  await withHost(profile, async () => {
    useStorage(STORE);
    const result = await deleteAllEvents();
    assert.equal(result.deleted, true);
    assert.match(result.kept, /^snapshot-kept-/);
    // The copy is the text the page handed over, not a copy of an older snapshot.
    assert.equal(profile.files.get(result.kept), result.keptText);
    assert.deepEqual(titles(), []);
    assert.deepEqual(holidayNames(), ['Founders day']);

    // Undo puts the deleted events back beside one added since, and leaves the holidays.
    EventStorage.addEvent('2026-01-01', { title: 'after the wipe' });
    EventStorage.updateCustomHoliday('h1', { name: 'renamed since' });
    const undone = await undoDeleteAll(result.keptText);
    assert.equal(undone.ok, true);
    assert.deepEqual(titles().sort(), ['Tea party', 'Weekly', 'after the wipe']);
    assert.deepEqual(holidayNames(), ['renamed since']);
    // What the undo changed is kept too, so the undo itself can be undone.
    const keptBeforeUndo = JSON.parse(profile.files.get(undone.kept));
    assert.equal(keptBeforeUndo.events['2026-01-01'][0].title, 'after the wipe');
  });
});

test('nothing is deleted or restored when the current data cannot be kept first', async () => {
  await withHost(hostProfile({ fail: true }), async () => {
    const storage = useStorage(STORE);
    const before = new Map(storage.map);
    const deleted = await deleteAllEvents();
    assert.deepEqual(deleted, { deleted: false, error: 'No space left on device' });
    const restored = await restoreDocumentText(JSON.stringify({ events: {}, repeatingEvents: [] }));
    assert.equal(restored.ok, false);
    assert.match(
      restored.error,
      /current data could not be kept first \(No space left on device\)/,
    );
    assert.deepEqual(storage.map, before);
    // With no events there is nothing to delete and no copy is asked for.
    useStorage({ 'am-custom-holidays': STORE['am-custom-holidays'] });
    const none = await deleteAllEvents();
    assert.deepEqual([none.deleted, none.kept, none.events], [true, null, 0]);
  });
});

test('a restore replaces the data whole, keeps what it replaced, and refuses a damaged document', async () => {
  const storage = useStorage(STORE);
  const snapshot = JSON.stringify({
    events: { '2023-01-01': [{ title: 'old one' }, { title: 'old two', id: 7 }] },
    repeatingEvents: [],
    customHolidays: [{ id: 'h9', name: 'Old holiday' }],
    generation: 3,
  });
  const result = await restoreDocumentText(snapshot);
  assert.equal(result.ok, true);
  assert.deepEqual(result.summary, {
    events: 2,
    repeating: 0,
    holidays: 1,
    titles: ['old one', 'old two'],
  });
  assert.deepEqual(titles(), ['old one', 'old two']);
  assert.deepEqual(holidayNames(), ['Old holiday']);
  assert.equal(storage.map.has('am-events-2024-05-01'), false);
  // Every restored event has a usable id at once.
  assert.ok(JSON.parse(storage.map.get('am-events-2023-01-01')).every((e) => e.id != null));

  // In a plain browser the replaced data are kept in memory and listed with the stored snapshot.
  const kept = await listCopies();
  assert.ok(kept.some((copy) => copy.name === result.kept));
  const keptDoc = JSON.parse(await readCopy(result.kept));
  assert.equal(keptDoc.events['2024-05-01'][0].title, 'Tea party');

  const before = new Map(storage.map);
  for (const damaged of ['{"events":{"2024-05-01":[{"title":"cut', '[]', '']) {
    const refused = await restoreDocumentText(damaged);
    assert.equal(refused.ok, false, damaged);
    assert.doesNotMatch(refused.error, /Unexpected|JSON\.parse|position/, damaged);
  }
  assert.deepEqual(storage.map, before);
});

test('the backup button says "Backed Up" only while a written backup holds the data', async () => {
  const state = () => BackupTracker.backupState();
  useStorage();
  assert.equal(state(), 'empty'); // a fresh profile: neither warning nor "Backed Up"
  useStorage({ 'am-custom-holidays': STORE['am-custom-holidays'] });
  assert.equal(state(), 'needed');

  useStorage(STORE);
  BackupTracker.recordBackup();
  assert.equal(state(), 'done');
  await deleteAllEvents();
  assert.equal(state(), 'needed'); // the holidays left are not what the backup holds

  useStorage({ 'am-events-2024-05-01': STORE['am-events-2024-05-01'] });
  BackupTracker.recordBackup();
  await deleteAllEvents();
  assert.equal(state(), 'empty');
});
