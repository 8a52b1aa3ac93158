// Backup documents and the automatic snapshot over an in-memory storage: the
// merge rules, files that must change nothing (hostile, truncated, too big for
// the storage), and the start-up restore that never reverts a change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BackupTracker, EventStorage } from '../../page/events/index.js';
import { autoSaveEvents, installSnapshot, loadEmbeddedEvents } from '../../page/store/snapshot.js';
import { setNow } from '../../page/platform/clock.js';
import { useStorage, stored } from './storeFixture.js';

const doc = (members) => JSON.stringify({ timestamp: '2026-01-01T00:00:00.000Z', ...members });
const holiday = (id, name, updatedAt) => ({
  id,
  name,
  calendarType: 'am',
  month: 'Nisan',
  day: 1,
  updatedAt,
});

test('an empty store exports the empty document, and importing it adds nothing', () => {
  useStorage();
  const text = EventStorage.exportAllData();
  assert.match(
    text,
    /^\{"timestamp":"[^"]+Z","events":\{\},"repeatingEvents":\[\],"customHolidays":\[\]\}$/,
  );
  assert.equal(EventStorage.importAllData(text), true);
  assert.equal(EventStorage.getAllEventsForLinking().length, 0);
  assert.equal(BackupTracker.needsBackup(), false);
});

test('importing the same file twice equals importing it once; files without ids add again', () => {
  const storage = useStorage({ 'am-events-2024-01-01': [{ title: 'mine', id: 1 }] });
  const file = doc({
    events: {
      '2024-01-01': [{ title: 'theirs', id: 2 }],
      'AM-0-Nisan-0': [{ title: 'anchor', id: 3 }],
    },
    repeatingEvents: [{ title: 'series', id: 4, isRepeating: true }],
  });
  assert.equal(EventStorage.importAllData(file, true), true);
  const once = JSON.stringify(
    [...storage.map].filter(([k]) => k.startsWith('am-events') || k === 'am-repeating-events'),
  );
  assert.equal(EventStorage.importAllData(file, true), true);
  assert.equal(
    JSON.stringify(
      [...storage.map].filter(([k]) => k.startsWith('am-events') || k === 'am-repeating-events'),
    ),
    once,
  );
  assert.deepEqual(
    EventStorage.getEvents('AM-0-Nisan-0').map((e) => e.title),
    ['anchor'],
  );

  const noIds = doc({ events: { '2024-02-02': [{ title: 'a' }, { title: 'b', id: null }] } });
  EventStorage.importAllData(noIds, true);
  EventStorage.importAllData(noIds, true);
  const day = EventStorage.getEvents('2024-02-02');
  assert.deepEqual(
    day.map((e) => e.title),
    ['a', 'b', 'a', 'b'],
  );
  assert.equal(new Set(day.map((e) => e.id)).size, 4);
});

test('an older backup reverts an edit: incoming events win whatever their timestamps', () => {
  useStorage();
  const event = EventStorage.addEvent('2024-03-03', { title: 'before' });
  const backup = EventStorage.exportAllData();
  EventStorage.updateEvent('2024-03-03', event.id, { title: 'after' });
  EventStorage.importAllData(backup, true);
  assert.deepEqual(
    EventStorage.getEvents('2024-03-03').map((e) => e.title),
    ['before'],
  );
});

test('custom holidays: an empty store takes the file; otherwise newer wins and only force adds', () => {
  const incoming = [
    holiday(1, 'old copy', '2020-01-01T00:00:00Z'),
    holiday(2, 'newer', '2025-01-01T00:00:00Z'),
    holiday(3, 'deleted by the user'),
  ];
  const stored1 = [
    holiday(1, 'kept (newer)', '2024-01-01T00:00:00Z'),
    holiday(2, 'older', '2021-01-01T00:00:00Z'),
  ];
  const cases = [
    { force: true, store: [], names: ['old copy', 'newer', 'deleted by the user'] },
    { force: true, store: stored1, names: ['kept (newer)', 'newer', 'deleted by the user'] },
    { force: false, store: stored1, names: ['kept (newer)', 'newer'] },
  ];
  for (const { force, store, names } of cases) {
    useStorage({ 'am-custom-holidays': store });
    EventStorage.importAllData(doc({ customHolidays: incoming }), force);
    assert.deepEqual(
      EventStorage.getCustomHolidays().map((h) => h.name),
      names,
      `force ${force}`,
    );
  }
  // Holiday ids are compared exactly: "1" is not 1.
  useStorage({ 'am-custom-holidays': [holiday(1, 'number id')] });
  EventStorage.importAllData(doc({ customHolidays: [holiday('1', 'text id')] }), true);
  assert.equal(EventStorage.getCustomHolidays().length, 2);
});

test('hostile, truncated and ill-typed files are refused whole; markup in texts stays text', () => {
  const base = { 'am-events-2024-01-01': [{ title: 'mine', id: 1 }] };
  const good = { title: 'ok', id: 9 };
  const refused = [
    ['truncated', doc({ events: { '2024-01-02': [good] } }).slice(0, -9)],
    ['not an object', '[1,2]'],
    ['nothing to import', '{"timestamp":"x"}'],
    ['__proto__ day', `{"events":{"2024-01-02":[{"title":"ok"}],"__proto__":[{"title":"x"}]}}`],
    ['constructor day', doc({ events: { '2024-01-02': [good], constructor: [good] } })],
    ['month 13', doc({ events: { '2024-13-01': [good] } })],
    ['unpadded day', doc({ events: { '2024-1-01': [good] } })],
    ['AM month unknown', doc({ events: { 'AM-5784-Nisanx-1': [good] } })],
    ['AM day 0 outside the anchor', doc({ events: { 'AM-5784-Nisan-0': [good] } })],
    ['list is an object', doc({ events: { '2024-01-02': { 0: good } } })],
    ['record is a string', doc({ events: { '2024-01-02': [good, 'x'] } })],
    ['title a number', doc({ events: { '2024-01-02': [{ title: 5 }] } })],
    ['links not a list', doc({ repeatingEvents: [{ title: 's', linkedEvents: 'all' }] })],
    ['holidays not a list', doc({ events: { '2024-01-02': [good] }, customHolidays: {} })],
  ];
  for (const [name, text] of refused) {
    const storage = useStorage(base);
    const before = new Map(storage.map);
    assert.equal(EventStorage.importAllData(text, true), false, name);
    assert.deepEqual(storage.map, before, name);
  }
  useStorage(base);
  const script = '<img src=x onerror="window.pwned=1"><script>alert(1)</script>';
  assert.equal(
    EventStorage.importAllData(
      doc({
        events: {
          '2024-01-02': [{ title: script, details: script, reminder: script, id: '1" onclick="x' }],
        },
      }),
      true,
    ),
    true,
  );
  assert.equal(EventStorage.getEvents('2024-01-02')[0].title, script);
});

test('an import that does not fit in the storage changes nothing and says the storage is full', () => {
  const storage = useStorage(
    { 'am-events-2024-01-01': [{ title: 'mine', id: 1 }] },
    { capacity: 2000 },
  );
  const before = new Map(storage.map);
  const big = {};
  for (let d = 10; d < 28; d++) big[`2024-01-${d}`] = [{ title: 'y'.repeat(100), id: d }];
  assert.equal(EventStorage.importAllData(doc({ events: big }), true), false);
  assert.deepEqual(storage.map, before);
});

test('the snapshot follows every change and is applied at start-up only when newer', async () => {
  const files = [];
  const profile = {
    writeSnapshot: async (text) => files.push(text),
    readSnapshot: async () => files.at(-1) ?? null,
  };
  globalThis.window = { __SOLLUM__: { profile } };
  const stop = installSnapshot();
  try {
    const storage = useStorage();
    const keep = EventStorage.addEvent('2024-08-01', { title: 'keep' });
    const gone = EventStorage.addEvent('2024-08-02', { title: 'gone' });
    await autoSaveEvents();
    const atTwoEvents = files.at(-1);
    assert.equal(JSON.parse(atTwoEvents).generation, Number(storage.map.get('am-data-generation')));
    EventStorage.deleteEvent('2024-08-02', gone.id);
    EventStorage.updateEvent('2024-08-01', keep.id, { title: 'edited' });
    await autoSaveEvents();
    // Storage and snapshot agree: nothing to restore.
    assert.equal(await loadEmbeddedEvents(), false);

    // A snapshot that could not be written stays behind the data: never applied.
    files.push(atTwoEvents);
    assert.equal(await loadEmbeddedEvents(), false);
    assert.deepEqual(
      EventStorage.getEvents('2024-08-01').map((e) => e.title),
      ['edited'],
    );
    assert.deepEqual(EventStorage.getEvents('2024-08-02'), []);

    // Storage that lost its last writes (a hard kill): the newer snapshot replaces the lists whole.
    const latest = JSON.parse(files[files.length - 2]);
    files.push(JSON.stringify(latest));
    const lost = useStorage({
      'am-events-2024-08-02': [{ title: 'gone', id: gone.id }],
      'am-events-2024-08-01': [{ title: 'keep', id: keep.id }],
      'am-data-generation': String(latest.generation - 2),
    });
    assert.equal(await loadEmbeddedEvents(), true);
    assert.equal(lost.map.get('am-events-2024-08-02'), '[]');
    assert.deepEqual(
      EventStorage.getEvents('2024-08-01').map((e) => e.title),
      ['edited'],
    );
    assert.equal(lost.map.get('am-data-generation'), String(latest.generation));
  } finally {
    stop();
    delete globalThis.window;
  }
});

test('snapshot requests made while a write is under way share one later write of the newest data', async () => {
  const writes = [];
  let release;
  const profile = {
    writeSnapshot: (text) => {
      writes.push(JSON.parse(text));
      return new Promise((resolve) => (release = resolve));
    },
  };
  globalThis.window = { __SOLLUM__: { profile } };
  try {
    useStorage();
    setNow(new Date('2030-01-01T00:00:00Z'));
    const first = autoSaveEvents();
    EventStorage.addEvent('2024-09-01', { title: 'a' });
    const second = autoSaveEvents();
    EventStorage.addEvent('2024-09-02', { title: 'b' });
    const third = autoSaveEvents();
    assert.equal(second, third);
    release();
    await first;
    await new Promise((resolve) => setTimeout(resolve, 0));
    assert.equal(writes.length, 2);
    assert.deepEqual(Object.keys(writes[1].events), ['2024-09-01', '2024-09-02']);
    release();
    await third;
  } finally {
    setNow(null);
    delete globalThis.window;
  }
});

test('in a plain browser the snapshot lives in storage; a refused snapshot write leaves no stale copy and keeps the change', async () => {
  const storage = useStorage({}, { capacity: 600 });
  EventStorage.addEvent('2024-10-01', { title: 'a' });
  assert.equal(await autoSaveEvents(), true);
  assert.ok(JSON.parse(storage.map.get('am-embedded-backup')).events['2024-10-01']);
  // A bigger event: the snapshot copy makes room for the data, then cannot be rewritten.
  EventStorage.addEvent('2024-10-02', { title: 'b'.repeat(150) });
  // The data are in the same storage: the change counts as kept.
  assert.equal(await autoSaveEvents(), true);
  assert.equal(storage.map.get('am-embedded-backup'), undefined);
  assert.equal(EventStorage.getEvents('2024-10-02').length, 1);
});
