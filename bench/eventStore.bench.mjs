// Event store with 5,000 stored events of the editor's shape (about 650
// characters of JSON each; 4,500 one-off over 1900-2100, 500 repeating): one
// save including the data hash and the snapshot, and export and import of the
// whole backup document.
import { medianMs, memoryStorage, row } from './lib.mjs';
import { setStorage } from '../page/platform/storage.js';
import { EventStorage, computeCurrentDataHash } from '../page/events/index.js';
import { installSnapshot, snapshotSettled } from '../page/store/snapshot.js';

function editorEvent(i, dateKey, repeating) {
  return {
    title: `Event ${i}`,
    time: '09:30',
    eventDate: dateKey,
    details: 'Bring the notes.',
    reminder: '2 days before',
    hideUntilReminder: false,
    calendarScope: 'gregorian-only',
    trackTime: i % 50 === 0,
    showCountdown: i % 50 === 0,
    countdownDays: i % 50 === 0 ? 120 : 0,
    countdownStartAtZero: false,
    showCountdownBefore: false,
    countdownBeforeDays: 0,
    countdownBeforeStartAtZero: false,
    createdWithCalendarType: repeating && i % 2 ? 'am' : 'gregorian',
    amMonth: 'Tishri',
    amDay: 14,
    amYear: 5950,
    gregorianDate: dateKey,
    originalDate: dateKey,
    linkedEvents: [],
    linkedEventsStartAtOne: false,
    endEventDate: null,
    endTime: null,
    endAMMonth: null,
    endAMDay: null,
    endAMYear: null,
    anchorDate: dateKey,
    ...(repeating
      ? { isRepeating: true, repeatType: i % 2 ? 'am' : 'gregorian', repeatFrequency: 'yearly' }
      : {}),
    id: 1700000000000 + i + 0.123456789,
    createdAt: '2025-01-01T10:00:00.000Z',
    updatedAt: '2025-01-01T10:00:00.000Z',
  };
}

function fill(storage) {
  setStorage(storage);
  for (let i = 0; i < 4500; i++) {
    const year = 1900 + (i % 201);
    const key = `${year}-${String(1 + (i % 12)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`;
    const list = JSON.parse(storage.getItem(`am-events-${key}`) ?? '[]');
    list.push(editorEvent(i, key, false));
    storage.setItem(`am-events-${key}`, JSON.stringify(list));
  }
  const repeating = [];
  for (let i = 4500; i < 5000; i++) repeating.push(editorEvent(i, '2020-06-01', true));
  storage.setItem('am-repeating-events', JSON.stringify(repeating));
}

// A host whose snapshot write resolves at once: what the page itself spends.
globalThis.window = { __SOLLUM__: { profile: { writeSnapshot: async () => null } } };
installSnapshot();
fill(memoryStorage());
const document = EventStorage.exportAllData();
const eventChars = Math.round(document.length / 5000);

const saveMs = await medianMs(
  async (i) => {
    EventStorage.addEvent('2024-07-15', editorEvent(10_000 + i, '2024-07-15', false));
    computeCurrentDataHash();
    await snapshotSettled();
  },
  { runs: 21, warmup: 3 },
);
const exportMs = await medianMs(() => EventStorage.exportAllData(), { runs: 11 });
const importMs = await medianMs(
  () => {
    setStorage(memoryStorage());
    if (!EventStorage.importAllData(document, true)) throw new Error('import failed');
  },
  { runs: 11 },
);

// How fast the machine is at that moment: joining texts of the document's size once.
const pieces = Array.from({ length: 5000 }, (_, i) => document.slice(i * 700, i * 700 + 700));
const joinMs = await medianMs(() => pieces.join(''), { runs: 11 });
row('event store (5,000 events)', 'reference: join 3.5 M chars of text', joinMs, 'ms', '');
row(
  'event store (5,000 events)',
  `one save + hash + snapshot (${eventChars} chars/event)`,
  saveMs,
  'ms',
  '≤ 30 ms',
);
row(
  'event store (5,000 events)',
  `export the backup document (${(document.length / 1e6).toFixed(1)} M chars)`,
  exportMs,
  'ms',
  '≤ 300 ms',
);
row('event store (5,000 events)', 'import it into an empty store', importMs, 'ms', '≤ 300 ms');
