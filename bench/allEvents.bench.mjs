// The all-events dialog with 5,000 stored events in headless Chromium on the
// built page: opening to a painted list, one search keystroke, one timeline
// zoom step, and the frames a 2-second scroll of the list drops.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { events5000 } from './fixtures/events5000.mjs';
import { median, row } from './lib.mjs';

const env = await launch();

/** The first opening on a fresh page left idle for 5 s after start-up, as a user would open it. */
async function firstOpenAfterIdle() {
  const page = await env.newPage({
    storage: events5000(),
    viewport: { width: 1080, height: 1200 },
  });
  await waitForReady(page);
  await page.waitForTimeout(5000);
  const time = await page.evaluate(async () => {
    const t0 = performance.now();
    document.getElementById('view-all-events-btn').click();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return performance.now() - t0;
  });
  await page.context().close();
  return time;
}

try {
  const page = await env.newPage({
    storage: events5000(),
    viewport: { width: 1080, height: 1200 },
  });
  await waitForReady(page);
  const result = await page.evaluate(async () => {
    const painted = () =>
      new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const button = document.getElementById('view-all-events-btn');
    const close = document.getElementById('all-events-modal-close-btn');
    const search = document.getElementById('all-events-search');

    // Opening: click to the first frame painted after it (the first open reads the store).
    const opens = [];
    for (let i = 0; i < 12; i++) {
      const t0 = performance.now();
      button.click();
      await painted();
      opens.push(performance.now() - t0);
      close.click();
      await painted();
    }
    button.click();
    await painted();

    // One keystroke: the input's rebuild to the painted frame.
    const keys = [];
    const words = ['a', 'an', 'ann', 'e', 'ev', 'eve', 'even', 'event', 'm', 'me', 'mee', 'meet'];
    for (const word of words) {
      const t0 = performance.now();
      search.value = word;
      search.dispatchEvent(new Event('input', { bubbles: true }));
      await painted();
      keys.push(performance.now() - t0);
    }
    search.value = '';
    search.dispatchEvent(new Event('input', { bubbles: true }));
    await painted();

    // One zoom step: the wheel handler plus the frame's work (track width, layout of the marks).
    const viewport = document.getElementById('ae-master-tl-viewport');
    const rect = viewport.getBoundingClientRect();
    const zooms = [];
    for (let i = 0; i < 24; i++) {
      const t0 = performance.now();
      viewport.dispatchEvent(
        new WheelEvent('wheel', {
          deltaY: i < 12 ? -100 : 100,
          clientX: rect.left + rect.width * 0.7,
          clientY: rect.top + 4,
          bubbles: true,
          cancelable: true,
        }),
      );
      const handler = performance.now() - t0;
      const frameWork = await new Promise((resolve) =>
        requestAnimationFrame((frameStart) => {
          void document.getElementById('ae-master-tl-track').getBoundingClientRect();
          resolve(performance.now() - frameStart);
        }),
      );
      zooms.push(handler + frameWork);
    }

    // Scrolling: 2 s at 2,400 px/s, counting the display frames missed.
    const scroller = document.querySelector('#all-events-modal .ae-modal-scroll');
    scroller.scrollTop = 0;
    await painted();
    const frameTimes = await new Promise((resolve) => {
      const times = [];
      const start = performance.now();
      const step = (t) => {
        times.push(t);
        scroller.scrollTop += 40;
        if (t - start < 2000) requestAnimationFrame(step);
        else resolve(times);
      };
      requestAnimationFrame(step);
    });
    let dropped = 0;
    for (let i = 1; i < frameTimes.length; i++) {
      dropped += Math.max(0, Math.round((frameTimes[i] - frameTimes[i - 1]) / (1000 / 60)) - 1);
    }
    return {
      opens,
      keys,
      zooms,
      dropped,
      frames: frameTimes.length,
      cards: document.querySelectorAll('.event-item').length,
    };
  });
  row(
    'all events (Chromium, 5,000)',
    'open dialog to painted list, first',
    result.opens[0],
    'ms',
    '150 ms',
  );
  row(
    'all events (Chromium, 5,000)',
    'open … first, 5 s after ready',
    await firstOpenAfterIdle(),
    'ms',
    '150 ms',
  );
  row(
    'all events (Chromium, 5,000)',
    'open dialog to painted list',
    median(result.opens.slice(1)),
    'ms',
    '150 ms',
  );
  row(
    'all events (Chromium, 5,000)',
    'search keystroke to painted list',
    median(result.keys),
    'ms',
    '50 ms',
  );
  row('all events (Chromium, 5,000)', 'timeline zoom step', median(result.zooms), 'ms', '16 ms');
  row(
    'all events (Chromium, 5,000)',
    '2 s list scroll: dropped frames',
    `${result.dropped} of ${result.frames + result.dropped}`,
    '',
    'report',
  );
} finally {
  await env.close();
}
