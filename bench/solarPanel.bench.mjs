// Solar and sky panel: one computation and drawing (hourly series of the Sun,
// the Moon and seven planets, key-time searches, five charts, the grids, and
// the layout of the new content) in headless Chromium on the built page.
import { median, row } from './lib.mjs';
import { launch, waitForReady } from '../tests/browser/harness.js';

const LONDON = JSON.stringify({ lat: 51.5074, lon: -0.1278, locName: '' });

const env = await launch();
try {
  const page = await env.newPage({
    timezoneId: 'Europe/London',
    viewport: { width: 1200, height: 900 },
    storage: { solarLocation: LONDON },
  });
  await waitForReady(page);
  // The real clock: a pinned clock would also stand performance.now() still.
  const today = await page.evaluate(() => {
    const t = new Date();
    const pad = (n) => String(n).padStart(2, '0');
    return {
      key: `${t.getFullYear()}-${pad(t.getMonth() + 1)}-${pad(t.getDate())}`,
      y: t.getFullYear(),
      m: t.getMonth() + 1,
      d: t.getDate(),
    };
  });
  const drawMedian = (date) =>
    page.evaluate((d) => {
      window.showDateInfoModal(d.key, null);
      const display = document.getElementById('solar-display');
      const out = [];
      for (let run = 0; run < 24; run++) {
        const t0 = performance.now();
        window._drawSolarPanel(d.y, d.m, d.d);
        void display.offsetHeight; // includes the layout of the new content
        if (run >= 3) out.push(performance.now() - t0);
      }
      window._closeDateInfoModal();
      return out;
    }, date);
  row(
    'solar panel',
    'renderSolarPanel compute + draw, today (sky now)',
    median(await drawMedian(today)),
    'ms',
    '40 ms',
  );
  row(
    'solar panel',
    'renderSolarPanel compute + draw, other day',
    median(await drawMedian({ key: '2026-03-03', y: 2026, m: 3, d: 3 })),
    'ms',
    '40 ms',
  );
} finally {
  await env.close();
}
