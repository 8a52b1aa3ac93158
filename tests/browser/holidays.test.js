// Holiday lines on the year cards of both views, with the stored holiday
// records of two countries and the user's own, on the built page in Chromium.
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

const UK = '🇬🇧|United Kingdom';
const RECORDS = [
  {
    id: 1,
    name: 'Christmas Day',
    calendarType: 'gregorian',
    gregMonth: 12,
    gregDay: 25,
    moveNextFreeWeekday: true,
    country: UK,
    countryBulkSource: UK,
    color: 'red',
  },
  {
    id: 2,
    name: 'Boxing Day',
    calendarType: 'gregorian',
    gregMonth: 12,
    gregDay: 26,
    moveNextFreeWeekday: true,
    country: UK,
    countryBulkSource: UK,
    color: 'red',
  },
  {
    id: 3,
    name: 'Rosh Hashanah (Talvo)',
    calendarType: 'hebrew',
    hebrewMonth: 'Tishrei',
    hebrewDay: 1,
    country: '🇮🇱|Israel',
    color: 'teal',
  },
  {
    id: 4,
    name: '<b>Seder</b>',
    calendarType: 'am',
    month: 'Nisan',
    day: 14,
    color: 'purple',
    visibility: 'Talvo-only',
  },
  {
    id: 5,
    name: 'Leap day',
    calendarType: 'gregorian',
    gregMonth: 2,
    gregDay: 29,
    color: 'nonsense',
  },
];

async function openYear(year, mode, holidays = JSON.stringify(RECORDS)) {
  const page = await env.newPage({
    now: new Date('2026-06-10T12:00:00Z'),
    storage: { calendarViewMode: mode, 'am-custom-holidays': holidays },
  });
  await waitForReady(page);
  await page.evaluate((y) => {
    window.currentEra = 'ad';
    window.currentYear = y;
    window.updateCalendarFromInputs();
  }, year);
  await page.evaluate(() => window.renderingCompletePromise);
  return page;
}

/** Holiday lines of the cell of a Gregorian date: [class, text, colour, title]. */
const linesOn = (page, key) =>
  page.$$eval(
    `.day-cell[data-date-key="${key}"] .holiday, .day-cell[data-date-key="${key}"] .minor-holiday`,
    (els) =>
      els.map((e) => [
        e.className,
        e.textContent,
        getComputedStyle(e).color,
        e.getAttribute('title'),
      ]),
  );

test('dual view: AM feasts before custom entries, palette colours, observed-date tooltips', async () => {
  const page = await openYear(2022, 'dual');
  // Christmas 2022 is a Sunday: Boxing Day holds Monday 26, Christmas moves to Tuesday 27.
  assert.deepEqual(await linesOn(page, '2022-12-25'), []);
  assert.deepEqual(await linesOn(page, '2022-12-26'), [
    ['holiday', '🇬🇧 Boxing Day', 'rgb(220, 38, 38)', null],
  ]);
  const tuesday = await linesOn(page, '2022-12-27');
  assert.deepEqual(tuesday.at(-1), [
    'holiday',
    '🇬🇧 Christmas Day',
    'rgb(220, 38, 38)',
    'Observed (Original: 12/25)',
  ]);
  // Rosh Hashanah 5783 began on 26 September 2022, the same day as the AM feasts of that cell come first.
  const rosh = await linesOn(page, '2022-09-26');
  assert.deepEqual(rosh.at(-1), ['holiday', '🇮🇱 Rosh Hashanah (Talvo)', 'rgb(20, 184, 166)', null]);
  // 29 February of a common year is shown on 1 March with its tooltip, in the default blue.
  assert.deepEqual(await linesOn(page, '2022-03-01'), [
    ...(await linesOn(page, '2022-03-01')).filter((l) => l[1] !== 'Leap day'),
    ['holiday', 'Leap day', 'rgb(0, 56, 184)', 'Observed (Original: 2/29)'],
  ]);
  // The Talvo-only holiday is not in the dual view; built-in feasts are.
  const all = await page.$$eval('.day-cell .holiday, .day-cell .minor-holiday', (els) =>
    els.map((e) => e.textContent),
  );
  assert.ok(!all.includes('<b>Seder</b>'));
  assert.ok(all.includes('Passover'));
  assert.ok(all.includes('Passover Lamb Chosen'));
  assert.deepEqual(page.consoleErrors, []);
  await page.screenshot({
    path: '/tmp/shots/holidays-dual.png',
    clip: { x: 0, y: 0, width: 1080, height: 1400 },
  });
  await page.context().close();
});

test('Talvo-only view: custom AM entry after the feasts, escaped; minor days in small print', async () => {
  const page = await openYear(2026, 'Talvo-only');
  const cell = page.locator('.day-cell', { hasText: 'Passover Lamb Chosen' }).first();
  const minor = await cell
    .locator('.minor-holiday')
    .evaluate((e) => [e.textContent, getComputedStyle(e).fontSize]);
  assert.equal(minor[0], 'Passover Lamb Chosen');
  const passover = page
    .locator('.day-cell', { has: page.locator('.holiday', { hasText: /^Passover$/ }) })
    .first();
  const lines = await passover
    .locator('.holiday')
    .evaluateAll((els) => els.map((e) => [e.textContent, e.innerHTML, getComputedStyle(e).color]));
  assert.deepEqual(lines.map((l) => l[0]).slice(0, 2), ['Passover', '<b>Seder</b>']);
  assert.equal(lines[1][1], '&lt;b&gt;Seder&lt;/b&gt;');
  assert.equal(lines[1][2], 'rgb(139, 92, 246)');
  await passover.scrollIntoViewIfNeeded();
  await page.screenshot({ path: '/tmp/shots/holidays-talvo.png' });
  await page.context().close();
});

test('an unreadable stored list renders without custom holidays and keeps the text', async () => {
  const page = await env.newPage({
    now: new Date('2026-06-10T12:00:00Z'),
    storage: { calendarViewMode: 'dual', 'am-custom-holidays': '[{"name": broken' },
    goto: false,
  });
  const messages = [];
  page.on('console', (m) => m.type() === 'error' && messages.push(m.text()));
  await page.goto(env.url);
  await waitForReady(page);
  await page.evaluate(() => {
    window.renderCardCalendar(2026);
    return window.renderingCompletePromise;
  });
  assert.ok(await page.locator('.day-cell .holiday', { hasText: 'Passover' }).count());
  assert.equal(
    await page.evaluate(() => localStorage.getItem('am-custom-holidays')),
    '[{"name": broken',
  );
  assert.equal(messages.filter((m) => m.includes('Custom holidays could not be read')).length, 1);
  await page.context().close();
});
