// Calendar files with 5,000 stored events (bench/fixtures/events5000.mjs):
// writing the .ics file of all of them (Talvo series as a hundred years of
// dates) and importing that file into an empty store.
import { medianMs, memoryStorage, row } from './lib.mjs';
import { events5000 } from './fixtures/events5000.mjs';
import { setStorage } from '../page/platform/storage.js';
import { setNow, setTimeZone } from '../page/platform/clock.js';
import { buildIcsExport, importIcsText } from '../page/events/icsFlows.js';

setNow(new Date('2026-06-01T12:00:00Z'));
setTimeZone('Europe/Berlin');

function storageWith(entries) {
  const storage = memoryStorage();
  for (const [key, value] of Object.entries(entries)) storage.setItem(key, value);
  setStorage(storage);
}

const entries = events5000();
storageWith(entries);
const { text, written } = buildIcsExport();
if (written !== 5000) throw new Error(`only ${written} of 5,000 events were written`);

const exportMs = await medianMs(() => buildIcsExport(), { runs: 7, warmup: 1 });
row('calendar file (.ics)', 'export of 5,000 events', exportMs, 'ms', '≤ 1000 ms');

const importMs = await medianMs(
  () => {
    storageWith({});
    const result = importIcsText(text);
    if (!result.ok || result.staged.added !== 5000) throw new Error('import failed');
  },
  { runs: 7, warmup: 1 },
);
row(
  'calendar file (.ics)',
  'import of 5,000 events into an empty store',
  importMs,
  'ms',
  '≤ 1000 ms',
);
row('calendar file (.ics)', 'file size of 5,000 events', text.length / 1024, 'KiB');
