// The page shell: start-up, year navigation with hold-to-repeat, the go-back
// history, the view switch and the timelines' clicks, on the built page in
// Chromium with a pinned clock and zone.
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

// Read once the render is complete: the cards above the window are drawn after those in view.
const firstTitle = async (page) => {
  await page.evaluate(() => window.renderingCompletePromise);
  return page.$eval('#calendar .month-header-title', (e) => e.textContent);
};
// The page opens scrolled to today's card; tests of the controls above start from the top.
const scrollToTop = (page) => page.evaluate(() => window.scrollTo(0, 0));
const yearState = (page) =>
  page.evaluate(() => ({
    era: document.getElementById('era-display').textContent,
    am: document.getElementById('am-year-display').textContent,
    year: window.currentYear,
  }));

test('built page starts: splash closes, status says ready, no host bridge in a browser', async () => {
  const page = await env.newPage();
  await waitForReady(page);
  await page.waitForSelector('#Talvo-splash', { state: 'detached' });
  assert.equal(await page.evaluate(() => typeof window.__SOLLUM__), 'undefined');
  assert.deepEqual(page.consoleErrors, []);
});

test("start-up shows today's year in both stored modes; disabled storage opens the dual view", async () => {
  const now = new Date('2027-01-10T09:00:00Z');
  const dual = await env.newPage({ now, timezoneId: 'Europe/Berlin' });
  await waitForReady(dual);
  assert.equal(await dual.$eval('#status-msg', (e) => e.textContent), 'Calendar ready.');
  assert.match(await firstTitle(dual), /^January \(1\) 2027 AD/);
  assert.equal(
    await dual.$eval('#calendar .day-cell.today', (c) => c.dataset.dateKey),
    '2027-01-10',
  );
  assert.deepEqual(await yearState(dual), { era: '2027 AD', am: '5951 AM', year: 2027 });

  // Before the spring Tekufah the Talvo view opens on the AM year that began last spring.
  const talvo = await env.newPage({
    now,
    timezoneId: 'Europe/Berlin',
    storage: { calendarViewMode: 'Talvo-only' },
  });
  await waitForReady(talvo);
  assert.equal(await talvo.$eval('#status-msg', (e) => e.textContent), 'Talvo Calendar ready.');
  assert.equal(await firstTitle(talvo), 'Nisan (1), 5951 AM');
  assert.deepEqual(await yearState(talvo), { era: '2027 AD', am: '5951 AM', year: 2026 });
  assert.ok(await talvo.$eval('#Talvo-only-btn', (b) => b.classList.contains('active')));

  const blocked = await env.newPage({ now, goto: false });
  await blocked.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('denied', 'SecurityError');
      },
    });
  });
  await blocked.goto(env.url);
  await waitForReady(blocked);
  assert.match(await firstTitle(blocked), /^January \(1\) 2027 AD/);
  assert.ok(await blocked.$eval('#dual-view-btn', (b) => b.classList.contains('active')));
  // Switching still works; the choice just is not kept.
  await blocked.click('#Talvo-only-btn');
  await blocked.waitForFunction(() =>
    /Talvo Calendar ready/.test(document.getElementById('status-msg').textContent),
  );
  assert.deepEqual(blocked.consoleErrors, []);
});

test("the page opens on today's month card, in view at once, in both views", async () => {
  const now = new Date('2026-09-17T09:00:00Z');
  const viewport = { width: 1366, height: 768 };
  const todayCardInView = (page) =>
    page.waitForFunction(() => {
      const card = document.querySelector('#calendar .day-cell.today')?.closest('.month-card');
      if (!card) return false;
      const { top, bottom } = card.getBoundingClientRect();
      return window.scrollY > 0 && top >= 0 && bottom <= window.innerHeight;
    });
  const dual = await env.newPage({ now, viewport });
  await waitForReady(dual);
  await todayCardInView(dual);
  assert.match(
    await dual.$eval('#calendar .day-cell.today', (c) => c.closest('.month-card').textContent),
    /September/,
  );
  const talvo = await env.newPage({ now, viewport, storage: { calendarViewMode: 'Talvo-only' } });
  await waitForReady(talvo);
  await todayCardInView(talvo);
  assert.deepEqual([...dual.consoleErrors, ...talvo.consoleErrors], []);
});

test('switching to the Talvo view on a day before the spring Tekufah keeps the era display and survives a restart', async () => {
  const now = new Date('2027-01-10T09:00:00Z');
  const page = await env.newPage({ now, timezoneId: 'UTC' });
  await waitForReady(page);
  await page.click('#Talvo-only-btn');
  await page.waitForFunction(() =>
    /Talvo Calendar ready/.test(document.getElementById('status-msg').textContent),
  );
  assert.equal(await firstTitle(page), 'Nisan (1), 5951 AM');
  assert.deepEqual(await yearState(page), { era: '2027 AD', am: '5951 AM', year: 2026 });
  await page.reload();
  await waitForReady(page);
  assert.equal(await firstTitle(page), 'Nisan (1), 5951 AM');
});

test('a view switch made during a render is applied once the render has finished', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.evaluate(() => {
    window.isCurrentlyRendering = true;
    window.renderingCompletePromise = new Promise((resolve) => {
      window.finishFakeRender = resolve;
    });
  });
  await page.click('#Talvo-only-btn');
  assert.ok(await page.$eval('#Talvo-only-btn', (b) => b.classList.contains('active')));
  // The fake render never completes until told: read the cards as they stand.
  const titleNow = await page.$eval('#calendar .month-header-title', (e) => e.textContent);
  assert.match(titleNow, /^January/); // not switched yet
  assert.ok(
    logs.includes(
      'Talvo Calendar click queued - calendar is rendering, will switch after render completes',
    ),
  );
  await page.evaluate(() => {
    window.isCurrentlyRendering = false;
    window.finishFakeRender();
  });
  await page.waitForFunction(() =>
    /^Nisan/.test(document.querySelector('#calendar .month-header-title').textContent),
  );
  assert.equal(await page.evaluate(() => localStorage.getItem('calendarViewMode')), 'Talvo-only');
});

test('holding "Next Year ▶" steps at 0.7 s and then every 0.4 s, adds none on release; a click steps once', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  await page.clock.pauseAt(new Date('2026-06-10T12:10:00Z'));
  await scrollToTop(page);
  const box = await page.$eval('#timeline-next-btn', (b) => {
    const r = b.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  const year = () => page.evaluate(() => window.currentYear);
  await page.mouse.move(box.x, box.y);
  await page.mouse.down();
  await page.clock.runFor(699);
  assert.equal(await year(), 2026);
  await page.clock.runFor(1);
  assert.equal(await year(), 2027);
  await page.clock.runFor(1300); // 2 s in all: steps at 0.7, 1.1, 1.5 and 1.9 s
  assert.equal(await year(), 2030);
  await page.mouse.up();
  await page.clock.runFor(1000);
  assert.equal(await year(), 2030);

  await page.mouse.down();
  await page.clock.runFor(300);
  await page.mouse.up();
  await page.clock.runFor(1000);
  assert.equal(await year(), 2031);
  assert.match(await firstTitle(page), /^January \(1\) 2031 AD/);
});

test('"◀ Prev Year" does nothing at AM year 0; stepping forward past 3078 keeps working', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  await page.evaluate(() => window.updateAllTimelinesFromAMYear(0));
  await page.evaluate(() => window.navigateCalendarByYears(-1));
  assert.deepEqual(await page.evaluate(() => [window.currentYear, window.currentEra]), [
    3926,
    'bc',
  ]);
  await page.evaluate(() => window.updateAllTimelinesFromAMYear(7003));
  await page.evaluate(() => window.navigateCalendarByYears(1));
  assert.match(await firstTitle(page), /^January \(1\) 3079 AD/);
  assert.deepEqual(page.consoleErrors, []);
});

test('the go-back history keeps 20 positions and restores year and view mode', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  const button = () =>
    page.evaluate(() => ({
      shown: document.getElementById('go-back-btn').style.display !== 'none',
      badge:
        getComputedStyle(document.getElementById('go-back-count')).display === 'none'
          ? ''
          : document.getElementById('go-back-count').textContent,
      length: window.navigationHistory.length,
    }));
  assert.deepEqual(await button(), { shown: false, badge: '', length: 0 });
  await page.evaluate(() => window.capturePreviousPosition());
  assert.deepEqual(await button(), { shown: true, badge: '', length: 1 });
  await page.evaluate(() => {
    for (let i = 1; i <= 20; i++) {
      window.navigateCalendarByYears(1);
      window.capturePreviousPosition();
    }
  });
  assert.deepEqual(await button(), { shown: true, badge: '20', length: 20 });
  // The oldest (2026) was dropped; the newest is 2046.
  assert.deepEqual(
    await page.evaluate(() => window.navigationHistory.map((s) => s.year).slice(0, 2)),
    [2027, 2028],
  );

  await page.evaluate(() => {
    window.calendarViewMode = 'Talvo-only';
    window.navigateCalendarByYears(-1000);
  });
  await page.evaluate(() => window.navigationGoBack());
  await page.waitForFunction(() =>
    /^January \(1\) 2046 AD/.test(
      document.querySelector('#calendar .month-header-title').textContent,
    ),
  );
  assert.ok(await page.$eval('#dual-view-btn', (b) => b.classList.contains('active')));
  assert.deepEqual(await button(), { shown: true, badge: '19', length: 19 });
});

test('clicks on the Ages band, the Talvo bands and the main timeline navigate to their years', async () => {
  const page = await env.newPage({
    now: new Date('2026-06-10T12:00:00Z'),
    storage: { calendarViewMode: 'Talvo-only' },
  });
  await waitForReady(page);
  await scrollToTop(page);
  const viewed = () =>
    page.$eval('#calendar .month-header-title', (e) => e.textContent.split(', ')[1]);
  const clickAt = async (selector, fraction) => {
    const box = await page.$eval(selector, (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    await page.mouse.click(box.x + box.w * fraction, box.y + box.h / 2);
  };
  await clickAt('#ages-timeline-content .ages-click-layer', 0.5 / 70);
  assert.equal(await viewed(), '50 AM');
  await clickAt('#ages-timeline-content .ages-click-layer', 69.5 / 70);
  assert.equal(await viewed(), '6950 AM');
  await page.click('#talvo-weeks-band .age-segment:nth-child(1)');
  assert.equal(await viewed(), '350 AM');
  await page.evaluate(() => window.jumpToTalvoPeriod(6000));
  await page.click('#talvo-days-band .age-segment:nth-child(7)');
  assert.equal(await viewed(), '6250 AM');
  const marker = await page.$eval('#talvo-days-marker', (m) => parseFloat(m.style.left));
  assert.ok(Math.abs(marker - ((6250 - 5600) / 700) * 100) < 0.01);

  // Main timeline: the year under the pointer, 3 px per year after 50 px of padding.
  // The band's jump scrolls the timeline smoothly and holds its guard until
  // that scroll has ended; then the timeline is put at its start.
  await page.waitForFunction(() => !window.isManualTimelineScroll);
  await page.evaluate(async () => {
    const wrapper = document.getElementById('timeline-wrapper');
    if (wrapper.scrollLeft === 0) return;
    const scrolled = new Promise((r) => wrapper.addEventListener('scroll', r, { once: true }));
    wrapper.scrollLeft = 0;
    await scrolled;
  });
  const wrapper = await page.$eval('#timeline-wrapper', (w) => {
    const r = w.getBoundingClientRect();
    return { x: r.x, y: r.y, scroll: w.scrollLeft };
  });
  await page.mouse.click(wrapper.x + 51 + 3 * 100 - wrapper.scroll, wrapper.y + 40);
  assert.equal(await viewed(), '100 AM');
  const label = await page.$eval('.viewing-label-dynamic', (l) => l.innerText.split('\n'));
  assert.deepEqual(label, ['100 AM', '3826 BC']);

  await page.evaluate(() => window.updateAllTimelinesFromAMYear(0));
  assert.equal(await page.$eval('#ages-marker', (m) => m.style.display), 'none');
  assert.equal(await page.$eval('#talvo-weeks-marker', (m) => m.style.display), 'none');
  assert.deepEqual(
    await page.$eval('.viewing-label-dynamic', (l) => [l.style.left, l.innerText.split('\n')]),
    ['0%', ['Anno Aeterno', '3926 BC']],
  );
});

test('the main timeline carries the static marks of 7,000 years and redraws them after losing them', async () => {
  const page = await env.newPage({ now: new Date('2026-02-01T12:00:00Z') });
  await waitForReady(page);
  const counts = () =>
    page.evaluate(() => ({
      jubilee: document.querySelectorAll('.jubilee-marker-timeline').length,
      shemitah: document.querySelectorAll('.shemitah-marker-timeline').length,
      leap: document.querySelectorAll('.leap-marker-timeline').length,
      today: document.querySelector('.today-marker-timeline')?.title,
      labels: document.querySelectorAll('.timeline-label:not(.jubilee-greg-label)').length,
      greg: [...document.querySelectorAll('.jubilee-greg-label')].map((e) => e.textContent),
    }));
  const before = await counts();
  assert.equal(before.jubilee, 140);
  assert.equal(before.shemitah, 980); // seven in every 50-year cycle
  assert.equal(before.leap, 1242);
  assert.equal(before.today, 'Today - 5950 AM');
  assert.equal(before.labels, 141);
  assert.deepEqual(
    [before.greg[0], before.greg[1], before.greg.at(-1)],
    ['3925 BC', '3876 BC', '3075 AD'],
  );
  // 1 February, before the spring Tekufah: the viewing marker sits on today's AM year.
  assert.deepEqual(await page.$eval('.viewing-label-dynamic', (l) => l.innerText.split('\n')), [
    '5950 AM',
    '2026 AD',
  ]);
  const viewingLeft = await page.$eval('.viewing-marker-timeline', (m) => m.style.left);
  assert.equal(viewingLeft, await page.$eval('.today-marker-timeline', (m) => m.style.left));

  await page.waitForFunction(() => !window.isManualTimelineScroll); // repaints wait for the scroll guard
  await page.evaluate(() => {
    document.getElementById('timeline-markers').innerHTML = '';
    document.getElementById('ages-band').innerHTML = '';
    window.dispatchEvent(new Event('focus'));
  });
  await page.waitForFunction(
    () => document.querySelectorAll('.jubilee-marker-timeline').length === 140,
  );
  assert.deepEqual(await counts(), before);
  assert.equal(await page.$$eval('#ages-band .age-segment', (s) => s.length), 4);
});

test('a card header click toggles every month-jump row and keeps the header under the pointer', async () => {
  const page = await env.newPage({
    now: new Date('2026-06-10T12:00:00Z'),
    viewport: { width: 1080, height: 900 },
  });
  await waitForReady(page);
  await page.evaluate(() =>
    window.scrollTo(0, document.querySelector('.month-card[data-month="5"]').offsetTop + 200),
  );
  const header = '.month-card[data-month="6"] .month-header-title';
  const top = () => page.$eval(header, (h) => h.getBoundingClientRect().top);
  const hiddenRows = () =>
    page.$$eval(
      '.month-jump-buttons',
      (rows) => rows.filter((r) => r.classList.contains('names-hidden')).length,
    );
  assert.equal(await hiddenRows(), 12);
  const before = await top();
  await page.click(header);
  assert.equal(await hiddenRows(), 0);
  assert.ok(Math.abs((await top()) - before) <= 1);
  await page.click(header);
  assert.equal(await hiddenRows(), 12);
  assert.ok(Math.abs((await top()) - before) <= 1);
  // Month marks of today's month (June 2026).
  const marks = await page.$$eval(
    '.month-card[data-month="6"] .month-jump-btn.active, .month-card[data-month="1"] .month-jump-btn.today-name-only',
    (bs) => bs.map((b) => [b.textContent, b.className]),
  );
  assert.deepEqual(marks, [
    ['June', 'month-jump-btn today-name-only'],
    ['June', 'month-jump-btn active active-today'],
  ]);
});

test('card footers move a year and scroll to the wanted card; "Today" returns to today and tints its cell', async () => {
  const page = await env.newPage({
    now: new Date('2027-01-10T09:00:00Z'),
    viewport: { width: 1080, height: 600 },
  });
  await waitForReady(page);
  await page.click('.month-card[data-month="1"] [data-nav="prev-last"]');
  assert.match(await firstTitle(page), /^January \(1\) 2026 AD/);
  await page.waitForFunction(() => {
    const top = document.querySelector('.month-card[data-month="12"]').getBoundingClientRect().top;
    return Math.abs(top) < 2;
  });
  await page.click('.month-card[data-month="12"] [data-nav="next"]');
  assert.match(await firstTitle(page), /^January \(1\) 2027 AD/);
  await page.waitForFunction(
    () =>
      Math.abs(document.querySelector('.month-card[data-month="12"]').getBoundingClientRect().top) <
      2,
  );

  // Talvo-only before the spring Tekufah: "Today" draws the AM year that began last spring.
  await page.click('#Talvo-only-btn');
  await page.evaluate(() => window.navigateCalendarByYears(-40));
  await page.click('.month-card[data-am-month="Av"] [data-header-action="today"]');
  assert.equal(await firstTitle(page), 'Nisan (1), 5951 AM');
  const today = '.day-cell[data-date-key="2027-01-10"]';
  assert.ok(
    await page.$eval(
      today,
      (c) => c.classList.contains('today') && c.classList.contains('today-flash'),
    ),
  );
  await page.waitForFunction((sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return r.top > 0 && r.bottom < window.innerHeight;
  }, today);
});
