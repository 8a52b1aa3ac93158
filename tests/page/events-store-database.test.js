// The store on the host's database, against a stand-in for the host's profile
// calls (the real host is tested under Xvfb): transactions per task, a refusal
// that takes the change back, the first start's migration from localStorage,
// and a database that cannot be opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DatabaseStorage } from '../../page/platform/databaseStorage.js';
import { getStorage, setStorage, storageSettled } from '../../page/platform/storage.js';
import { EventStorage } from '../../page/events/index.js';
import {
  MIGRATED_KEY,
  continueWithShownData,
  openEventStore,
} from '../../page/store/storeStartup.js';
import { memoryStorage } from './storeFixture.js';

/** The host's profile calls over a Map; `refuse` makes the next commits fail with that message. */
function standInProfile(items = [], { snapshots = {}, openError = null } = {}) {
  const database = new Map(items);
  const profile = {
    database,
    commits: [],
    refuse: null,
    resets: 0,
    async openStore() {
      if (openError) throw new Error(openError);
      return { items: [...database], created: false };
    },
    async commitStore(text) {
      if (profile.refuse) throw new Error(profile.refuse);
      const { set, remove } = JSON.parse(text);
      profile.commits.push({ set, remove });
      for (const [key, value] of set) database.set(key, value);
      for (const key of remove) database.delete(key);
      return null;
    },
    async resetStore() {
      profile.resets++;
      openError = null;
      database.clear();
      return { items: [], created: true };
    },
    async listSnapshots() {
      return Object.entries(snapshots).map(([name, { date }]) => ({ name, date, size: 1 }));
    },
    async readSnapshot(name = 'latest.json') {
      return snapshots[name]?.text ?? null;
    },
    async writeSnapshot() {},
  };
  return profile;
}

function inHost(profile, localItems = {}) {
  const localStorage = memoryStorage();
  for (const [key, value] of Object.entries(localItems)) localStorage.map.set(key, value);
  globalThis.window = { localStorage, __SOLLUM__: { profile } };
  setStorage(null);
  return localStorage;
}

function leaveHost() {
  delete globalThis.window;
  setStorage(null);
}

const snapshotDoc = (events, generation = 5) =>
  JSON.stringify({ timestamp: '2026-01-01T00:00:00.000Z', generation, events });

test('writes of one task travel as one transaction; writes made meanwhile share the next', async () => {
  const profile = standInProfile([['a', '1']]);
  const storage = new DatabaseStorage(profile, [['a', '1']]);
  storage.setItem('b', '2');
  storage.removeItem('a');
  storage.removeItem('never-there');
  assert.equal(storage.length, 1);
  assert.equal(storage.key(0), 'b');
  const firstDone = storage.flushed();
  await Promise.resolve();
  storage.setItem('c', '3');
  storage.setItem('c', '4');
  assert.equal(await firstDone, true);
  assert.deepEqual(profile.commits, [
    { set: [['b', '2']], remove: ['a'] },
    { set: [['c', '4']], remove: [] },
  ]);
  assert.deepEqual([...profile.database], [...storage.values]);
});

test('a refused transaction takes back its writes and those queued after it, and says why', async () => {
  const profile = standInProfile([['kept', 'old']]);
  const storage = new DatabaseStorage(profile, [['kept', 'old']]);
  const heard = [];
  storage.onRefusal((kind) => heard.push(kind));
  profile.refuse = 'full: the disk is full';
  storage.setItem('kept', 'new');
  storage.setItem('added', 'x');
  await Promise.resolve();
  storage.setItem('later', 'y'); // queued behind the refused one, made on top of it
  assert.equal(await storage.flushed(), false);
  assert.deepEqual(heard, ['full']);
  assert.deepEqual([...storage.values], [['kept', 'old']]);
  assert.equal(storage.length, 1);

  profile.refuse = 'failed: disk I/O error';
  storage.setItem('other', 'z');
  assert.equal(await storage.flushed(), false);
  assert.deepEqual(heard, ['full', 'failed']);

  profile.refuse = null;
  storage.setItem('kept', 'newer');
  assert.equal(await storage.flushed(), true);
  assert.equal(profile.database.get('kept'), 'newer');
});

test('a saved event reaches the database; a refused one is gone from the view too', async () => {
  const profile = standInProfile();
  setStorage(new DatabaseStorage(profile, []));
  try {
    const saved = EventStorage.addEvent('2026-03-01', { title: 'saved' });
    assert.equal(await storageSettled(), true);
    assert.equal(JSON.parse(profile.database.get('am-events-2026-03-01'))[0].id, saved.id);
    profile.refuse = 'full: no space left on device';
    EventStorage.addEvent('2026-03-01', { title: 'refused' });
    assert.equal(await storageSettled(), false);
    assert.deepEqual(
      EventStorage.getEvents('2026-03-01').map((e) => e.title),
      ['saved'],
    );
  } finally {
    setStorage(null);
  }
});

test('the first start moves localStorage into the database, with a newer snapshot applied, and leaves localStorage as it was', async () => {
  const profile = standInProfile([], {
    snapshots: {
      'latest.json': {
        date: '2026-01-02T00:00:00Z',
        text: snapshotDoc({ '2026-01-05': [{ id: 9, title: 'written before the kill' }] }, 8),
      },
    },
  });
  const local = {
    'am-events-2026-01-04': '[{"id":1,"title":"old"}]',
    'am-data-generation': '7',
    'calendar-view-mode': 'talvo',
  };
  const localStorage = inHost(profile, local);
  try {
    const state = await openEventStore({ stamp: '2026-12-17T00:00:00.000Z' });
    assert.equal(state.mode, 'database');
    assert.deepEqual(Object.fromEntries(localStorage.map), local);
    assert.equal(profile.database.get(MIGRATED_KEY), '2026-12-17T00:00:00.000Z');
    assert.equal(profile.database.get('calendar-view-mode'), 'talvo');
    // The snapshot was newer than localStorage: its lists replaced the old ones.
    assert.equal(profile.database.get('am-events-2026-01-04'), undefined);
    assert.match(profile.database.get('am-events-2026-01-05'), /written before the kill/);
    assert.ok(getStorage() instanceof DatabaseStorage);

    // The next start reads the database and migrates nothing again.
    localStorage.map.set('am-events-2026-01-06', '[{"id":2,"title":"from an old copy"}]');
    const commits = profile.commits.length;
    await openEventStore();
    assert.equal(profile.commits.length, commits);
    assert.equal(getStorage().getItem('am-events-2026-01-06'), null);
  } finally {
    leaveHost();
  }
});

test('a migration the database does not give back whole is taken back out; the old store serves the run', async () => {
  const profile = standInProfile();
  const honestOpen = profile.openStore;
  let opens = 0;
  profile.openStore = async () => {
    const answer = await honestOpen();
    if (++opens === 2) answer.items.pop(); // the read-back after the copy misses one record
    return answer;
  };
  const localStorage = inHost(profile, { 'am-events-2026-02-01': '[{"id":1,"title":"a"}]' });
  try {
    const state = await openEventStore();
    assert.equal(state.mode, 'browser');
    assert.equal(state.problem.kind, 'migration');
    assert.equal(profile.database.size, 0);
    assert.equal(getStorage(), localStorage);
  } finally {
    leaveHost();
  }
});

test('a database that cannot be opened shows the newest readable snapshot, read-only, until the user continues with it', async () => {
  const profile = standInProfile([], {
    openError: 'The calendar’s database could not be opened: file is not a database.',
    snapshots: {
      'latest.json': { date: '2026-12-16T10:00:00Z', text: '{"damaged' },
      'snapshot-2026-12-15.json': {
        date: '2026-12-15T10:00:00Z',
        text: snapshotDoc({ '2026-12-01': [{ id: 3, title: 'from the snapshot' }] }),
      },
    },
  });
  inHost(profile);
  try {
    const state = await openEventStore();
    assert.equal(state.mode, 'readOnly');
    assert.equal(state.snapshot.name, 'snapshot-2026-12-15.json');
    assert.deepEqual(
      EventStorage.getEvents('2026-12-01').map((e) => e.title),
      ['from the snapshot'],
    );
    assert.throws(() => EventStorage.addEvent('2026-12-02', { title: 'x' }), /read-only/);
    assert.equal(profile.commits.length, 0);

    await continueWithShownData(profile, '2026-12-17T00:00:00.000Z');
    assert.equal(profile.resets, 1);
    assert.match(profile.database.get('am-events-2026-12-01'), /from the snapshot/);
    assert.equal(profile.database.get(MIGRATED_KEY), '2026-12-17T00:00:00.000Z');
    EventStorage.addEvent('2026-12-02', { title: 'now saved' });
    assert.equal(await storageSettled(), true);
    assert.match(profile.database.get('am-events-2026-12-02'), /now saved/);
  } finally {
    leaveHost();
  }
});
