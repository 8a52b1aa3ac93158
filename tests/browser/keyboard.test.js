// The page run from the keyboard: the shortcuts and their "?" overlay, an
// event added without the mouse, focus kept in and given back by the dialogs,
// and what printing leaves on paper.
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

const NOW = new Date('2026-03-19T10:00:00Z');

async function readyPage() {
  const page = await env.newPage({ now: NOW });
  await waitForReady(page);
  await page.waitForSelector('#Talvo-splash', { state: 'detached' });
  return page;
}

const focused = (page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    return el.id || el.className || el.tagName;
  });
// New events are AM events by default: found under the day's AM key.
const stored = (page, title) =>
  page.waitForFunction(
    (t) =>
      Object.keys(localStorage).some(
        (k) => k.startsWith('am-events-') && localStorage.getItem(k).includes(t),
      ),
    title,
  );
const state = (page) =>
  page.evaluate(() => ({ year: window.currentYear, mode: window.calendarViewMode }));

test('the shortcuts move through the years, switch the view and open the dialogs', async () => {
  const page = await readyPage();
  await page.keyboard.press(']');
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await state(page), { year: 2028, mode: 'dual' });
  await page.keyboard.press('[');
  assert.equal((await state(page)).year, 2027);
  await page.keyboard.press('v');
  await page.evaluate(() => window.renderingCompletePromise);
  assert.equal((await state(page)).mode, 'Talvo-only');
  await page.keyboard.press('v');
  await page.keyboard.press('t');
  assert.deepEqual(await state(page), { year: 2026, mode: 'dual' });

  // All events with its search box focused; typing there is text, not shortcuts.
  await page.focus('#view-all-events-btn');
  await page.keyboard.press('e');
  assert.equal(await focused(page), 'all-events-search');
  await page.keyboard.type('nt');
  assert.equal(await page.inputValue('#all-events-search'), 'nt');
  assert.equal(await page.$eval('#event-modal', (m) => m.classList.contains('active')), false);
  assert.equal((await state(page)).year, 2026);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'view-all-events-btn');

  // The holiday manager; while it is open the year keys do nothing.
  await page.keyboard.press('h');
  assert.ok(await page.$eval('#holiday-modal', (m) => m.getClientRects().length > 0));
  await page.keyboard.press(']');
  assert.equal((await state(page)).year, 2026);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'view-all-events-btn');
  assert.deepEqual(page.consoleErrors, []);
});

test('"?" shows the shortcuts: focus inside, Tab kept there, Escape gives focus back', async () => {
  const page = await readyPage();
  await page.focus('#print-year-btn');
  await page.keyboard.press('?');
  assert.equal(await page.isVisible('#shortcuts-overlay'), true);
  assert.equal(await focused(page), 'modal-content shortcuts-panel');
  for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    assert.equal(await focused(page), 'shortcuts-close', key);
  }
  const rows = await page.$$eval('.shortcuts-table tr', (trs) => trs.map((tr) => tr.textContent));
  assert.ok(rows.some((r) => r.includes('Ctrl+P') && r.includes('Print the year')));
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#shortcuts-overlay'), false);
  assert.equal(await focused(page), 'print-year-btn');
  // The button opens it too, and Enter on the close button closes it.
  await page.focus('#shortcuts-btn');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.equal(await page.isVisible('#shortcuts-overlay'), false);
  assert.equal(await focused(page), 'shortcuts-btn');
});

test('an event is added with the keyboard alone, from "N" and from a focused day cell', async () => {
  const page = await readyPage();
  await page.keyboard.press('n');
  assert.equal(await focused(page), 'event-title');
  await page.keyboard.type('Keyboard dentist');
  await page.keyboard.press('Enter');
  await stored(page, 'Keyboard dentist');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#event-modal', (m) => m.classList.contains('active')), false);

  // Tab from the button before the calendar reaches the first day cell; Enter opens it.
  await page.focus('#shortcuts-btn');
  let key = '';
  for (let i = 0; i < 40 && !key; i++) {
    await page.keyboard.press('Tab');
    key = await page.evaluate(() => document.activeElement.dataset?.dateKey ?? '');
  }
  assert.equal(key, '2026-01-01');
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.equal(ring, 'solid');
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'modal-content event-modal-content');
  let toggle = '';
  for (let i = 0; i < 10 && toggle !== 'event-form-toggle'; i++) {
    await page.keyboard.press('Tab');
    toggle = await focused(page);
  }
  await page.keyboard.press('Enter');
  await page.keyboard.type('New year note');
  await page.keyboard.press('Enter');
  await stored(page, 'New year note');
  await page.keyboard.press('Escape');
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset?.dateKey),
    '2026-01-01',
    'focus goes back to the day cell',
  );
  assert.deepEqual(page.consoleErrors, []);
});

test('printing: the button and Ctrl+P print; on paper only the cards, none cut in two', async () => {
  const page = await readyPage();
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => window.printed++;
  });
  await page.click('#print-year-btn');
  await page.focus('#view-all-events-btn');
  await page.keyboard.press('e');
  await page.keyboard.press('Control+p');
  assert.equal(await page.evaluate(() => window.printed), 2);
  await page.keyboard.press('Escape');

  await page.emulateMedia({ media: 'print' });
  const paper = await page.evaluate(() => {
    const shown = (sel) =>
      [...document.querySelectorAll(sel)].filter((el) => el.getClientRects().length > 0).length;
    const card = document.querySelector('#calendar .month-card');
    return {
      cards: shown('#calendar .month-card'),
      buttons: shown('button'),
      timelines: shown('.timeline-container'),
      dialogs: shown('.modal, [role="dialog"]'),
      breakInside: getComputedStyle(card).breakInside,
    };
  });
  assert.deepEqual(paper, {
    cards: 12,
    buttons: 0,
    timelines: 0,
    dialogs: 0,
    breakInside: 'avoid',
  });
});
