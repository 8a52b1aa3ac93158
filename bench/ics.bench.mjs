// Calendar files with 5,000 stored events (bench/fixtures/events5000.mjs):
// writing the .ics file of all of them (Talvo series as a hundred years of
// dates) and importing that file into an empty store. Each is given as the
// median wall time and the median CPU time of this process (on a busy machine
// the wall time includes waiting for a core), with the backup document's
// export and import of the same store as a reference within the run.
import { median, memoryStorage, row } from './lib.mjs';
import { events5000 } from './fixtures/events5000.mjs';
import { seriesIcs5000 } from './fixtures/seriesIcs5000.mjs';
import { setStorage } from '../page/platform/storage.js';
import { setNow, setTimeZone } from '../page/platform/clock.js';
import { EventStorage } from '../page/store/eventStorage.js';
import { buildIcsExport, importIcsText } from '../page/events/ics/icsFlows.js';

setNow(new Date('2026-06-01T12:00:00Z'));
setTimeZone('Europe/Berlin');

function storageWith(entries) {
  const storage = memoryStorage();
  for (const [key, value] of Object.entries(entries)) storage.setItem(key, value);
  setStorage(storage);
}

/** Median wall and CPU milliseconds of fn (which may be async) over `runs` runs after one warm-up. */
async function wallAndCpu(fn, runs = 7) {
  await fn();
  const wall = [];
  const cpu = [];
  for (let i = 0; i < runs; i++) {
    const cpu0 = process.cpuUsage();
    const t0 = performance.now();
    await fn();
    wall.push(performance.now() - t0);
    const used = process.cpuUsage(cpu0);
    cpu.push((used.user + used.system) / 1000);
  }
  return { wall: median(wall), cpu: median(cpu) };
}

const entries = events5000();
storageWith(entries);
const { text, written } = buildIcsExport();
if (written !== 5000) throw new Error(`only ${written} of 5,000 events were written`);
const backup = EventStorage.exportAllData();

const area = 'calendar file (.ics), 5,000 events';
const exported = await wallAndCpu(() => buildIcsExport());
row(area, 'export (wall)', exported.wall, 'ms', '≤ 1000 ms');
row(area, 'export (CPU)', exported.cpu, 'ms');
const imported = await wallAndCpu(async () => {
  storageWith({});
  const result = await importIcsText(text);
  if (!result.ok || result.staged.added !== 5000) throw new Error('import failed');
});
row(area, 'import into an empty store (wall)', imported.wall, 'ms', '≤ 1000 ms');
row(area, 'import into an empty store (CPU)', imported.cpu, 'ms');
row(area, 'file size', text.length / 1024, 'KiB');
const reference = await wallAndCpu(() => {
  storageWith(entries);
  EventStorage.exportAllData();
  storageWith({});
  EventStorage.importAllData(backup);
});
row(area, 'reference: backup JSON out and in (wall)', reference.wall, 'ms');

// A weekday series since 2020 in another zone: now one series in its zone.
const weekdays = [
  'BEGIN:VCALENDAR',
  'VERSION:2.0',
  'BEGIN:VEVENT',
  'UID:standup@example.com',
  'DTSTART;TZID=America/New_York:20200106T093000',
  'DTEND;TZID=America/New_York:20200106T094500',
  'RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR',
  'SUMMARY:Stand-up',
  'END:VEVENT',
  'END:VCALENDAR',
].join('\r\n');
const series = await wallAndCpu(async () => {
  storageWith({});
  const result = await importIcsText(weekdays);
  if (!result.ok || result.staged.added !== 1) throw new Error('weekday import failed');
});
row('calendar file (.ics)', 'import a weekday series in New York (wall)', series.wall, 'ms');

// A file from another program with 5,000 events of which 500 are series (ends,
// weekdays, monthly positions, excluded days, 100 overrides, four zones and
// floating time): imported as series without expansion, and the store the
// last import left written back out.
const seriesFile = seriesIcs5000();
const seriesImport = await wallAndCpu(async () => {
  storageWith({});
  const result = await importIcsText(seriesFile);
  if (!result.ok || result.staged.added !== 5000 || result.read.expanded.length) {
    throw new Error('the series file did not import as 5,000 events without expansion');
  }
});
const seriesArea = 'calendar file (.ics), 500 series';
row(seriesArea, 'import 5,000 events, 500 series (wall)', seriesImport.wall, 'ms', '≤ 1000 ms');
row(seriesArea, 'import 5,000 events, 500 series (CPU)', seriesImport.cpu, 'ms');
const seriesExport = await wallAndCpu(() => {
  if (buildIcsExport().written !== 5000) throw new Error('the series store did not export whole');
});
row(seriesArea, 'export 5,000 events, 500 series (wall)', seriesExport.wall, 'ms', '≤ 1000 ms');
row(seriesArea, 'export 5,000 events, 500 series (CPU)', seriesExport.cpu, 'ms');
