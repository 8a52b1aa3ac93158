// The series controls of the event dialog in the built page: a series that
// ends after N times, weekday toggles, deleting one day of a series, and
// editing one day "and following". Clock pinned to 18 April 2026 10:00 UTC;
// 20 April 2026 is a Monday.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, waitForReady } from './harness.js';

const NOW = new Date('2026-04-18T10:00:00Z');

let browser;
let openPages = [];
before(async () => {
  browser = await launch();
});
afterEach(async () => {
  await Promise.all(openPages.map((page) => page.context().close()));
  openPages = [];
});
after(() => browser?.close());

async function freshPage(storage = {}) {
  const page = await browser.newPage({ now: NOW, storage, timezoneId: 'Europe/Berlin' });
  openPages.push(page);
  await waitForReady(page);
  return page;
}

const stored = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);

const openDay = (page, key) => page.evaluate((k) => window.openEventModal(k, k, null), key);

/** The titles shown on each day from `from` for `count` days: {key: [titles]} of the days with any. */
function titlesByDay(page, from, count) {
  return page.evaluate(
    ([first, n]) => {
      const shown = {};
      const day = new Date(`${first}T12:00:00Z`);
      for (let i = 0; i < n; i++) {
        const key = day.toISOString().slice(0, 10);
        const titles = window.getEventsForDate(key).map((e) => e.title);
        if (titles.length) shown[key] = titles;
        day.setUTCDate(day.getUTCDate() + 1);
      }
      return shown;
    },
    [from, count],
  );
}

const weekly = {
  id: 500,
  title: 'Standup',
  time: '09:00',
  isRepeating: true,
  repeatType: 'gregorian',
  createdWithCalendarType: 'gregorian',
  repeatFrequency: 'weekly',
  originalDate: '2026-04-06',
  eventDate: '2026-04-06',
  gregorianDate: '2026-04-06',
  createdAt: '2026-01-01T00:00:00.000Z',
  updatedAt: '2026-01-01T00:00:00.000Z',
};

describe('making a series', () => {
  test('weekly on Monday, Wednesday and Friday, ending after 4 times', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20');
    await page.click('#event-form-toggle');
    await page.fill('#event-title', 'Gym');
    await page.selectOption('#event-calendar-type', 'gregorian');
    await page.check('#repeat-checkbox');
    await page.selectOption('#repeat-frequency', 'weekly');
    // The start's weekday is ticked already; add Wednesday and Friday.
    assert.equal(await page.isChecked('#repeat-weekdays-group input[value="1"]'), true);
    await page.check('#repeat-weekdays-group input[value="3"]');
    await page.check('#repeat-weekdays-group input[value="5"]');
    await page.selectOption('#repeat-ends', 'count');
    await page.fill('#repeat-count', '4');
    await page.click('#save-event-btn');
    await page.waitForFunction(() => localStorage.getItem('am-repeating-events')?.includes('Gym'));
    const [series] = await stored(page, 'am-repeating-events');
    assert.deepEqual(series.repeatWeekdays, [1, 3, 5]);
    assert.equal(series.repeatCount, 4);
    assert.deepEqual(Object.keys(await titlesByDay(page, '2026-04-19', 21)), [
      '2026-04-20',
      '2026-04-22',
      '2026-04-24',
      '2026-04-27',
    ]);
    // The day list says when it ends, and the form reads the series back.
    await openDay(page, '2026-04-22');
    assert.match(
      await page.textContent('#events-container'),
      /Repeats weekly on Mon, Wed, Fri \(Gregorian calendar\); ends Apr 27, 2026 AD \(after 4 times\)/,
    );
    await page.click('.event-item-edit');
    assert.equal(await page.inputValue('#repeat-ends'), 'count');
    assert.equal(await page.inputValue('#repeat-count'), '4');
  });

  test('a last day before the first is refused with a sentence', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20');
    await page.click('#event-form-toggle');
    await page.fill('#event-title', 'Backwards');
    await page.selectOption('#event-calendar-type', 'gregorian');
    await page.check('#repeat-checkbox');
    await page.selectOption('#repeat-ends', 'date');
    await page.fill('#repeat-until', '2026-04-01');
    await page.click('#save-event-btn');
    assert.match(await page.textContent('#event-form-status'), /before its first day/);
    assert.equal(await stored(page, 'am-repeating-events'), null);
  });
});

describe('one day of a series', () => {
  test('"This event only" deletes that day alone', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([weekly]) });
    await openDay(page, '2026-04-20');
    await page.click('.event-item-delete');
    await page.click('#series-choice-modal [data-choice="only"]');
    await page.waitForFunction(() =>
      localStorage.getItem('am-repeating-events').includes('exceptDates'),
    );
    assert.deepEqual((await stored(page, 'am-repeating-events'))[0].exceptDates, ['2026-04-20']);
    assert.deepEqual(Object.keys(await titlesByDay(page, '2026-04-06', 28)), [
      '2026-04-06',
      '2026-04-13',
      '2026-04-27',
    ]);
    assert.equal(await page.textContent('#events-container'), 'No events yet');
  });

  test('"This event only" of an edit moves that day; the day list marks it', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([weekly]) });
    await openDay(page, '2026-04-20');
    await page.click('.event-item-edit');
    await page.click('#save-event-btn'); // view-only on a later day: the first press unlocks
    await page.fill('#event-greg-day', '21');
    await page.fill('#event-time', '10:30');
    await page.click('#save-event-btn');
    await page.click('#series-choice-modal [data-choice="only"]');
    await page.waitForFunction(() => localStorage.getItem('am-events-2026-04-21') !== null);
    const [moved] = await stored(page, 'am-events-2026-04-21');
    assert.equal(moved.seriesId, '500');
    assert.equal(moved.occurrenceDate, '2026-04-20');
    assert.equal(moved.time, '10:30');
    assert.deepEqual(Object.keys(await titlesByDay(page, '2026-04-13', 15)), [
      '2026-04-13',
      '2026-04-21',
      '2026-04-27',
    ]);
    await openDay(page, '2026-04-21');
    assert.match(
      await page.textContent('#events-container'),
      /Changed occurrence of a series \(was on Apr 20, 2026 AD\)/,
    );
  });

  test('"This and following" of an edit ends the series the day before and starts a new one', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([weekly]) });
    await openDay(page, '2026-04-20');
    await page.click('.event-item-edit');
    await page.click('#save-event-btn');
    await page.fill('#event-title', 'Standup (new room)');
    await page.click('#save-event-btn');
    await page.click('#series-choice-modal [data-choice="following"]');
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('am-repeating-events')).length === 2,
    );
    const [old, next] = await stored(page, 'am-repeating-events');
    assert.equal(old.repeatUntil, '2026-04-19');
    assert.equal(next.originalDate, '2026-04-20');
    assert.equal(next.repeatFrequency, 'weekly');
    assert.notEqual(String(next.id), '500');
    assert.deepEqual(await titlesByDay(page, '2026-04-06', 28), {
      '2026-04-06': ['Standup'],
      '2026-04-13': ['Standup'],
      '2026-04-20': ['Standup (new room)'],
      '2026-04-27': ['Standup (new room)'],
    });
  });

  test('the choice keeps Tab inside and Cancel changes nothing', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([weekly]) });
    await openDay(page, '2026-04-20');
    await page.click('.event-item-delete');
    await page.locator('#series-choice-modal').waitFor();
    for (let i = 0; i < 5; i++) await page.keyboard.press('Tab');
    assert.equal(
      await page.evaluate(() =>
        document.getElementById('series-choice-modal').contains(document.activeElement),
      ),
      true,
    );
    await page.click('#series-choice-modal [data-choice=""]');
    await page.locator('#series-choice-modal').waitFor({ state: 'hidden' });
    assert.deepEqual(await stored(page, 'am-repeating-events'), [weekly]);
  });
});
