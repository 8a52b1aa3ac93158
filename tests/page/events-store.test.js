// The event store over an in-memory storage: read repair, ids, deletion and
// link scrubbing, the linking list's order, the data hash and the backup
// button's states, damaged stored lists and a storage that is full.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  BackupTracker,
  EventStorage,
  StoreWriteError,
  computeCurrentDataHash,
  getDamagedListKeys,
  hashString,
} from '../../page/events/index.js';
import { cleanOrphanedLinksAtStartup } from '../../page/store/orphanCleanup.js';
import { setStoreNotifier } from '../../page/store/storeNotices.js';
import { setNow } from '../../page/platform/clock.js';
import { useStorage, stored } from './storeFixture.js';

const link = (id) => ({ id, isRepeating: false });

test('read repair gives ids once and writes the repaired list back once', () => {
  const storage = useStorage({
    'am-events-2024-01-05': [
      { title: 'old', id: null },
      { title: 'kept', id: 7 },
      { title: 'nan', id: '' },
    ],
  });
  const first = EventStorage.getEvents('2024-01-05');
  assert.equal(storage.writes, 2); // the list and the generation, once
  assert.equal(first[1].id, 7);
  for (const i of [0, 2])
    assert.ok(first[i].id > 1.6e12 && first[i].createdAt && first[i].updatedAt);
  const again = EventStorage.getEvents('2024-01-05');
  assert.deepEqual(
    again.map((e) => e.id),
    first.map((e) => e.id),
  );
  assert.equal(storage.writes, 2);
});

test('add keeps an existing id and createdAt, and gives a new record a time-plus-fraction id', () => {
  useStorage();
  const moved = EventStorage.addEvent('2024-02-01', {
    title: 'moved',
    id: 1700000000000.25,
    createdAt: '2020-01-01T00:00:00.000Z',
  });
  assert.equal(moved.id, 1700000000000.25);
  assert.equal(moved.createdAt, '2020-01-01T00:00:00.000Z');
  const before = Date.now();
  const fresh = EventStorage.addRepeatingEvent({ title: 'new', isRepeating: true });
  assert.ok(fresh.id >= before && fresh.id < Date.now() + 1 && !Number.isInteger(fresh.id));
  assert.match(fresh.createdAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  EventStorage.updateEvent('2024-02-01', String(moved.id), { title: 'renamed' });
  assert.equal(EventStorage.getEvents('2024-02-01')[0].title, 'renamed');
});

test('deleting leaves "[]" behind and removes every link to the event', () => {
  const storage = useStorage({
    'am-events-2024-03-01': [{ title: 'gone', id: 1 }],
    'am-events-AM-0-Nisan-0': [{ title: 'linker', id: 2, linkedEvents: [link(1), link(3)] }],
    'am-repeating-events': [
      { title: 'series', id: 3, isRepeating: true, linkedEvents: [link('1')] },
    ],
  });
  EventStorage.deleteEvent('2024-03-01', '1');
  assert.equal(storage.map.get('am-events-2024-03-01'), '[]');
  assert.deepEqual(stored(storage, 'am-events-AM-0-Nisan-0')[0].linkedEvents, [link(3)]);
  assert.deepEqual(stored(storage, 'am-repeating-events')[0].linkedEvents, []);
  assert.equal(BackupTracker.needsBackup(), true); // an empty day list still asks for a backup
});

test('power delete removes a wrongly filed event and every copy of a duplicated id', () => {
  const storage = useStorage({
    'am-events-2024-04-01': [
      { title: 'copy', id: 5 },
      { title: 'other', id: 6 },
    ],
    'am-events-1999-12-31': [{ title: 'misfiled copy', id: 5 }],
    'am-events-2000-01-01': [{ title: 'untouched', id: 8 }],
    'am-repeating-events': [{ title: 'dup', id: 5, isRepeating: true }],
  });
  const untouched = storage.map.get('am-events-2000-01-01');
  assert.equal(EventStorage.powerDeleteEvent(5), true);
  assert.deepEqual(
    stored(storage, 'am-events-2024-04-01').map((e) => e.id),
    [6],
  );
  assert.equal(storage.map.get('am-events-1999-12-31'), '[]');
  assert.equal(storage.map.get('am-repeating-events'), '[]');
  assert.equal(storage.map.get('am-events-2000-01-01'), untouched);
  assert.equal(EventStorage.powerDeleteEvent(5), false);
});

test('the linking list orders BC, year 0 and AD days, then AM days by year, month and day', () => {
  const day = (key, title) => [`am-events-${key}`, [{ title, id: title }]];
  useStorage(
    Object.fromEntries([
      day('AM-5785-Nisan-1', 'am-next-year'),
      day('2024-03-15', 'ad'),
      day('AM-5784-Leap Week-2', 'am-leap'),
      day('0-03-15', 'year0'),
      day('AM-5784-Tishri-1', 'am-tishri'),
      day('-44-03-15', 'bc'),
      day('AM-0-Nisan-0', 'am-anchor'),
      day('AM-5784-Nisan-1', 'am-nisan'),
    ]),
  );
  EventStorage.saveRepeatingEvents([
    {
      title: 'am-series',
      id: 'r1',
      isRepeating: true,
      repeatType: 'am',
      amYear: 0,
      amMonth: 'Nisan',
      amDay: 1,
    },
    { title: 'g-series', id: 'r2', isRepeating: true, originalDate: '-44-03-14' },
  ]);
  const list = EventStorage.getAllEventsForLinking();
  assert.deepEqual(
    list.map((e) => e.title),
    [
      'g-series',
      'bc',
      'year0',
      'ad',
      'am-anchor',
      'am-series',
      'am-nisan',
      'am-tishri',
      'am-leap',
      'am-next-year',
    ],
  );
  assert.equal(list.find((e) => e.title === 'am-series').dateKey, 'AM-0-Nisan-1');
  assert.equal(list.find((e) => e.title === 'bc').isRepeating, false);
});

test('hashString is djb2; the data hash follows the data and ignores the order storage lists keys in', () => {
  // Reference djb2-xor with explicit 32-bit wrap-around.
  const reference = (text) => {
    let h = 5381n;
    for (let i = 0; i < text.length; i++) h = ((h * 33n) % 2n ** 32n) ^ BigInt(text.charCodeAt(i));
    return h.toString(36);
  };
  const long = 'Événement 🎉 '.repeat(50);
  assert.equal(hashString(long), reference(long));
  const data = {
    'am-events-2024-01-01': [{ title: 'a', id: 1 }],
    'am-events-AM-1-Nisan-1': [{ title: 'b', id: 2 }],
    'am-events-0-01-01': [],
    'am-custom-holidays': [{ id: 3, name: 'h' }],
  };
  useStorage(data);
  const forward = computeCurrentDataHash();
  useStorage(Object.fromEntries(Object.entries(data).reverse()), { reverse: true });
  assert.equal(computeCurrentDataHash(), forward);
  useStorage({ ...data, 'am-events-0-01-01': [{ title: 'c', id: 4 }] });
  assert.notEqual(computeCurrentDataHash(), forward);
});

test('the backup button asks for a backup exactly when the data differ from the last one', () => {
  useStorage();
  assert.equal(BackupTracker.needsBackup(), false);
  setNow(new Date('2030-01-01T00:00:00Z'));
  const event = EventStorage.addEvent('2024-05-01', { title: 'x' });
  assert.equal(BackupTracker.needsBackup(), true);
  BackupTracker.recordBackup();
  assert.equal(BackupTracker.needsBackup(), false);
  setNow(new Date('2030-01-01T00:00:01Z'));
  EventStorage.updateEvent('2024-05-01', event.id, { title: 'x' }); // same values, new updatedAt
  setNow(null);
  assert.equal(BackupTracker.needsBackup(), true);
  useStorage({ 'am-custom-holidays': [{ id: 1, name: 'h' }] });
  assert.equal(BackupTracker.needsBackup(), true);
});

test('a damaged stored list reads as empty, keeps its text, is reported once and stops the link cleanup', async () => {
  const messages = [];
  setStoreNotifier((m) => messages.push(m));
  const damaged = '[{"title":"half';
  const storage = useStorage({
    'am-events-2031-01-01': damaged,
    'am-events-2031-01-02': [{ title: 'fine', id: 1, linkedEvents: [link(99)] }],
  });
  assert.deepEqual(EventStorage.getEvents('2031-01-01'), []);
  assert.deepEqual(EventStorage.getEvents('2031-01-01'), []);
  assert.equal(cleanOrphanedLinksAtStartup(), 0); // event 99 may be in the damaged list
  assert.deepEqual(stored(storage, 'am-events-2031-01-02')[0].linkedEvents, [link(99)]);
  const doc = JSON.parse(EventStorage.exportAllData());
  assert.deepEqual(Object.keys(doc.events), ['2031-01-02']);
  assert.equal(storage.map.get('am-events-2031-01-01'), damaged);
  await new Promise((resolve) => setTimeout(resolve, 5));
  assert.equal(messages.length, 1);
  assert.match(messages[0], /am-events-2031-01-01[\s\S]*kept unchanged/);
  assert.deepEqual(
    getDamagedListKeys().filter((k) => k.includes('2031')),
    ['am-events-2031-01-01'],
  );

  // Saving to that day sets the damaged text aside instead of overwriting it.
  EventStorage.addEvent('2031-01-01', { title: 'new' });
  assert.equal(storage.map.get('am-damaged-am-events-2031-01-01'), damaged);
  assert.equal(stored(storage, 'am-events-2031-01-01')[0].title, 'new');
  setStoreNotifier(null);
});

test('the start-up cleanup drops links to events that no longer exist', () => {
  const storage = useStorage({
    'am-events-2024-06-01': [{ title: 'a', id: 1, linkedEvents: [link(2), link(404)] }],
    'am-repeating-events': [{ title: 'b', id: 2, isRepeating: true, linkedEvents: [link(405)] }],
  });
  assert.equal(cleanOrphanedLinksAtStartup(), 1);
  assert.deepEqual(stored(storage, 'am-events-2024-06-01')[0].linkedEvents, [link(2)]);
  // Links held by repeating events are left to the deletions that scrub them.
  assert.deepEqual(stored(storage, 'am-repeating-events')[0].linkedEvents, [link(405)]);
});

test('a save the storage refuses changes nothing, is not flashed as saved, and tells the user', () => {
  const messages = [];
  setStoreNotifier((m) => messages.push(m));
  const storage = useStorage(
    {
      'am-events-2024-07-01': [{ title: 'linked', id: 1 }],
      'am-events-2024-07-02': [{ title: 'linker', id: 2, linkedEvents: [link(1)] }],
    },
    { capacity: 400 },
  );
  const before = new Map(storage.map);
  assert.throws(
    () => EventStorage.addEvent('2024-07-03', { title: 'x'.repeat(300) }),
    (error) => error instanceof StoreWriteError && error.storageFull,
  );
  assert.deepEqual(storage.map, before);
  assert.equal(messages.length, 1);
  assert.match(messages[0], /storage is full[\s\S]*before this change is intact[\s\S]*backup/);

  // A deletion whose link scrub cannot be written leaves both lists as they were.
  storage.setItem('am-pad', 'p'.repeat(400 - JSON.stringify([...storage.map]).length + 20));
  const full = new Map(storage.map);
  assert.throws(
    () => EventStorage.updateEvent('2024-07-02', 2, { title: 'longer title' }),
    StoreWriteError,
  );
  assert.deepEqual(storage.map, full);
  // The store keeps working: a change that fits goes through.
  storage.removeItem('am-pad');
  EventStorage.deleteEvent('2024-07-01', 1);
  assert.deepEqual(stored(storage, 'am-events-2024-07-02')[0].linkedEvents, []);
  setStoreNotifier(null);
});
