// The event dialog with a full store (5,000 events, 20 of them on the opened
// day), in headless Chromium on the built page: opening to a filled list, and
// saving a new event including the calendar's re-render.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { events5000 } from './fixtures/events5000.mjs';
import { median, row } from './lib.mjs';

const DAY = '2000-06-15';
const WARMUP = 5;
const RUNS = 21;

function dayOfTwenty() {
  const list = Array.from({ length: 20 }, (_, i) => ({
    id: 946000000000 + i + 0.5,
    title: `Bench event ${i + 1}`,
    time: i % 2 ? '09:30' : '',
    eventDate: DAY,
    gregorianDate: DAY,
    originalDate: DAY,
    anchorDate: DAY,
    details: 'Some details of the day',
    reminder: i % 3 ? '1 day before' : null,
    createdWithCalendarType: 'gregorian',
    trackTime: i % 4 === 0,
    endEventDate: i % 5 === 0 ? '2000-07-30' : null,
    createdAt: '2000-01-01T00:00:00.000Z',
    updatedAt: '2000-01-01T00:00:00.000Z',
  }));
  return { [`am-events-${DAY}`]: JSON.stringify(list) };
}

const env = await launch();
try {
  const page = await env.newPage({
    storage: { calendarViewMode: 'dual', ...events5000(), ...dayOfTwenty() },
    goto: false,
  });
  // A shared machine may take long to load 5,000 events; only the steps below are timed.
  await page.goto(env.url, { timeout: 180000 });
  await waitForReady(page, 180000);
  await page.evaluate(() => {
    window.renderCardCalendar(2000);
    return window.renderingCompletePromise;
  });
  const { open, save } = await page.evaluate(
    async ([day, warmup, runs]) => {
      const amDate = () => {
        const cell = document.querySelector(`.day-cell[data-date-key="${day}"]`);
        const am = JSON.parse(cell.dataset.amDate);
        return { m: am.m, d: am.d, y: Number(cell.dataset.amKey.split('-')[1]) };
      };
      const open = [];
      for (let i = 0; i < warmup + runs; i++) {
        const t0 = performance.now();
        window.openEventModal(day, day, amDate());
        const items = document.querySelectorAll('#events-container .event-item').length;
        open.push(performance.now() - t0);
        if (items < 20) throw new Error(`list holds ${items} items`);
        window.closeEventModal();
      }
      const save = [];
      for (let i = 0; i < warmup + runs; i++) {
        window.openEventModal(day, day, amDate());
        document.getElementById('event-form-toggle').click();
        document.getElementById('event-title').value = `Saved ${i}`;
        const form = document.getElementById('event-form');
        const t0 = performance.now();
        form.requestSubmit();
        save.push(performance.now() - t0);
        await window.renderingCompletePromise;
        window.closeEventModal();
      }
      return { open: open.slice(warmup), save: save.slice(warmup) };
    },
    [DAY, WARMUP, RUNS],
  );
  row(
    'event dialog (Chromium)',
    'open on a day of 20 events, 5,000 stored',
    median(open),
    'ms',
    '50 ms',
  );
  row(
    'event dialog (Chromium)',
    'save an event incl. re-render, 5,000 stored',
    median(save),
    'ms',
    '80 ms',
  );
} finally {
  await env.close();
}
