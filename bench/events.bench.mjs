// Year cards with a full personal store (5,000 events) beside the same
// renders without events, and the same store with 500 series that end, fall
// on several weekdays, skip days, have overrides and keep other zones, in
// headless Chromium on the built page.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { events5000 } from './fixtures/events5000.mjs';
import { events5000Series } from './fixtures/events5000series.mjs';
import { WINDOW_VIEWPORT, median, memoryStorage, row, yearRenderTimes } from './lib.mjs';
import { setStorage } from '../page/platform/storage.js';
import {
  calculateAMFromGregorian,
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../page/engine/index.js';
import { getEventsForDate } from '../page/events/days/occurrences.js';
import { activateRenderCache, deactivateRenderCache } from '../page/store/renderCache.js';

/** The resolver alone (Node): ms to find the events of every day of a year, as a render asks. */
function resolverYearMs(storage, year) {
  setStorage(storage);
  const first = prolepticGregorianToJdn(year, 1, 1);
  const days = [];
  for (let i = 0; i < 365; i++) {
    const g = jdnToProlepticGregorian(first + i);
    const key = toGregorianKey(g.y, g.m, g.d);
    const am = calculateAMFromGregorian(key);
    days.push([key, am?.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null]);
  }
  const t0 = performance.now();
  activateRenderCache();
  for (const [key, am] of days) getEventsForDate(key, am);
  deactivateRenderCache();
  return performance.now() - t0;
}

/** Both stores measured turn about over the same years, so a busy machine slows both alike. */
function resolverRows(plainEntries, seriesEntries) {
  const plain = memoryStorage(plainEntries);
  const series = memoryStorage(seriesEntries);
  const times = { plain: [], series: [] };
  for (let i = 0; i < 30; i++) {
    const year = 1900 + ((i * 37) % 201);
    const a = resolverYearMs(plain, year);
    const b = resolverYearMs(series, year);
    if (i >= 4) (times.plain.push(a), times.series.push(b));
  }
  const [a, b] = [median(times.plain), median(times.series)];
  row('events (Node resolver)', 'a year of days, 5,000 events', a, 'ms', '');
  row('events (Node resolver)', '  with 500 full series', b, 'ms', '');
  row(
    'events (Node resolver)',
    '  against 5,000 plain events',
    `${(b / a).toFixed(2)} ×`,
    '',
    '1.25 ×',
  );
}

resolverRows(events5000(), events5000Series());

const env = await launch();

async function renderTimes(storage, options) {
  const page = await env.newPage({
    viewport: WINDOW_VIEWPORT,
    storage: { calendarViewMode: 'dual', ...storage },
  });
  await waitForReady(page);
  const times = await yearRenderTimes(page, options);
  await page.context().close();
  return times;
}

try {
  const store = events5000();
  let plainStep = null;
  for (const [label, storage] of [
    ['no events', {}],
    ['5,000 events', store],
    ['5,000 events, 500 full series', events5000Series()],
  ]) {
    const target = { 'no events': '16 ms', '5,000 events': '30 ms' }[label] ?? '≤ 1.25 ×';
    const step = await renderTimes(storage);
    const whole = await renderTimes(storage, { whole: true });
    row(
      'events (Chromium)',
      `renderCardCalendar dual, ${label}: year step`,
      median(step),
      'ms',
      target,
    );
    row('events (Chromium)', '  the whole year at once (start-up)', median(whole), 'ms', '');
    if (label === '5,000 events') plainStep = median(step);
    else if (plainStep) {
      row(
        'events (Chromium)',
        '  year step against 5,000 plain events',
        `${(median(step) / plainStep).toFixed(2)} ×`,
        '',
        '1.25 ×',
      );
    }
  }
} finally {
  await env.close();
}
