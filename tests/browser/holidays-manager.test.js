// The holiday manager on the built page in Chromium, with a pinned clock and
// zone: the country panel's Apply and colour changer, editing, the form's
// kinds and bounds, the search widgets by keyboard, and the dialog's focus rules.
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

const CANADA = '🇨🇦|Canada';

async function openManager(storage = {}) {
  const page = await env.newPage({
    now: new Date('2026-06-10T12:00:00Z'),
    timezoneId: 'America/Toronto',
    storage,
  });
  await waitForReady(page);
  await page.click('#manage-holidays-btn');
  return page;
}

const stored = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('am-custom-holidays') ?? '[]'));
const status = (page) => page.textContent('#chl-status');
const applyPanel = async (page) => {
  await page.click('#chl-apply-btn');
  return status(page);
};

/** Chooses a country in a search widget by typing and the keyboard. */
async function chooseCountry(page, inputId, text) {
  await page.click(`#${inputId}`);
  await page.keyboard.type(text);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
}

test('country panel: apply Canada, again, remove one, change the views, recolour, edit', async () => {
  const page = await openManager();
  await chooseCountry(page, 'cpanel-csw-input', 'canad');
  assert.equal(await page.textContent('#cpanel-csw-badge'), '🇨🇦 Canada');
  assert.equal(await page.isVisible('#cpanel-country-desc'), true);
  await page.check('#cal-check-Talvo'); // both boxes
  assert.equal(await applyPanel(page), '✅ 10 added');
  const added = await stored(page);
  assert.equal(added.length, 10);
  assert.ok(added.every((r) => r.visibility === 'both' && r.countryBulkSource === CANADA));
  assert.equal(
    await page.textContent('#country-holiday-list-title'),
    '🇨🇦 Canada — 11 holidays (10 on calendar)',
  );
  assert.equal(await applyPanel(page), 'No changes.');

  const boxing = page.locator('.chl-row', { hasText: 'Boxing Day' }).locator('input');
  await boxing.uncheck();
  assert.equal(await applyPanel(page), '🗑 1 removed');
  assert.equal(await boxing.isChecked(), false, 'a removed row stays unticked');
  await page.uncheck('#cal-check-greg');
  assert.equal(await applyPanel(page), '🔄 9 updated');

  // A holiday of Canada made in the form: recoloured by Apply Colour, never removed by Apply.
  await page.click('#holiday-form-toggle');
  await page.fill('#holiday-name', 'Family Day');
  await chooseCountry(page, 'csw-input', 'Canada');
  await page.selectOption('#holiday-calendar-type', 'gregorian-nth');
  await page.selectOption('#holiday-nth', '3');
  await page.selectOption('#holiday-weekday', '1');
  await page.selectOption('#holiday-nth-month', '2');
  await page.click('#save-holiday-btn');
  await page.selectOption('#country-bulk-color-select', 'red');
  // Every text the status shows (it clears itself after 3 s).
  await page.evaluate(() => {
    window.colourStatuses = [];
    const node = document.getElementById('country-bulk-color-status');
    new MutationObserver(() => window.colourStatuses.push(node.textContent)).observe(node, {
      childList: true,
    });
  });
  await page.click('#country-bulk-color-apply');
  await page.waitForFunction(() => window.colourStatuses.length > 0);
  assert.equal(await page.evaluate(() => window.colourStatuses[0]), '✅ Updated 10 holidays!');
  assert.equal(await applyPanel(page), 'No changes.');
  const family = (await stored(page)).find((r) => r.name === 'Family Day');
  assert.deepEqual(
    [family.country, family.color, family.countryBulkSource],
    [CANADA, 'red', undefined],
  );

  // Editing a panel holiday keeps its visibility and its source.
  await page.locator('.hm-item', { hasText: 'Victoria Day' }).getByText('Edit').click();
  assert.equal(await page.textContent('#save-holiday-btn'), 'Update Holiday');
  assert.equal(await page.inputValue('#holiday-calendar-type'), 'gregorian-closest');
  await page.fill('#holiday-description', 'Monday before 25 May');
  await page.click('#save-holiday-btn');
  const victoria = (await stored(page)).find((r) => r.name === 'Victoria Day');
  assert.deepEqual(
    [victoria.visibility, victoria.countryBulkSource, victoria.description, victoria.color],
    ['Talvo-only', CANADA, 'Monday before 25 May', 'red'],
  );
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('form: AM day bounds, "Last" saves -1, interlocks, escaped list, a refused save keeps the form', async () => {
  const page = await openManager({
    'am-custom-holidays': JSON.stringify([
      {
        id: 7,
        name: '<img src=x onerror=alert(1)>',
        calendarType: 'am',
        month: 'Nisan',
        day: 1,
        description: '<b>x</b>',
        country: '<i>|"Land"',
      },
    ]),
  });
  const item = page.locator('.hm-item').first();
  assert.match(await item.textContent(), /<img src=x onerror=alert\(1\)>/);
  assert.equal(
    await page.locator('#holidays-list img, #holidays-list b, #holidays-list i').count(),
    0,
  );

  await page.click('#holiday-form-toggle');
  await page.selectOption('#holiday-calendar-type', 'am');
  const bounds = () =>
    page.$eval('#holiday-day', (e) => [
      e.max,
      e.placeholder,
      !document.getElementById('holiday-day-hint').hidden,
    ]);
  await page.selectOption('#holiday-month', 'Adar');
  assert.deepEqual(await bounds(), ['31', '1-31', true]);
  await page.selectOption('#holiday-month', 'Nisan');
  assert.deepEqual(await bounds(), ['30', '1-30', false]);
  // Only the chosen kind's fields are required.
  assert.equal(await page.$eval('#holiday-greg-month', (e) => e.required), false);
  assert.equal(await page.$eval('#holiday-month', (e) => e.required), true);

  await page.selectOption('#holiday-calendar-type', 'gregorian');
  await page.check('#holiday-move-weekend');
  assert.deepEqual(
    await page.$$eval(
      ['#holiday-move-sunday', '#holiday-move-saturday', '#holiday-move-next-free'].join(),
      (els) => els.map((e) => e.disabled),
    ),
    [true, true, true],
  );
  await page.uncheck('#holiday-move-weekend');
  assert.equal(await page.isDisabled('#holiday-move-next-free'), false);

  await page.selectOption('#holiday-calendar-type', 'gregorian-nth');
  await page.check('#holiday-good-friday-rule');
  assert.equal(await page.isDisabled('#holiday-nth'), true);
  await page.uncheck('#holiday-good-friday-rule');
  await page.selectOption('#holiday-nth', '-1');
  assert.equal(await page.isDisabled('#holiday-good-friday-rule'), true);
  await page.selectOption('#holiday-weekday', '1');
  await page.selectOption('#holiday-nth-month', '5');
  await page.fill('#holiday-name', 'Memorial Day');

  // Storage refuses the write: nothing is stored, the form keeps what was typed.
  await page.evaluate(() => {
    window.__setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'am-custom-holidays') {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return window.__setItem.call(this, key, value);
    };
    window.alerts = [];
    window.alert = (text) => window.alerts.push(text);
  });
  await page.click('#save-holiday-btn');
  assert.equal((await stored(page)).length, 1);
  assert.equal(await page.inputValue('#holiday-name'), 'Memorial Day');
  await page.waitForFunction(() => window.alerts.length === 1);
  assert.match(await page.evaluate(() => window.alerts[0]), /storage is full/);

  await page.evaluate(() => {
    Storage.prototype.setItem = window.__setItem;
  });
  await page.click('#save-holiday-btn');
  const memorial = (await stored(page)).find((r) => r.name === 'Memorial Day');
  assert.deepEqual([memorial.nth, memorial.weekday, memorial.nthMonth], ['-1', '1', 5]);
  assert.equal(
    await page.isVisible('#holiday-form-body'),
    false,
    'the form collapses after saving',
  );
  assert.match(await page.textContent('#holidays-list'), /Last Monday of May/);
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('keyboard: search lists, Escape closes a list before the dialog, Tab stays inside, focus returns', async () => {
  const page = await openManager({ Talvo_last_country: '🇯🇵|Japan' });
  const active = () => page.evaluate(() => document.activeElement?.id);
  assert.equal(await active(), 'holiday-form-toggle');

  await page.click('#holiday-form-toggle');
  await page.focus('#csw-input');
  const items = () => page.$$eval('#csw-list > *', (els) => els.map((e) => e.textContent));
  assert.deepEqual((await items()).slice(0, 3), ['⭐ 🇯🇵 Japan', '', '🇦🇫 Afghanistan']);
  await page.keyboard.type('zzz');
  assert.deepEqual(await items(), ['No countries found']);
  await page.fill('#csw-input', '');
  await page.keyboard.type('land');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp'); // not past the first
  assert.equal(await page.textContent('#csw-list .highlighted'), '🇫🇮 Finland');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#csw-list'), false);
  assert.equal(await page.isVisible('#holiday-modal'), true, 'Escape closed only the list');
  assert.equal(await page.inputValue('#csw-input'), 'land', 'the typed text stays');
  await page.fill('#csw-input', 'finl');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#holiday-country'), '🇫🇮|Finland');
  assert.equal(await page.textContent('#csw-badge'), '🇫🇮 Finland');
  assert.deepEqual(
    await page.evaluate(() => [
      localStorage.getItem('Talvo_last_country'),
      localStorage.getItem('Talvo Calendar_lastHolidayCountry'),
      document.querySelector('#holiday-country option:nth-child(2)').textContent,
    ]),
    ['🇫🇮|Finland', '🇫🇮|Finland', '⭐ 🇫🇮 Finland'],
  );

  // The open list is no Tab stop: a scrolling list that took the focus would
  // drop it on the page when it closes. The clock stands still, so the list is
  // still open at the second Tab.
  await page.focus('#holiday-name');
  await page.focus('#csw-input');
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1);
  await page.keyboard.press('Tab');
  assert.equal(await page.isVisible('#csw-list'), true);
  await page.keyboard.press('Tab');
  assert.equal(await active(), 'holiday-calendar-type');
  await page.clock.resume();

  // Tab never leaves the dialog.
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press('Tab');
    assert.ok(
      await page.evaluate(() =>
        document.getElementById('holiday-modal').contains(document.activeElement),
      ),
    );
  }
  await page.keyboard.press('Shift+Tab');
  assert.ok(
    await page.evaluate(() =>
      document.getElementById('holiday-modal').contains(document.activeElement),
    ),
  );

  // From a plain field (where the Tabs end depends on how many controls the form has; on a
  // country search its first Escape closes the search's list), Escape closes the dialog.
  await page.focus('#holiday-name');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#holiday-modal'), false);
  assert.equal(await active(), 'manage-holidays-btn');
  // Opening again: the last country is pinned and selected, the form empty.
  await page.click('#manage-holidays-btn');
  assert.equal(await page.inputValue('#holiday-country'), '🇫🇮|Finland');
  assert.equal(await page.inputValue('#holiday-calendar-type'), 'gregorian');
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('country panel: "None" then Apply removes every row and leaves every box unticked; a lunar row edits back', async () => {
  const page = await openManager();
  await chooseCountry(page, 'cpanel-csw-input', 'egyp');
  assert.equal(await applyPanel(page), '✅ 17 added');
  await page.click('#chl-uncheck-all');
  assert.equal(await applyPanel(page), '🗑 17 removed');
  const boxes = page.locator('#country-holiday-checklist input');
  assert.equal(await boxes.count(), 17);
  assert.equal(await page.locator('#country-holiday-checklist input:checked').count(), 0);
  assert.deepEqual(await stored(page), []);
  // Reopening the dialog keeps the boxes as the calendar has them.
  await page.keyboard.press('Escape');
  await page.click('#manage-holidays-btn');
  assert.equal(await page.locator('#country-holiday-checklist input:checked').count(), 0);

  // A row of a lunar kind opens in the form with its rule and saves unchanged.
  await page.locator('.chl-row', { hasText: 'Eid al-Adha (fourth day)' }).locator('input').check();
  assert.equal(await applyPanel(page), '✅ 1 added');
  const [before] = await stored(page);
  await page.locator('.hm-item', { hasText: 'Eid al-Adha (fourth day)' }).getByText('Edit').click();
  assert.equal(await page.inputValue('#holiday-calendar-type'), 'hijri');
  assert.equal(await page.inputValue('#holiday-hijri-month'), '12');
  assert.equal(await page.inputValue('#holiday-hijri-day'), '13');
  await page.click('#save-holiday-btn');
  const [after] = await stored(page);
  // Absent and zero / null mean the same for the offset and the law.
  const rule = (r) => [
    r.calendarType,
    r.hijriMonth,
    r.hijriDay,
    r.dayOffset || 0,
    r.substitute || null,
  ];
  assert.deepEqual(rule(after), rule(before));
  assert.match(await page.locator('.hm-item').first().textContent(), /13 Dhu al-Hijjah/);
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});

test('a Monday-move row and a Solar Hijri row open in the form with their rule and save unchanged', async () => {
  const page = await openManager();
  const cases = [
    [
      'argen',
      'San Martín Day',
      { '#holiday-calendar-type': 'gregorian', '#holiday-move-monday': 'wed' },
    ],
    [
      'iran',
      'Islamic Revolution Day',
      {
        '#holiday-calendar-type': 'solar-hijri',
        '#holiday-solar-hijri-month': '11',
        '#holiday-solar-hijri-day': '22',
      },
    ],
  ];
  const rule = (r) =>
    [
      'calendarType',
      'gregMonth',
      'gregDay',
      'moveToMonday',
      'solarHijriMonth',
      'solarHijriDay',
    ].map((key) => r[key] ?? null);
  for (const [search, name, fields] of cases) {
    await chooseCountry(page, 'cpanel-csw-input', search);
    await page.click('#chl-uncheck-all');
    await page.locator('.chl-row', { hasText: name }).locator('input').check();
    assert.equal(await applyPanel(page), '✅ 1 added');
    const before = (await stored(page)).find((r) => r.name === name);
    await page.locator('.hm-item', { hasText: name }).getByText('Edit').click();
    for (const [selector, value] of Object.entries(fields)) {
      assert.equal(await page.inputValue(selector), value, `${name} ${selector}`);
    }
    await page.click('#save-holiday-btn');
    const after = (await stored(page)).find((r) => r.name === name);
    assert.deepEqual(rule(after), rule(before), name);
  }
  assert.deepEqual(page.consoleErrors, []);
  await page.context().close();
});
