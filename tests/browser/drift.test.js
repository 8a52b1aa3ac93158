// The greatest-drifts block and the drift-chart dialog in the built page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

// A winter day in New York: the local zone reads EST, UTC−5.
const WINTER_NOW = new Date('2026-01-15T15:00:00Z');
const PLACEHOLDER = '#year-insights [onclick*="expandGreatestDrifts"]';

async function openPage(options = {}) {
  const page = await env.newPage({ timezoneId: 'America/New_York', now: WINTER_NOW, ...options });
  await waitForReady(page);
  return page;
}

async function openChart(page, kind) {
  await page.evaluate((k) => window.showSeasonDriftChart(k), kind);
  await page.waitForFunction(() => document.getElementById('sdc-canvas')?.style.width);
}

/** Canvas-relative page coordinates of series index i at the current view. */
async function pointOfIndex(page, i) {
  return page.evaluate((index) => {
    const S = window.SDC;
    const canvas = document.getElementById('sdc-canvas');
    const rect = canvas.getBoundingClientRect();
    const plotW = rect.width - S.pad.left - S.pad.right;
    const start = S.panPct * S.length;
    const end = start + S.length / S.zoom;
    return {
      x: rect.left + S.pad.left + ((index - start) / (end - start)) * plotW,
      y: rect.top + S.pad.top + 40,
    };
  }, i);
}

test('greatest drifts: expands after "Calculating", stays through renders, collapses and recalculates', async () => {
  const page = await openPage();
  const clickPlaceholder = () =>
    page.evaluate((sel) => {
      const el = document.querySelector(sel);
      el.click();
      return el.textContent;
    }, PLACEHOLDER);

  assert.equal(await clickPlaceholder(), '⏳ Calculating…');
  await page.waitForSelector('.spring-extremes-expanded');
  const text = await page.textContent('.drift-extremes');
  for (const line of [
    'UTC:',
    '  Before Noon: 3d 11h 59m 47s (244 AM)',
    '  After Noon: 3d 11h 57m 59s (3270 AM)',
    'Israel (IST):',
    '  Before Noon: 3d 9h 59m 47s (244 AM)',
    '  After Noon: 3d 13h 57m 59s (3270 AM)',
    'Local (UTC-5):',
    '  Before Noon: 3d 16h 59m 47s (244 AM)',
    '  After Noon: 3d 6h 57m 59s (3270 AM)',
  ]) {
    assert.ok(text.split('\n').includes(line), `missing line ${JSON.stringify(line)}`);
  }
  assert.equal(await page.locator('.greatest-drifts-expanded .insight-block').count(), 5);

  // A later render shows the held block without recalculating.
  await page.evaluate(() => {
    window.renderCardCalendar(1990);
    return window.renderingCompletePromise;
  });
  await page.waitForSelector('#year-insights .spring-extremes-expanded');

  // The "Chart" button opens the chart without collapsing the block.
  await page.click('.spring-extremes-expanded .drift-chart-btn');
  await page.waitForSelector('#sdc-overlay');
  await page.click('#sdc-close');
  assert.equal(await page.locator('.spring-extremes-expanded').count(), 1);

  await page.click('.spring-extremes-expanded .drift-block-header');
  await page.waitForSelector(PLACEHOLDER);
  // The held block is forgotten: a render shows the placeholder again.
  await page.evaluate(() => {
    window.renderCardCalendar(1990);
    return window.renderingCompletePromise;
  });
  await page.waitForSelector(PLACEHOLDER);
  assert.equal(await page.locator('#year-insights .spring-extremes-expanded').count(), 0);
  assert.equal(await clickPlaceholder(), '⏳ Calculating…');
  await page.waitForSelector('.spring-extremes-expanded');
  assert.deepEqual(page.consoleErrors, []);
  await page.close();
});

test('each chart opens with its title, toolbar and a canvas sized to its area and pixel ratio', async () => {
  const page = await openPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: 1080,
    height: 900,
    deviceScaleFactor: 2,
    mobile: false,
  });
  const expected = {
    spring: ['🌸 Spring Equinox — 7,000 AM Year History', '-1 AM', '0', '1×'],
    summer: ['☀️ Summer Solstice — 7,000 AM Year History', '0 AM', '0', '1×'],
    autumn: ['🍂 Autumn Equinox — 7,000 AM Year History', '0 AM', '0', '1×'],
    winter: ['❄️ Winter Solstice — 7,000 AM Year History', '0 AM', '0', '1×'],
    moon: ['🌕 Full Moon Synodic Interval — 7,000 Years', 'Moon 1', '7', '7×'],
  };
  for (const [kind, [title, start, skip, zoom]] of Object.entries(expected)) {
    await openChart(page, kind);
    const seen = await page.evaluate(() => {
      const text = (id) => document.getElementById(id)?.textContent;
      const canvas = document.getElementById('sdc-canvas');
      const area = document.getElementById('sdc-area');
      return {
        overlays: document.querySelectorAll('.sdc-overlay').length,
        title: text('sdc-title'),
        start: text('sdc-start-label'),
        skip: text('sdc-skip-label'),
        zoom: text('sdc-zoom-label'),
        toggles: document.querySelectorAll('#sdc-utc, #sdc-ist, #sdc-local').length,
        size: [canvas.width, canvas.height],
        area: [area.clientWidth, area.clientHeight],
        startBackDisabled: document.getElementById('sdc-nav-bwd').disabled,
      };
    });
    assert.equal(seen.overlays, 1, kind);
    assert.deepEqual([seen.title, seen.start, seen.skip, seen.zoom], [title, start, skip, zoom]);
    assert.equal(seen.toggles, kind === 'moon' ? 0 : 3, kind);
    assert.ok(seen.area[1] >= 320, `${kind} area height ${seen.area[1]}`);
    assert.deepEqual(seen.size, [seen.area[0] * 2, seen.area[1] * 2], kind);
    assert.equal(seen.startBackDisabled, true);
  }
  assert.deepEqual(page.consoleErrors, []);
  await page.close();
});

test('zoom: wheel at the far right keeps the series end at the right edge; limits dim their zones; Reset', async () => {
  const page = await openPage();
  await openChart(page, 'spring');
  const opacities = () =>
    page.evaluate(() =>
      ['sdc-zoom-in', 'sdc-zoom-out'].map(
        (id) => getComputedStyle(document.getElementById(id)).opacity,
      ),
    );
  assert.deepEqual(await opacities(), ['1', '0.35']);

  const box = await page.locator('#sdc-canvas').boundingBox();
  await page.mouse.move(box.x + box.width - 2, box.y + box.height / 2);
  for (let i = 0; i < 30; i++) await page.mouse.wheel(0, -100);
  await page.waitForFunction(() => window.SDC.zoom > 4);
  const view = await page.evaluate(() => ({ zoom: window.SDC.zoom, panPct: window.SDC.panPct }));
  assert.ok(Math.abs(view.panPct + 1 / view.zoom - 1) < 1e-9, JSON.stringify(view));
  assert.deepEqual(await opacities(), ['1', '1']);

  await page.evaluate(() => (window.SDC.zoom = 6999));
  await page.mouse.wheel(0, -100);
  await page.waitForFunction(
    () => document.getElementById('sdc-zoom-label').textContent === '7000×',
  );
  assert.deepEqual(await opacities(), ['0.35', '1']);

  await page.click('#sdc-skip-fwd');
  await page.click('#sdc-nav-fwd');
  assert.equal(await page.textContent('#sdc-skip-label'), '1');
  assert.equal(await page.textContent('#sdc-start-label'), '0 AM');
  await page.click('#sdc-zoom-reset');
  await page.waitForFunction(() => document.getElementById('sdc-zoom-label').textContent === '1×');
  const reset = await page.evaluate(() => {
    const { zoom, panPct, startYear, skipIdx, skipActive } = window.SDC;
    return { zoom, panPct, startYear, skipIdx, skipActive };
  });
  assert.deepEqual(reset, { zoom: 1, panPct: 0, startYear: 0, skipIdx: 0, skipActive: false });
  assert.equal(await page.textContent('#sdc-start-label'), '-1 AM');
  await page.close();
});

test('tooltip and crosshair at a known index of the summer chart', async () => {
  const page = await openPage();
  await openChart(page, 'summer');
  // Show ten years around AM 5952.
  await page.evaluate(() => {
    Object.assign(window.SDC, { zoom: 700, panPct: 5947 / 7000 });
    window.redrawSeasonDriftChart();
  });
  let p = await pointOfIndex(page, 5952);
  await page.mouse.move(p.x, p.y);
  await page.waitForSelector('#sdc-tooltip:not([hidden])');
  assert.equal(
    await page.evaluate(() => document.getElementById('sdc-tooltip').innerText),
    '5952 AM\nfrom noon Tekufah\n-45h 49m',
  );
  await page.check('#sdc-ist');
  p = await pointOfIndex(page, 5951);
  await page.mouse.move(p.x, p.y);
  await page.waitForFunction(() =>
    document.getElementById('sdc-tooltip').innerText.startsWith('5951'),
  );
  assert.equal(
    await page.evaluate(() => document.getElementById('sdc-tooltip').innerText),
    '5951 AM\nfrom noon Tekufah\n● UTC: +92h 25m\n● IST: +94h 25m',
  );
  // (92 h 24 m 30 s rounds up.) Leaving the canvas hides the box and the pointer line.
  await page.mouse.move(5, 5);
  await page.waitForSelector('#sdc-tooltip', { state: 'hidden' });
  assert.equal(await page.evaluate(() => window.SDC.pointerX), null);
  await page.close();
});

test('moon chart: a drawn dot answers the pointer within 8 px, not beyond', async () => {
  const page = await openPage();
  await openChart(page, 'moon');
  // About 124 intervals in view: dots every 7th full moon lie ~50 px apart.
  await page.evaluate(() => {
    Object.assign(window.SDC, { zoom: 700, panPct: 0.5 });
    window.redrawSeasonDriftChart();
  });
  const index = await page.evaluate(
    () => Math.ceil((window.SDC.panPct * window.SDC.length) / 7) * 7 + 35,
  );
  const { x } = await pointOfIndex(page, index);
  // Find the dot's red centre in the canvas column at that index.
  const y = await page.evaluate((pageX) => {
    const canvas = document.getElementById('sdc-canvas');
    const rect = canvas.getBoundingClientRect();
    const column = Math.round(pageX - rect.left);
    const { data } = canvas.getContext('2d').getImageData(column, 0, 1, canvas.height);
    const rows = [];
    for (let row = 0; row < canvas.height; row++) {
      const [r, g, b] = data.subarray(row * 4, row * 4 + 3);
      if (Math.abs(r - 229) < 8 && Math.abs(g - 62) < 8 && Math.abs(b - 62) < 8) rows.push(row);
    }
    return rows.length ? rect.top + (rows[0] + rows[rows.length - 1]) / 2 : null;
  }, x);
  assert.ok(y !== null, 'a red dot is drawn at the index');
  await page.mouse.move(x + 3, y + 2);
  await page.waitForSelector('#sdc-tooltip:not([hidden])');
  const text = await page.evaluate(() => document.getElementById('sdc-tooltip').innerText);
  assert.match(
    text,
    new RegExp(`^🌕 Full Moon ${index + 1} \\(every 7 full moons\\)\\n29d \\d\\dh \\d\\dm$`),
  );
  await page.mouse.move(x, y + 20);
  await page.waitForSelector('#sdc-tooltip', { state: 'hidden' });
  await page.close();
});

test('dot mode: after the dots move and come back, the chart is drawn exactly as before', async () => {
  const page = await openPage();
  const views = [
    ['moon', { zoom: 700, panPct: 0.5 }, {}],
    ['spring', { zoom: 3, panPct: 0.2, skipIdx: 5, skipActive: true }, { ist: true, local: true }],
  ];
  for (const [kind, view, show] of views) {
    await openChart(page, kind);
    const pixelsAt = (startYear) =>
      page.evaluate(
        ([v, s, start]) => {
          Object.assign(window.SDC, v, { startYear: start });
          Object.assign(window.SDC.show, s);
          window.redrawSeasonDriftChart();
          const canvas = document.getElementById('sdc-canvas');
          const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
          return Array.from(data);
        },
        [view, show, startYear],
      );
    const first = await pixelsAt(0);
    const moved = await pixelsAt(2);
    const back = await pixelsAt(0);
    assert.notDeepEqual(moved, first, `${kind}: the dots moved`);
    assert.ok(
      back.every((value, i) => value === first[i]),
      `${kind}: no trace of the moved dots remains`,
    );
  }
  await page.close();
});

test('held step buttons accelerate and stop on release', async () => {
  const page = await openPage();
  await openChart(page, 'spring');
  await page.clock.pauseAt(WINTER_NOW.getTime() + 60_000);
  const box = await page.locator('#sdc-nav-fwd').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  // One move on the press, then repeats at 920, 1240 and 1560 ms: 1 + 1 + 2 + 2.
  await page.clock.runFor(1600);
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.SDC.startYear), 6);
  await page.clock.runFor(2000);
  assert.equal(await page.evaluate(() => window.SDC.startYear), 6);
  // The counter was reset: the next press moves by one again.
  await page.mouse.down();
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.SDC.startYear), 7);
  assert.equal(await page.textContent('#sdc-start-label'), '6 AM');
  await page.close();
});

test('the page behind does not scroll; a click outside the panel closes the dialog', async () => {
  const page = await openPage();
  await page.evaluate(() => window.scrollTo(0, 400));
  const scrollY = await page.evaluate(() => window.scrollY);
  assert.ok(scrollY > 0, 'the page is taller than the window');
  await openChart(page, 'moon');
  await page.mouse.move(6, 6);
  await page.mouse.wheel(0, 600);
  const canvas = await page.locator('#sdc-canvas').boundingBox();
  await page.mouse.move(canvas.x + 100, canvas.y + 100);
  await page.mouse.wheel(0, 600);
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  assert.equal(await page.evaluate(() => window.scrollY), scrollY);

  // A drag from the canvas that ends outside the panel does not close it.
  await page.mouse.down();
  await page.mouse.move(4, 4);
  await page.mouse.up();
  assert.equal(await page.locator('#sdc-overlay').count(), 1);

  await page.mouse.click(6, 6);
  assert.equal(await page.locator('#sdc-overlay').count(), 0);
  assert.equal(await page.evaluate(() => window.SDC), null);
  assert.equal(await page.evaluate(() => document.documentElement.style.overflow), '');
  await page.mouse.wheel(0, 300);
  await page.waitForFunction((y) => window.scrollY > y, scrollY);
  await page.close();
});
