// Event ids stay one per record: backup imports update a stored id where the
// file files it (moving it from another day) and keep every record that repeats
// an id under a fresh one; lists saved whole get ids at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { EventStorage } from '../../page/events/index.js';
import { importBackupText } from '../../page/store/backupDocument.js';
import { importMergeText } from '../../page/store/importMerge.js';
import { idText, newEventId } from '../../page/store/eventIds.js';
import { setNow } from '../../page/platform/clock.js';
import { useStorage } from './storeFixture.js';

/** Every stored event as [list key, title, id text], in storage order. */
function storedEvents(storage) {
  const rows = [];
  for (const [key, text] of storage.map) {
    if (!key.startsWith('am-events-') && key !== 'am-repeating-events') continue;
    for (const record of JSON.parse(text)) rows.push([key, record.title, idText(record.id)]);
  }
  return rows;
}

function assertOneRecordPerId(storage) {
  const ids = storedEvents(storage).map(([, , id]) => id);
  assert.equal(new Set(ids).size, ids.length, `ids repeat: ${ids}`);
}

test('an older backup moves an event back to its day instead of filing it twice', () => {
  const storage = useStorage({
    'am-events-2024-03-03': [{ title: 'stays', id: 1 }],
    // Event 5 was moved from the 3rd to the 5th after the backup was made.
    'am-events-2024-03-05': [
      { title: 'moved', id: 5, eventDate: '2024-03-05' },
      { title: 'other', id: 6 },
    ],
    'am-repeating-events': [{ title: 'series', id: 7, isRepeating: true }],
  });
  const backup = JSON.stringify({
    events: {
      '2024-03-03': [
        { title: 'stays', id: 1 },
        { title: 'moved', id: 5, eventDate: '2024-03-03' },
      ],
      // A stored repeating event filed by the file as a one-off day event moves too.
      '2024-03-07': [{ title: 'series as one day', id: '7' }],
    },
    repeatingEvents: [{ title: 'new series', id: 8, isRepeating: true }],
  });
  const result = importBackupText(backup, true);
  assert.deepEqual(result.merged, { added: 1, updated: 3, renumbered: 0, copies: 0 });
  assert.deepEqual(storedEvents(storage), [
    ['am-events-2024-03-03', 'stays', '1'],
    ['am-events-2024-03-03', 'moved', '5'],
    ['am-events-2024-03-05', 'other', '6'],
    ['am-repeating-events', 'new series', '8'],
    ['am-events-2024-03-07', 'series as one day', '7'],
  ]);
  // Delete on one day removes that event only, nothing on another day.
  EventStorage.powerDeleteEvent(5);
  assert.deepEqual(
    EventStorage.getEvents('2024-03-05').map((e) => e.title),
    ['other'],
  );
  assert.deepEqual(
    EventStorage.getEvents('2024-03-03').map((e) => e.title),
    ['stays'],
  );
});

test('records that repeat one id are all kept with ids of their own (777, "NaN", 1e400)', () => {
  const days = ['2025-01-01', '2025-01-02', '2025-01-03', '2025-01-04', '2025-01-05'];
  // 50 records: 9 on each of five days and 5 repeating, all with the same id.
  const fileWithId = (idJson) => {
    const events = {};
    let n = 0;
    for (const day of days) events[day] = Array.from({ length: 9 }, () => ({ title: `e${n++}` }));
    const repeatingEvents = Array.from({ length: 5 }, () => ({ title: `e${n++}` }));
    return JSON.stringify({ events, repeatingEvents }).replace(
      /"title"/g,
      `"id":${idJson},"title"`,
    );
  };
  const cases = [
    // [id as written in the file, stored before, renumbered, updated]
    ['777', [{ title: 'mine', id: 777 }], 49, 1],
    ['"NaN"', [], 49, 0],
    ['1e400', [], 0, 0], // Infinity cannot be stored: every record gets a fresh id
  ];
  for (const [idJson, before, renumbered, updated] of cases) {
    const storage = useStorage({ 'am-events-2025-01-01': before });
    const result = importBackupText(fileWithId(idJson), true);
    assert.equal(result.ok, true, idJson);
    assert.deepEqual(
      result.merged,
      { added: 50 - updated, updated, renumbered, copies: 0 },
      idJson,
    );
    const titles = storedEvents(storage).map(([, title]) => title);
    assert.equal(titles.length, 50, idJson);
    assert.deepEqual(
      new Set(titles),
      new Set(Array.from({ length: 50 }, (_, i) => `e${i}`)),
      idJson,
    );
    assertOneRecordPerId(storage);
  }
  assert.equal(
    importMergeText({ added: 49, updated: 1, renumbered: 49, copies: 0 }),
    'Added: 49 events, updated: 1 event already in your calendar.\n' +
      '49 records with repeated ids got new ids, so each is kept as its own event.',
  );
});

test('an exact copy in the same list is one event; the same id on another day is another event', () => {
  const storage = useStorage();
  const record = { title: 'twice', id: 3, time: '09:00' };
  const result = importBackupText(
    JSON.stringify({
      events: {
        '2024-06-01': [record, { ...record }],
        '2024-06-02': [{ ...record }],
      },
    }),
    true,
  );
  assert.deepEqual(result.merged, { added: 2, updated: 0, renumbered: 1, copies: 1 });
  assert.deepEqual(
    storedEvents(storage).map(([key, title]) => [key, title]),
    [
      ['am-events-2024-06-01', 'twice'],
      ['am-events-2024-06-02', 'twice'],
    ],
  );
  assertOneRecordPerId(storage);
  // Importing the same file again changes nothing but the updated copy of id 3.
  const again = importBackupText(JSON.stringify({ events: { '2024-06-01': [record] } }), true);
  assert.deepEqual(again.merged, { added: 0, updated: 1, renumbered: 0, copies: 0 });
  assert.equal(storedEvents(storage).length, 2);
});

test('lists saved whole get usable ids at once, and only records without one change', () => {
  const storage = useStorage();
  const kept = { title: 'kept', id: 12, updatedAt: '2020-01-01T00:00:00.000Z' };
  EventStorage.saveEvents('2024-07-01', [kept, { title: 'no id' }, { title: 'NaN', id: NaN }]);
  EventStorage.saveRepeatingEvents([{ title: 'series', isRepeating: true }]);
  // What storage holds, not a copy the page kept: ids are there before any read repair.
  const rows = storedEvents(storage);
  assert.equal(rows.length, 4);
  for (const [, title, id] of rows) assert.match(id, /^\d+(\.\d+)?$/, title);
  assertOneRecordPerId(storage);
  assert.deepEqual(JSON.parse(storage.map.get('am-events-2024-07-01'))[0], kept);
  // Each record can be deleted on its own right away.
  const [, , noIdId] = rows[1];
  EventStorage.deleteEvent('2024-07-01', noIdId);
  assert.deepEqual(
    EventStorage.getEvents('2024-07-01').map((e) => e.title),
    ['kept', 'NaN'],
  );
});

test('ids made within one millisecond are all different', () => {
  setNow(new Date('2026-12-17T07:00:00.000Z'));
  try {
    const ids = Array.from({ length: 10000 }, () => idText(newEventId()));
    assert.equal(new Set(ids).size, ids.length);
  } finally {
    setNow(null);
  }
});
