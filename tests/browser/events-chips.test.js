// Event and countdown chips on the year cards in both views, chip clicks,
// and a reminder's glow and ping, on the built page with a pinned clock.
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

const NOW = new Date('2026-06-10T13:30:00Z'); // 24 Sivan 5951 AM
const STORED = {
  // Gregorian one-off with a 2-hour reminder at 15:00 today.
  'am-events-2026-06-10': [
    {
      id: 11,
      title: 'Dentist <b>',
      time: '15:00',
      reminder: '2 hours before',
      createdWithCalendarType: 'gregorian',
      originalDate: '2026-06-10',
    },
  ],
  // AM one-off filed under its AM key (1 Tammuz 5951 = 18 June 2026).
  'am-events-AM-5951-Tammuz-1': [
    { id: 12, title: 'New month', createdWithCalendarType: 'am', anchorDate: 'AM-5951-Tammuz-1' },
  ],
  'am-events-2026-06-03': [
    {
      id: 14,
      title: 'Trip',
      createdWithCalendarType: 'gregorian',
      originalDate: '2026-06-03',
      showCountdown: true,
      countdownDays: 2,
      showCountdownBefore: true,
      countdownBeforeDays: 1,
    },
  ],
  'am-repeating-events': [
    {
      id: 13,
      title: 'Weekly AM',
      isRepeating: true,
      repeatType: 'am',
      createdWithCalendarType: 'am',
      amYear: 5951,
      amMonth: 'Sivan',
      amDay: 1,
      repeatFrequency: 'weekly',
      anchorDate: 'AM-5951-Sivan-1',
      originalDate: '2026-05-18',
    },
  ],
};

async function openPage(mode, init) {
  const storage = { calendarViewMode: mode };
  for (const [k, v] of Object.entries(STORED)) storage[k] = JSON.stringify(v);
  const page = await env.newPage({ now: NOW, storage, goto: false });
  if (init) await page.addInitScript(init);
  await page.goto(env.url);
  await waitForReady(page);
  return page;
}

/** An init script: window.audioContextsMade counts the reminder pings' audio contexts. */
function countAudioContexts() {
  window.audioContextsMade = 0;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.audioContextsMade += 1;
    }
  };
}

/** "dateKey: chip text" of every chip in a month's cells. */
function chipsIn(page, selector) {
  return page.$$eval(`${selector} .event-chip`, (chips) =>
    chips.map((c) => `${c.closest('.day-cell').dataset.dateKey}: ${c.textContent}`),
  );
}

test('dual view: chips on their days, countdown colours, a chip click never reaches the cell', async () => {
  const page = await openPage('dual');
  const june = await chipsIn(page, '.month-card[data-month="6"]');
  assert.deepEqual(june, [
    '2026-06-01: Weekly AM',
    '2026-06-02: Trip - 1 days until',
    '2026-06-03: Trip - D0',
    '2026-06-03: Trip',
    '2026-06-04: Trip - D1',
    '2026-06-05: Trip - D2',
    '2026-06-08: Weekly AM',
    '2026-06-10: Dentist <b>',
    '2026-06-15: Weekly AM',
    '2026-06-18: New month',
    // Sivan 31 (17 June) is a day of the week: the series moves on to 5 Tammuz.
    '2026-06-22: Weekly AM',
    '2026-06-29: Weekly AM',
  ]);
  const countdown = await page.$eval('[data-date-key="2026-06-04"] .countdown-chip', (c) => {
    const s = getComputedStyle(c);
    return { bg: s.backgroundColor, border: s.borderLeftColor, want: window.getEventColor('Trip') };
  });
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
  assert.equal(countdown.bg, rgb(countdown.want.bg));
  assert.equal(countdown.border, rgb(countdown.want.border));

  // A countdown chip opens the dialog on its event's own day (3 June); had the
  // click reached the cell as well, the cell's day (4 June) would be open.
  const dialogTitle = () => page.$eval('#modal-date-title', (t) => t.textContent);
  await page.click('[data-date-key="2026-06-04"] .countdown-chip');
  await page.waitForSelector('#event-modal.active');
  const chipTitle = await dialogTitle();
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('#event-modal.active'));
  const cell = await page.$('[data-date-key="2026-06-04"]');
  const box = await cell.boundingBox();
  await cell.click({ position: { x: box.width - 4, y: box.height - 3 } });
  await page.waitForSelector('#event-modal.active');
  const cellTitle = await dialogTitle();
  assert.equal(chipTitle, 'Events for Jun 3, 2026 AD');
  assert.equal(cellTitle, 'Events for Jun 4, 2026 AD');
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('Talvo-only view: AM events on their AM days, Gregorian events left out', async () => {
  const page = await openPage('Talvo-only');
  const tammuz = await chipsIn(page, '.month-card[data-am-month="Tammuz"]');
  assert.deepEqual(tammuz.slice(0, 3), [
    '2026-06-18: New month',
    '2026-06-22: Weekly AM',
    '2026-06-29: Weekly AM',
  ]);
  assert.equal(
    await page.$$eval(
      '.event-chip',
      (c) => c.filter((x) => /Dentist|Trip/.test(x.textContent)).length,
    ),
    0,
  );
  await page.context().close();
});

test('reminder: the chip glows, pings once, and keeps glowing after a re-render', async () => {
  const page = await openPage('dual', countAudioContexts);
  const chip = '[data-date-key="2026-06-10"] .event-chip[data-event-id="11"]';
  await page.clock.runFor(2500); // the first check runs 2 s after load
  await page.waitForSelector(`${chip}.reminder-highlight`, { timeout: 30000 });
  const glow = await page.$eval(chip, (c) => ({
    animation: getComputedStyle(c).animationName,
    cell: c.closest('.day-cell').classList.contains('reminder-active'),
  }));
  assert.deepEqual(glow, { animation: 'reminder-glow', cell: true });
  assert.equal(await page.evaluate(() => window.audioContextsMade), 1);

  await page.evaluate(async () => {
    window.renderCardCalendar(2026);
    await window.renderingCompletePromise;
  });
  assert.ok(await page.$(`${chip}.reminder-highlight`), 'highlight re-applied after the render');
  await page.clock.runFor(61000);
  assert.equal(await page.evaluate(() => window.audioContextsMade), 1);
  await page.context().close();
});

test('a day of many series: at most five chips, "+N more" opens the day, one ping for all due reminders', async () => {
  const series = Array.from({ length: 40 }, (_, i) => ({
    id: 100 + i,
    title: `Daily ${i}`,
    time: '15:00',
    reminder: i < 10 ? '3 hours before' : null,
    isRepeating: true,
    repeatType: 'gregorian',
    repeatFrequency: 'daily',
    originalDate: '2026-01-01',
  }));
  const storage = { calendarViewMode: 'dual', 'am-repeating-events': JSON.stringify(series) };
  const page = await env.newPage({ now: NOW, storage, goto: false });
  await page.addInitScript(countAudioContexts);
  await page.goto(env.url);
  await waitForReady(page);
  const chips = await chipsIn(page, '[data-date-key="2026-06-11"]');
  assert.deepEqual(chips, [
    '2026-06-11: Daily 0',
    '2026-06-11: Daily 1',
    '2026-06-11: Daily 2',
    '2026-06-11: Daily 3',
    '2026-06-11: +36 more',
  ]);
  await page.clock.runFor(2500);
  await page.waitForSelector('[data-date-key="2026-06-10"] .reminder-highlight');
  assert.equal(await page.evaluate(() => window.audioContextsMade), 1);
  // Daily 4 to 9 are folded into "+36 more": it glows for them.
  assert.ok(await page.$('[data-date-key="2026-06-10"] .more-chip.reminder-highlight'));

  await page.click('[data-date-key="2026-06-11"] .more-chip');
  await page.waitForSelector('#event-modal.active');
  assert.equal(
    await page.$eval('#modal-date-title', (t) => t.textContent),
    'Events for Jun 11, 2026 AD',
  );
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('a start in slices: the cards come without chips, then every chip; a safe start opens the list of all events', async () => {
  const series = Array.from({ length: 8 }, (_, i) => ({
    id: 200 + i,
    title: `Daily ${i}`,
    isRepeating: true,
    repeatType: 'gregorian',
    repeatFrequency: 'daily',
    originalDate: '2026-01-01',
  }));
  const storage = {
    calendarViewMode: 'dual',
    'am-repeating-events': JSON.stringify(series),
    // The note of a start that never finished.
    'am-start-unfinished': '2026-06-09T08:00:00.000Z',
  };
  const page = await env.newPage({ now: NOW, storage, goto: false });
  // What the page holds when the status line tells of the safe start: the cards are in.
  await page.addInitScript(() => {
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status-msg');
      new MutationObserver((_, observer) => {
        if (!/Safe start/.test(status.textContent)) return;
        observer.disconnect();
        window.__atSafeStart = {
          chips: document.querySelectorAll('#calendar .event-chip').length,
          cells: document.querySelectorAll('#calendar .day-cell').length,
          status: status.textContent,
          allEventsOpen: document.getElementById('all-events-modal').classList.contains('show'),
        };
      }).observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(env.url);
  await page.waitForFunction(() => window.__atSafeStart);
  // Every day of 2026 (and the days of other years the cards show) gets its five chips.
  await page.waitForFunction(
    () => document.querySelectorAll('#calendar .event-chip').length >= 365 * 5,
  );
  await page.waitForFunction(() => localStorage.getItem('am-start-unfinished') === null);
  const run = await page.evaluate(() => ({
    atReady: window.__atSafeStart,
    chipsAfter: document.querySelectorAll('#calendar .event-chip').length,
  }));
  assert.equal(run.atReady.chips, 0);
  assert.ok(run.atReady.cells >= 365, `${run.atReady.cells} cells`);
  assert.match(run.atReady.status, /ready.*Safe start/);
  assert.equal(run.atReady.allEventsOpen, true);
  assert.equal(run.chipsAfter % 5, 0);
  // The finished start leaves no note: the next one is an ordinary start.
  await page.reload();
  await waitForReady(page);
  assert.equal(
    await page.evaluate(() =>
      document.getElementById('all-events-modal').classList.contains('show'),
    ),
    false,
  );
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('the Talvo view counts the Gregorian events it leaves out; its switch shows them and is remembered', async () => {
  const gregorianWeekly = {
    id: 22,
    title: 'Choir',
    isRepeating: true,
    repeatType: 'gregorian',
    createdWithCalendarType: 'gregorian',
    repeatFrequency: 'weekly',
    originalDate: '2026-06-02',
  };
  const page = await openPage('Talvo-only');
  await page.evaluate(
    ([series, imported, nextYear]) => {
      const repeating = JSON.parse(localStorage.getItem('am-repeating-events'));
      localStorage.setItem('am-repeating-events', JSON.stringify([...repeating, series]));
      // An imported event (no calendar of its own) and one of the next AM year.
      localStorage.setItem('am-events-2026-09-01', JSON.stringify([imported]));
      localStorage.setItem('am-events-2027-06-01', JSON.stringify([nextYear]));
    },
    [
      gregorianWeekly,
      { id: 21, title: 'Imported', originalDate: '2026-09-01' },
      { id: 23, title: 'Next year', createdWithCalendarType: 'gregorian' },
    ],
  );
  await page.reload();
  await waitForReady(page);
  const count = () => page.textContent('#talvo-scope-count');
  const dentistChips = () =>
    page.$$eval('.day-cell[data-date-key="2026-06-10"] .event-chip', (chips) =>
      chips.filter((c) => c.textContent.includes('Dentist')),
    );
  await page.waitForFunction(() => document.getElementById('talvo-scope-count').textContent !== '');
  // Dentist, Trip, the imported event and the weekly series (once): 4.
  assert.equal(await count(), '4 Gregorian events not shown');
  assert.equal((await dentistChips()).length, 0);
  assert.equal(await page.isChecked('#show-gregorian-in-talvo'), false);
  // A year step counts the new year: the series and the event of 5952 AM.
  const countIs = (text) =>
    page.waitForFunction(
      (t) => document.getElementById('talvo-scope-count').textContent === t,
      text,
    );
  await page.click('#timeline-next-btn');
  await countIs('2 Gregorian events not shown');
  await page.click('#timeline-prev-btn');
  await countIs('4 Gregorian events not shown');

  await page.check('#show-gregorian-in-talvo');
  assert.equal(await count(), '4 Gregorian events shown on their AM days');
  assert.equal((await dentistChips()).length, 1);
  assert.equal(
    await page.$$eval(
      '.event-chip',
      (chips) => chips.filter((c) => c.textContent.includes('Choir')).length > 40,
    ),
    true,
    'the weekly series on every week of the AM year',
  );

  await page.reload();
  await waitForReady(page);
  assert.equal(await page.isChecked('#show-gregorian-in-talvo'), true);
  assert.equal((await dentistChips()).length, 1);

  await page.click('#dual-view-btn');
  await page.waitForFunction(() => document.getElementById('talvo-scope-note').hidden);
  assert.deepEqual(page.consoleErrors, []);
});
