// The calendar file of the Talvo calendar in node: the whole file for ten
// years with every category (the user's 5,000 events of bench/fixtures among
// them), as median wall and CPU time, and the size of one year's file with
// every category, with and without those events.
import { median, memoryStorage, row } from './lib.mjs';
import { events5000 } from './fixtures/events5000.mjs';
import { setStorage } from '../page/platform/storage.js';
import { setNow, setTimeZone } from '../page/platform/clock.js';
import { eventsToExport } from '../page/events/ics/icsFlows.js';
import { buildCalendarFile } from '../page/calendarFile/calendarBuild.js';
import { CATEGORY_KEYS } from '../page/calendarFile/calendarEntries.js';

setNow(new Date('2026-06-01T12:00:00Z'));
setTimeZone('Europe/Berlin');
const storage = memoryStorage();
for (const [key, value] of Object.entries(events5000())) storage.setItem(key, value);
setStorage(storage);

const every = new Set(CATEGORY_KEYS);
const inputs = (eventItems) => ({ eventItems, zone: 'Europe/Berlin', now: new Date() });
const build = (fromYear, toYear, eventItems) =>
  buildCalendarFile({ fromYear, toYear, categories: every, amDatesBy: 'day' }, inputs(eventItems));

const own = eventsToExport();
const area = 'calendar file (Talvo calendar)';
await build(2026, 2035, own);
const wall = [];
const cpu = [];
for (let i = 0; i < 5; i++) {
  const cpu0 = process.cpuUsage();
  const t0 = performance.now();
  await build(2026, 2035, own);
  wall.push(performance.now() - t0);
  const used = process.cpuUsage(cpu0);
  cpu.push((used.user + used.system) / 1000);
}
row(area, '10 years, every category, 5,000 events (wall)', median(wall), 'ms', '≤ 2000 ms');
row(area, '10 years, every category, 5,000 events (CPU)', median(cpu), 'ms');
const calendarOnly = [];
for (let i = 0; i < 5; i++) {
  const cpu0 = process.cpuUsage();
  await build(2026, 2035, []);
  const used = process.cpuUsage(cpu0);
  calendarOnly.push((used.user + used.system) / 1000);
}
row(area, '10 years, the calendar only (CPU)', median(calendarOnly), 'ms');
const oneYear = (await build(2026, 2026, [])).text;
row(
  area,
  'one year, every category, no own events',
  Buffer.byteLength(oneYear) / 1024,
  'KiB',
  '≤ 1024 KiB',
);
const withOwn = (await build(2026, 2026, own)).text;
row(area, 'one year, every category, 5,000 own events', Buffer.byteLength(withOwn) / 1024, 'KiB');
