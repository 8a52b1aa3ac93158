// Year cards with a full personal store (5,000 events) beside the same
// renders without events, in headless Chromium on the built page.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { events5000 } from './fixtures/events5000.mjs';
import { median, row } from './lib.mjs';

const env = await launch();

async function renderTimes(storage) {
  const page = await env.newPage({ storage: { calendarViewMode: 'dual', ...storage } });
  await waitForReady(page);
  const times = await page.evaluate(async () => {
    const out = [];
    const WARMUP = 6;
    for (let i = 0; i < WARMUP + 21; i++) {
      const year = 1900 + ((i * 37) % 201); // a different year of the events' range each time
      const t0 = performance.now();
      window.renderCardCalendar(year);
      out.push(performance.now() - t0);
      await window.renderingCompletePromise;
    }
    return out.slice(WARMUP);
  });
  await page.context().close();
  return times;
}

try {
  const empty = await renderTimes({});
  const full = await renderTimes(events5000());
  row('events (Chromium)', 'renderCardCalendar dual, no events', median(empty), 'ms', '16 ms');
  row('events (Chromium)', 'renderCardCalendar dual, 5,000 events', median(full), 'ms', '30 ms');
} finally {
  await env.close();
}
