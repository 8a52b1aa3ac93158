// Drift charts: the greatest-drifts scan and the full-moon series (in Node,
// the same V8 as the page), and one chart redraw at zoom 1 in headless
// Chromium on the built page.
import { medianMs, median, row } from './lib.mjs';
import { launch, waitForReady } from '../tests/browser/harness.js';
import { getCalendarArrays, jdnToProlepticGregorian, getDeltaT } from '../page/engine/index.js';
import { getMeeusFullMoonJde } from '../page/astronomy/index.js';
import { scanGreatestDrifts, computeMoonSeries } from '../page/views/drift/driftSeries.js';

const arrays = getCalendarArrays(3077);
const yearOfJdn = (jdn) => jdnToProlepticGregorian(jdn).y;

row(
  'drift charts',
  'greatest-drifts scan (7,000 years x 3 bases)',
  await medianMs(() => scanGreatestDrifts(arrays, -5), { runs: 21 }),
  'ms',
  '20 ms',
);
row(
  'drift charts',
  'full-moon series (~86,600 intervals)',
  await medianMs(() => computeMoonSeries(arrays, getMeeusFullMoonJde, getDeltaT, yearOfJdn), {
    runs: 9,
  }),
  'ms',
  '150 ms',
);

const env = await launch();
try {
  const page = await env.newPage({ viewport: { width: 1200, height: 900 } });
  await waitForReady(page);
  const redrawMedian = async (kind, setup) => {
    await page.evaluate((k) => window.showSeasonDriftChart(k), kind);
    await page.waitForFunction(() => document.getElementById('sdc-canvas')?.style.width);
    const times = await page.evaluate((setupText) => {
      new Function(setupText)();
      const ctx = document.getElementById('sdc-canvas').getContext('2d');
      const out = [];
      for (let run = 0; run < 23; run++) {
        const t0 = performance.now();
        window.redrawSeasonDriftChart();
        ctx.getImageData(0, 0, 1, 1); // waits for the drawing to be rasterised
        if (run >= 3) out.push(performance.now() - t0);
      }
      return out;
    }, setup);
    return median(times);
  };
  const allSeries = `Object.assign(window.SDC.show, { utc: true, ist: true, local: true });`;
  row(
    'drift charts',
    'redraw spring chart, zoom 1, 3 series (lines)',
    await redrawMedian('spring', allSeries),
    'ms',
    '16 ms',
  );
  row(
    'drift charts',
    'redraw moon chart, zoom 1 (lines)',
    await redrawMedian(
      'moon',
      `Object.assign(window.SDC, { zoom: 1, skipIdx: 0, skipActive: false });`,
    ),
    'ms',
    '16 ms',
  );
  row(
    'drift charts',
    'redraw moon chart as opened (zoom 7, dots)',
    await redrawMedian('moon', ''),
    'ms',
    '16 ms',
  );
  row(
    'drift charts',
    'redraw moon chart, zoom 1 (every 7th dot)',
    await redrawMedian('moon', `window.SDC.zoom = 1;`),
    'ms',
    '16 ms',
  );
} finally {
  await env.close();
}
