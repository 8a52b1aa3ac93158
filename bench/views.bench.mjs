// Year cards, start-up and the main timeline in headless Chromium on the
// built page: medians over repeated runs.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { WINDOW_VIEWPORT, median, row } from './lib.mjs';

const env = await launch();
const NOW = new Date('2026-06-10T12:00:00Z');

async function renderTimes(mode) {
  // No pinned clock here: Playwright's installed clock rounds performance.now()
  // up to whole milliseconds and drives requestAnimationFrame from timers. The
  // measured years (-3000..1370) never hold today, so the real date changes nothing.
  const page = await env.newPage({
    viewport: WINDOW_VIEWPORT,
    storage: { calendarViewMode: mode },
  });
  await waitForReady(page);
  const times = await page.evaluate(async () => {
    const out = [];
    const WARMUP = 6; // lets the JIT settle before the 20 measured renders
    for (let i = 0; i < WARMUP + 20; i++) {
      const year = -3000 + i * 230; // a different year every time, inside the built range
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

async function startupTimes(runs = 9) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const page = await env.newPage({ goto: false });
    await page.goto(env.url, { waitUntil: 'commit' });
    await waitForReady(page);
    // From the start of navigation to the status text "Calendar ready." (page clock).
    times.push(
      await page.evaluate(() => {
        const entry = performance.getEntriesByName('calendar-ready')[0];
        return entry ? entry.startTime : NaN;
      }),
    );
    await page.context().close();
  }
  return times;
}

async function staticMarksTimes() {
  const page = await env.newPage({ now: NOW });
  await waitForReady(page);
  const times = await page.evaluate(() => {
    const out = [];
    for (let i = 0; i < 11; i++) {
      document.getElementById('timeline-markers').innerHTML = '';
      window.timelineStaticMarkersBuilt = false;
      const t0 = performance.now();
      window.buildTimelineStaticMarks();
      void document.getElementById('timeline-content').offsetHeight; // include style and layout
      out.push(performance.now() - t0);
    }
    return out;
  });
  await page.context().close();
  return times;
}

/** The median (the figure held against the target) and, for context on a busy machine, the fastest run. */
function report(measure, times, target) {
  row('views (Chromium)', measure, median(times), 'ms', target);
  row('views (Chromium)', `  fastest run of ${times.length}`, Math.min(...times), 'ms', '');
}

try {
  report('renderCardCalendar, dual view (20 years)', await renderTimes('dual'), '16 ms');
  report('renderCardCalendar, Talvo-only (20 years)', await renderTimes('Talvo-only'), '16 ms');
  report('start-up to "Calendar ready."', await startupTimes(), '300 ms');
  report('main timeline static marks (7,000 years)', await staticMarksTimes(), '30 ms');
} finally {
  await env.close();
}
