// The event dialog in the built page: adding, editing, moving and deleting
// events in both calendars, the list's items, the link picker, and the
// keyboard and focus rules. Clock pinned to 18 April 2026 10:00 UTC (31 Adar
// 5950 AM); 20 April 2026 is 3 Iyar 5951 AM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { holdClock, launch, waitForReady } from './harness.js';

const NOW = new Date('2026-04-18T10:00:00Z');
const APR20_AM = { m: 'Iyar', d: 3, y: 5951 };

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

async function freshPage(storage) {
  const page = await browser.newPage({ now: NOW, storage });
  await waitForReady(page);
  return page;
}

const stored = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);

function openDay(page, key, amDate = null, display = key) {
  return page.evaluate(([k, a, d]) => window.openEventModal(k, d, a), [key, amDate, display]);
}

async function addEvent(page, { title, type = 'am', fill = async () => {} }) {
  await page.click('#event-form-toggle');
  await page.fill('#event-title', title);
  await page.selectOption('#event-calendar-type', type);
  await fill();
  await page.click('#save-event-btn');
}

function record(fields) {
  return {
    title: 'Stored',
    time: '',
    details: '',
    reminder: null,
    createdAt: '2026-01-01T00:00:00.000Z',
    updatedAt: '2026-01-01T00:00:00.000Z',
    ...fields,
  };
}

describe('adding and moving events', () => {
  test('after saving an AM event of another year the Talvo view, its timeline and the year buttons agree', async () => {
    const page = await freshPage({ calendarViewMode: 'Talvo-only' });
    await openDay(page, '2026-04-20', APR20_AM);
    await addEvent(page, {
      title: 'Long ago',
      fill: () => page.fill('#event-am-year', '5900'),
    });
    const shown = () =>
      page.evaluate(() => ({
        card: document.querySelector('#calendar .month-header-title').textContent,
        timeline: document.querySelector('.viewing-label-dynamic div').textContent,
        yearBox: document.getElementById('am-year-display').textContent,
      }));
    await page.waitForFunction(() =>
      document.querySelector('#calendar .month-header-title').textContent.endsWith('5900 AM'),
    );
    assert.deepEqual(await shown(), {
      card: 'Nisan (1), 5900 AM',
      timeline: '5900 AM',
      yearBox: '5900 AM',
    });
    await page.click('#modal-close-btn');
    await page.click('#timeline-prev-btn');
    await page.waitForFunction(() =>
      document.querySelector('#calendar .month-header-title').textContent.endsWith('5899 AM'),
    );
    assert.deepEqual(await shown(), {
      card: 'Nisan (1), 5899 AM',
      timeline: '5899 AM',
      yearBox: '5899 AM',
    });
  });

  test('a Gregorian and an AM event from one cell are filed under their own keys, titles escaped', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20', APR20_AM);
    const title = '<img src=x onerror="window.__xss=1"><script>window.__xss=2</script>';
    await addEvent(page, { title, type: 'gregorian' });
    await addEvent(page, { title: 'Feast', type: 'am' });
    const [greg] = await stored(page, 'am-events-2026-04-20');
    const [am] = await stored(page, 'am-events-AM-5951-Iyar-3');
    assert.equal(greg.title, title);
    assert.deepEqual(
      [greg.createdWithCalendarType, greg.calendarScope, greg.eventDate, greg.anchorDate],
      ['gregorian', 'gregorian-only', '2026-04-20', '2026-04-20'],
    );
    assert.deepEqual([greg.amMonth, greg.amDay, greg.amYear], ['Iyar', 3, 5951]);
    assert.deepEqual(
      [am.createdWithCalendarType, am.calendarScope, am.anchorDate, am.eventDate, am.originalDate],
      ['am', 'Talvo-only', 'AM-5951-Iyar-3', '2026-04-20', '2026-04-20'],
    );
    assert.equal(am.reminder, null);
    assert.equal(am.countdownDays, 0);
    // The markup title shows as text in the list and in the chip; nothing of it ran.
    const titles = await page.$$eval('.event-item-title', (els) => els.map((e) => e.textContent));
    assert.ok(titles.some((t) => t.startsWith(title)));
    assert.equal(await page.evaluate(() => window.__xss), undefined);
    assert.equal(await page.locator('#events-container img').count(), 0);
    assert.deepEqual(page.consoleErrors, []);
  });

  test('an AM event whose month is edited moves with its id and createdAt; the old key keeps []', async () => {
    const page = await freshPage({
      'am-events-AM-5951-Iyar-3': JSON.stringify([
        record({
          id: 111.5,
          title: 'Harvest',
          createdWithCalendarType: 'am',
          calendarScope: 'Talvo-only',
          eventDate: '2026-04-20',
          anchorDate: 'AM-5951-Iyar-3',
          amMonth: 'Iyar',
          amDay: 3,
          amYear: 5951,
        }),
      ]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-edit');
    await page.selectOption('#event-am-month', 'Sivan');
    assert.equal(await page.inputValue('#event-am-day'), '3', 'an edited day is kept');
    await page.click('#save-event-btn');
    assert.deepEqual(await stored(page, 'am-events-AM-5951-Iyar-3'), []);
    const [moved] = await stored(page, 'am-events-AM-5951-Sivan-3');
    assert.equal(moved.id, 111.5);
    assert.equal(moved.createdAt, '2026-01-01T00:00:00.000Z');
    assert.equal(moved.anchorDate, 'AM-5951-Sivan-3');
  });

  test('switching the calendar type and saving moves an event to the other key and back', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20', APR20_AM);
    await addEvent(page, { title: 'Trip', type: 'gregorian' });
    const id = (await stored(page, 'am-events-2026-04-20'))[0].id;
    for (const [type, from, to] of [
      ['am', 'am-events-2026-04-20', 'am-events-AM-5951-Iyar-3'],
      ['gregorian', 'am-events-AM-5951-Iyar-3', 'am-events-2026-04-20'],
    ]) {
      await page.click('.event-item-edit');
      await page.selectOption('#event-calendar-type', type);
      await page.click('#save-event-btn');
      assert.deepEqual(await stored(page, from), []);
      const list = await stored(page, to);
      assert.equal(list.length, 1);
      assert.equal(list[0].id, id);
      assert.equal(list[0].createdWithCalendarType, type);
    }
  });

  test('unticking Repeat makes a one-off event with a new id and drops links to the series', async () => {
    const series = record({
      id: 500,
      title: 'Series',
      isRepeating: true,
      repeatType: 'gregorian',
      repeatFrequency: 'yearly',
      createdWithCalendarType: 'gregorian',
      eventDate: '2026-04-20',
      originalDate: '2026-04-20',
      anchorDate: '2026-04-20',
    });
    const linker = record({
      id: 600,
      title: 'Linker',
      eventDate: '2026-05-01',
      createdWithCalendarType: 'gregorian',
      linkedEvents: [{ id: 500, isRepeating: true }],
    });
    const page = await freshPage({
      'am-repeating-events': JSON.stringify([series]),
      'am-events-2026-05-01': JSON.stringify([linker]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-edit');
    await page.uncheck('#repeat-checkbox');
    await page.click('#save-event-btn');
    assert.deepEqual(await stored(page, 'am-repeating-events'), []);
    const [oneOff] = await stored(page, 'am-events-2026-04-20');
    assert.notEqual(oneOff.id, 500);
    assert.equal(oneOff.title, 'Series');
    assert.deepEqual((await stored(page, 'am-events-2026-05-01'))[0].linkedEvents, []);
  });

  test('a series saved from a later occurrence changes its title but never moves (view-only first)', async () => {
    const series = record({
      id: 700,
      title: 'Anniversary',
      isRepeating: true,
      repeatType: 'am',
      repeatFrequency: 'yearly',
      createdWithCalendarType: 'am',
      calendarScope: 'Talvo-only',
      amMonth: 'Iyar',
      amDay: 3,
      amYear: 5950,
      eventDate: '2025-04-20',
      originalDate: '2025-04-20',
      anchorDate: 'AM-5950-Iyar-3',
    });
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([series]) });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-edit');
    assert.equal(await page.textContent('#save-event-btn'), '🔒 View Only – Unlock to Edit');
    assert.equal(await page.isDisabled('#event-title'), true);
    await page.click('#save-event-btn');
    assert.equal(await page.textContent('#save-event-btn'), 'Update Event');
    assert.deepEqual(
      await stored(page, 'am-repeating-events'),
      [series],
      'unlocking saves nothing',
    );
    await page.fill('#event-title', 'Anniversary (renamed)');
    await page.fill('#event-am-day', '9');
    await page.click('#save-event-btn');
    await page.click('#series-choice-modal [data-choice="all"]');
    await page.waitForFunction(() =>
      localStorage.getItem('am-repeating-events').includes('renamed'),
    );
    const [saved] = await stored(page, 'am-repeating-events');
    assert.equal(saved.title, 'Anniversary (renamed)');
    assert.equal(saved.id, 700);
    assert.deepEqual(
      [saved.originalDate, saved.anchorDate, saved.amMonth, saved.amDay, saved.amYear],
      ['2025-04-20', 'AM-5950-Iyar-3', 'Iyar', 3, 5950],
    );
  });

  test('an edit whose stored record has gone says so and keeps the form', async () => {
    const page = await freshPage({
      'am-events-2026-04-20': JSON.stringify([
        record({
          id: 42,
          title: 'Gone soon',
          eventDate: '2026-04-20',
          createdWithCalendarType: 'gregorian',
        }),
      ]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-edit');
    await page.evaluate(() => localStorage.setItem('am-events-2026-04-20', '[]'));
    await page.fill('#event-title', 'My typing');
    await page.click('#save-event-btn');
    assert.match(
      await page.textContent('#event-form-status'),
      /could not be found.*nothing was changed/,
    );
    assert.equal(await page.inputValue('#event-title'), 'My typing');
  });

  test('a full storage saves nothing, says so, and leaves the typing in the form', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20', APR20_AM);
    await page.evaluate(() => {
      window.alert = () => {};
      Storage.prototype.setItem = function () {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await addEvent(page, { title: 'Will not fit', type: 'gregorian' });
    assert.match(await page.textContent('#event-form-status'), /storage is full/);
    assert.equal(await page.inputValue('#event-title'), 'Will not fit');
    assert.equal(await stored(page, 'am-events-2026-04-20'), null);
  });
});

describe('form controls', () => {
  test('AM day range: 31 only for the Tekufah months; a new event clears, an edit clamps', async () => {
    const page = await freshPage({
      'am-events-AM-5951-Sivan-31': JSON.stringify([
        record({
          id: 9,
          createdWithCalendarType: 'am',
          amMonth: 'Sivan',
          amDay: 31,
          amYear: 5951,
          anchorDate: 'AM-5951-Sivan-31',
        }),
      ]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('#event-form-toggle');
    for (const [month, max] of [
      ['Adar', '31'],
      ['Sivan', '31'],
      ['Elul', '31'],
      ['Kislev', '31'],
      ['Nisan', '30'],
      ['Leap Week', '30'],
    ]) {
      await page.fill('#event-am-day', '12');
      await page.selectOption('#event-am-month', month);
      assert.equal(await page.getAttribute('#event-am-day', 'max'), max, month);
      assert.equal(
        await page.inputValue('#event-am-day'),
        '',
        `${month}: a new event's day is cleared`,
      );
      assert.equal(await page.isVisible('#event-am-day-hint'), max === '31');
    }
    await page.click('#cancel-event-btn');
    await openDay(page, 'AM-5951-Sivan-31', { m: 'Sivan', d: 31, y: 5951 }, '2026-07-01');
    await page.click('.event-item-edit');
    await page.selectOption('#event-am-month', 'Tammuz');
    assert.equal(await page.inputValue('#event-am-day'), '30');
  });

  test('an incomplete AM date is refused with the missing parts named and the day outlined', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20', APR20_AM);
    await addEvent(page, {
      title: 'No day',
      fill: async () => {
        await page.fill('#event-am-day', '');
        await page.evaluate(() => (document.getElementById('event-am-day').required = false));
      },
    });
    assert.equal(
      await page.textContent('#event-form-status'),
      '⚠️ Please enter a valid AM day before saving.',
    );
    assert.equal(await page.evaluate(() => document.activeElement.id), 'event-am-day');
    assert.match(await page.getAttribute('#event-am-day', 'style'), /solid/);
  });

  test('time, year rule, reminder line and the month-end note', async () => {
    const page = await freshPage();
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('#event-form-toggle');
    await page.click('#event-time');
    assert.equal(await page.inputValue('#event-time'), '', 'a click invents no time');
    await page.type('#event-time', '915');
    await page.click('#event-title');
    assert.equal(await page.inputValue('#event-time'), '09:15', 'shown as a time once left');

    await page.selectOption('#event-calendar-type', 'gregorian');
    await page.fill('#event-greg-year', '-44');
    await page.selectOption('#event-greg-month', '3');
    await page.fill('#event-greg-day', '15');
    // The calculated date, the reminder line and the repeat note follow the typing.
    await page.waitForFunction(() => document.getElementById('event-calculated-date').value !== '');

    const shows = (selector, text) =>
      page.waitForFunction(
        ([s, t]) => document.querySelector(s).textContent.includes(t),
        [selector, text],
      );
    await page.fill('#event-reminder', '10 min');
    await shows('#event-reminder-preview', 'not understood');
    await page.fill('#event-reminder', '2 days before');
    await shows('#event-reminder-preview', 'Chimes');
    assert.equal(
      await page.textContent('#event-reminder-preview'),
      '🔔 Chimes 2 days before the event.',
    );

    await page.check('#repeat-checkbox');
    await page.selectOption('#repeat-frequency', 'monthly');
    await page.fill('#event-greg-day', '31');
    await shows('#repeat-skip-note', 'skipped');
    assert.equal(
      await page.textContent('#repeat-skip-note'),
      'ℹ️ Months without a 31st are skipped.',
    );
    await page.fill('#event-greg-day', '10');
    await page.waitForFunction(() => document.getElementById('repeat-skip-note').hidden);

    await page.fill('#event-title', 'Ides');
    await page.fill('#event-time', '2575');
    await page.click('#save-event-btn');
    assert.match(await page.textContent('#event-form-status'), /No such time of day/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'event-time');
    assert.equal(await stored(page, 'am-repeating-events'), null, 'nothing saved');
    await page.fill('#event-time', '9:15');
    await page.click('#save-event-btn');
    const [saved] = await stored(page, 'am-repeating-events');
    assert.deepEqual(
      [saved.eventDate, saved.time, saved.reminder, saved.repeatFrequency],
      ['-44-03-10', '09:15', '2 days before', 'monthly'],
    );
  });

  test('link picker: search, selections kept while searching, saved as links', async () => {
    const storage = {};
    for (const [i, title] of ['Alpha', 'Beta', 'Gamma'].entries()) {
      storage[`am-events-2026-0${i + 1}-01`] = JSON.stringify([
        record({
          id: 10 + i,
          title,
          eventDate: `2026-0${i + 1}-01`,
          createdWithCalendarType: 'gregorian',
        }),
      ]);
    }
    const page = await freshPage(storage);
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('#event-form-toggle');
    const texts = () => page.$$eval('#linked-events option', (os) => os.map((o) => o.textContent));
    await page.click('#linked-events option:has-text("Beta")');
    // The list is rebuilt a moment after the click, with the selection on top.
    await page.waitForFunction(() =>
      document.querySelector('#linked-events option')?.textContent.startsWith('✔ 📅 Beta'),
    );
    await page.fill('#linked-events-search', 'gam');
    assert.deepEqual(
      (await texts()).map((t) => t.slice(0, 12)),
      ['── ✔ Selecte', '✔ 📅 Beta (F', '── Search Re', '📅 Gamma (Ma'],
    );
    await page.fill('#linked-events-search', 'zzz');
    const entries = (await texts()).filter((t) => !t.startsWith('──'));
    assert.equal(entries.length, 1, 'only the selected entry stays');
    assert.match(entries[0], /^✔ 📅 Beta/);
    await page.fill('#event-title', 'Linked');
    await page.selectOption('#event-calendar-type', 'gregorian');
    await page.click('#save-event-btn');
    const [saved] = await stored(page, 'am-events-2026-04-20');
    assert.deepEqual(saved.linkedEvents, [{ id: 11, isRepeating: false }]);
    assert.match(await page.textContent('#events-container'), /🔗 Linked Events:.*Beta/s);
  });
});

describe('the day list', () => {
  const yearly = record({
    id: 800,
    title: 'Yearly AM',
    isRepeating: true,
    repeatType: 'am',
    repeatFrequency: 'yearly',
    createdWithCalendarType: 'am',
    calendarScope: 'Talvo-only',
    amMonth: 'Iyar',
    amDay: 3,
    amYear: 5950,
    eventDate: '2025-04-20',
    originalDate: '2025-04-20',
    anchorDate: 'AM-5950-Iyar-3',
  });

  test('a yearly series: on its start day no "Take me there"; a year later both lines', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([yearly]) });
    await openDay(page, '2025-04-20', { m: 'Iyar', d: 3, y: 5950 });
    assert.equal(await page.locator('.event-item-goto').count(), 0);
    assert.doesNotMatch(await page.textContent('#events-container'), /Original date/);
    await openDay(page, '2026-04-20', APR20_AM);
    assert.equal(await page.textContent('.event-item-goto'), 'Take me there');
    assert.match(
      await page.textContent('#events-container'),
      /📍 Original date: Apr 20, 2025 AD \(3 Iyar, 5951 AM\)/,
    );
    assert.match(await page.textContent('#events-container'), /Repeats yearly \(AM calendar\)/);
  });

  test('"Take me there" switches to the Talvo view and tints the first day', async () => {
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([yearly]) });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-goto');
    assert.equal(await page.isVisible('#event-modal'), false);
    const cell = page.locator('.day-cell[data-am-key="AM-5950-Iyar-3"]');
    await cell.waitFor();
    await page.waitForFunction(
      () => document.querySelector('.day-cell[data-am-key="AM-5950-Iyar-3"]')?.style.boxShadow,
    );
    assert.equal(await page.evaluate(() => localStorage.getItem('calendarViewMode')), null);
    assert.ok(await page.isVisible('#Talvo-only-btn.active'));
  });

  test('end lines read the duration; the end equal to the start shows none', async () => {
    const one = (id, end) =>
      record({
        id,
        title: `E${id}`,
        eventDate: '2026-04-20',
        gregorianDate: '2026-04-20',
        endEventDate: end,
      });
    const page = await freshPage({
      'am-events-2026-04-20': JSON.stringify([
        one(1, '2026-04-20'),
        one(2, '2027-05-25'),
        one(3, '2026-06-04'),
        one(4, '2027-04-20'),
      ]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    const ends = await page.$$eval('.event-item', (items) =>
      items.map((i) => i.querySelector('.event-item-duration')?.textContent ?? null),
    );
    assert.deepEqual(ends, [null, '(1.1 yrs)', '(1 mo)', '(12 mos)']);
  });

  test('delete needs two presses within 3 s and removes an event filed under a wrong key', async () => {
    const page = await freshPage({
      // Filed under 21 April although its date is 20 April: shown through its AM key on the 20th.
      'am-events-AM-5951-Iyar-3': JSON.stringify([
        record({ id: 77, title: 'Misfiled', anchorDate: '2026-04-21', eventDate: '2026-04-21' }),
      ]),
    });
    await openDay(page, '2026-04-20', APR20_AM);
    await holdClock(page);
    await page.click('.event-item-delete');
    assert.equal(await page.textContent('.event-item-delete'), 'Confirm Delete?');
    assert.equal((await stored(page, 'am-events-AM-5951-Iyar-3')).length, 1);
    await page.clock.fastForward(3100);
    assert.equal(await page.textContent('.event-item-delete'), 'Delete');
    await page.click('.event-item-delete');
    await page.click('.event-item-delete');
    await page.clock.resume();
    assert.deepEqual(await stored(page, 'am-events-AM-5951-Iyar-3'), []);
    assert.equal(await page.textContent('#events-container'), 'No events yet');
  });

  test('deleting from a day of a repeating event asks which days; Escape keeps everything', async () => {
    const series = record({
      id: 78,
      title: 'Weekly',
      isRepeating: true,
      repeatType: 'gregorian',
      createdWithCalendarType: 'gregorian',
      repeatFrequency: 'weekly',
      originalDate: '2026-04-13',
      eventDate: '2026-04-13',
    });
    const page = await freshPage({ 'am-repeating-events': JSON.stringify([series]) });
    await openDay(page, '2026-04-20', APR20_AM);
    await page.click('.event-item-delete');
    await page.locator('#series-choice-modal').waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'This event only');
    await page.keyboard.press('Escape');
    await page.locator('#series-choice-modal').waitFor({ state: 'hidden' });
    assert.ok(await page.isVisible('#event-modal'));
    assert.equal(
      await page.evaluate(() => document.activeElement.classList.contains('event-item-delete')),
      true,
    );
    assert.equal((await stored(page, 'am-repeating-events')).length, 1);
    await page.click('.event-item-delete');
    await page.click('#series-choice-modal [data-choice="all"]');
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('am-repeating-events')).length === 0,
    );
  });
});

describe('a crowded day', () => {
  const many = (count, fields = () => ({})) =>
    Array.from({ length: count }, (_, i) =>
      record({ id: 1000 + i, title: `E${i}`, eventDate: '2026-04-20', ...fields(i) }),
    );
  const listed = (page) => page.$$eval('#events-container > .event-item', (items) => items.length);

  test('450 events: 200 at first, "Show more" adds the next 200 and takes the focus there; the link picker lists 300', async () => {
    const page = await freshPage({ 'am-events-2026-04-20': JSON.stringify(many(450)) });
    await openDay(page, '2026-04-20', APR20_AM);
    assert.equal(await listed(page), 200);
    assert.equal(await page.textContent('.event-list-more'), 'Show more (250 not shown yet)');
    await page.focus('.event-list-more');
    await page.keyboard.press('Enter');
    assert.equal(await listed(page), 400);
    const focusOnFirstNew = await page.evaluate(
      () =>
        document.activeElement.closest('.event-item') ===
        document.querySelectorAll('#events-container > .event-item')[200],
    );
    assert.ok(focusOnFirstNew, 'the focus is on the first event of the new page');
    await page.click('.event-list-more');
    assert.equal(await listed(page), 450);
    assert.equal(await page.locator('.event-list-more').count(), 0);

    // The link picker lists 300 of them; the search box finds the others.
    await page.click('#event-form-toggle');
    const options = () =>
      page.$$eval('#linked-events option', (os) => os.map((o) => o.textContent));
    const listedOptions = await options();
    assert.equal(listedOptions.length, 302);
    assert.equal(listedOptions.at(-1), '… and 150 more: type in the search box to find them');
    await page.fill('#linked-events-search', 'E44');
    assert.equal((await options()).filter((t) => t.startsWith('📅 E44')).length, 11);
  });

  test('events with many links: a page ends once it holds 300 links, every link names its event', async () => {
    const links = (i) => ({
      linkedEvents: Array.from({ length: 50 }, (_, j) => ({ id: 1000 + ((i + j + 1) % 40) })),
    });
    const page = await freshPage({ 'am-events-2026-04-20': JSON.stringify(many(40, links)) });
    await openDay(page, '2026-04-20', APR20_AM);
    assert.equal(await listed(page), 6);
    const firstLinks = await page.$$eval(
      '#events-container > .event-item:first-child .event-item-linked-collapsible > div',
      (blocks) => blocks.map((b) => b.firstElementChild.textContent.replace(/\s*Go to$/, '')),
    );
    assert.equal(firstLinks.length, 50);
    assert.equal(firstLinks[0], '📅 E1');
    assert.equal(firstLinks[49], '📅 E10');
    await page.click('.event-list-more');
    assert.equal(await listed(page), 12);
  });
});

describe('keyboard and focus', () => {
  test('Enter on a focused cell opens; focus stays inside; Escape closes and gives focus back', async () => {
    const page = await freshPage();
    const cell = page.locator('#calendar .day-cell[data-date-key="2026-04-20"]').first();
    await cell.focus();
    await page.keyboard.press('Enter');
    assert.ok(await page.isVisible('#event-modal'));
    const inDialog = () =>
      page.evaluate(() => document.getElementById('event-modal').contains(document.activeElement));
    assert.ok(await inDialog(), 'the dialog takes focus');
    for (let i = 0; i < 12; i++) {
      await page.keyboard.press('Tab');
      assert.ok(await inDialog(), `Tab ${i + 1} stays inside`);
    }
    await page.keyboard.press('Shift+Tab');
    assert.ok(await inDialog());
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#event-modal'), false);
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute('data-date-key')),
      '2026-04-20',
    );
    await page.keyboard.press(' ');
    assert.ok(await page.isVisible('#event-modal'), 'Space opens it too');
  });
});
