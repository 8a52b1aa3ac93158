// Stores that used to freeze the page, in headless Chromium on the built page:
// the start to "ready" with 2,000 daily series (a chip for each on every day
// before the cells folded them into "+N more"), and the event dialog on a day
// of 50,000 events or of 2,000 events with 50 links each.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { WINDOW_VIEWPORT, median, row } from './lib.mjs';

const DAY = '2026-06-10';
const RUNS = 5;
const AREA = 'crowded stores (Chromium)';

const dailySeries = (n) =>
  Array.from({ length: n }, (_, i) => ({
    id: 1e12 + i,
    title: `Daily ${i}`,
    time: '09:00',
    isRepeating: true,
    repeatType: 'gregorian',
    repeatFrequency: 'daily',
    originalDate: '2020-01-01',
  }));

const oneDay = (n, links = 0) =>
  Array.from({ length: n }, (_, i) => ({
    id: 2e12 + i,
    title: `Event ${i}`,
    time: '09:00',
    eventDate: DAY,
    linkedEvents: Array.from({ length: links }, (_, j) => ({ id: 2e12 + ((i + j + 1) % n) })),
  }));

const env = await launch();

/** A page on the stored entries, loaded to "ready"; answers it with the ms to the "ready" mark. */
async function readyPage(storage) {
  const page = await env.newPage({
    viewport: WINDOW_VIEWPORT,
    storage: { calendarViewMode: 'dual', ...storage },
    goto: false,
  });
  await page.goto(env.url, { timeout: 180000 });
  await waitForReady(page, 180000);
  const ready = await page.evaluate(
    () => performance.getEntriesByName('calendar-ready')[0].startTime,
  );
  return { page, ready };
}

try {
  for (const [label, count] of [
    ['start to "ready", no events', 0],
    ['start to "ready", 2,000 daily series', 2000],
  ]) {
    const starts = [];
    for (let i = 0; i < RUNS; i++) {
      const storage = count ? { 'am-repeating-events': JSON.stringify(dailySeries(count)) } : {};
      const { page, ready } = await readyPage(storage);
      starts.push(ready);
      await page.context().close();
    }
    row(AREA, label, median(starts));
  }

  for (const [label, list] of [
    ['open a day of 50,000 events', oneDay(50000)],
    ['open a day of 2,000 events x 50 links', oneDay(2000, 50)],
  ]) {
    const { page } = await readyPage({ [`am-events-${DAY}`]: JSON.stringify(list) });
    const times = await page.evaluate(
      async ([day, runs]) => {
        const out = [];
        for (let i = 0; i < runs; i++) {
          const t0 = performance.now();
          window.openEventModal(day);
          // Until the frame that shows the list has been painted.
          await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
          out.push(performance.now() - t0);
          window.closeEventModal();
        }
        return out;
      },
      [DAY, RUNS],
    );
    row(AREA, label, median(times));
    await page.context().close();
  }
} finally {
  await env.close();
}
