// Year cards with a full personal store (5,000 events) beside the same
// renders without events, in headless Chromium on the built page.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { events5000 } from './fixtures/events5000.mjs';
import { WINDOW_VIEWPORT, median, row, yearRenderTimes } from './lib.mjs';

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
  for (const [label, storage] of [
    ['no events', {}],
    ['5,000 events', store],
  ]) {
    const target = label === 'no events' ? '16 ms' : '30 ms';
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
  }
} finally {
  await env.close();
}
