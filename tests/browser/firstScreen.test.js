// The first screen at common window sizes: the timelines' fold, the cards side
// by side on wide windows, the event form's Save in reach on a short window,
// and the first run's note, shown once.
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

const NOW = new Date('2026-12-17T12:00:00Z');

async function open(viewport, options = {}) {
  const page = await env.newPage({ now: NOW, viewport, ...options });
  await waitForReady(page);
  return page;
}

const inWindow = (page, selector) =>
  page.$eval(selector, (el) => {
    const { top, bottom } = el.getBoundingClientRect();
    return top >= 0 && bottom <= window.innerHeight;
  });

test('on a 768 px window the timelines start folded with today in view; unfolding is kept', async () => {
  const page = await open({ width: 1366, height: 768 });
  const state = () =>
    page.evaluate(() => ({
      folded: document.querySelector('.timeline-container').classList.contains('timelines-folded'),
      bandShown: document.getElementById('ages-timeline-wrapper').getClientRects().length > 0,
      yearButtons: document.getElementById('timeline-next-btn').getClientRects().length > 0,
    }));
  assert.deepEqual(await state(), { folded: true, bandShown: false, yearButtons: true });
  assert.equal(await inWindow(page, '#calendar .day-cell.today'), true);
  await page.click('#timelines-fold-btn');
  assert.deepEqual(await state(), { folded: false, bandShown: true, yearButtons: true });
  await page.reload();
  await waitForReady(page);
  assert.equal((await state()).folded, false, 'the choice outlives a reload');
  await page.context().close();
});

test('month cards: one column on narrow windows, two and three side by side on wide ones', async () => {
  for (const [width, columns] of [
    [1080, 1],
    [1920, 2],
    [2560, 3],
  ]) {
    const page = await open({ width, height: 1000 });
    const tops = await page.$$eval('#calendar > .month-card', (cards) =>
      cards.slice(0, 4).map((card) => Math.round(card.getBoundingClientRect().top)),
    );
    const sideBySide = tops.filter((top) => top === tops[0]).length;
    assert.equal(sideBySide, columns, `${width} px wide`);
    await page.context().close();
  }
});

test("on a 768 px window the event form's Save is in reach and the list of all events has room", async () => {
  const page = await open({ width: 1366, height: 768 });
  await page.click('#calendar .day-cell.today', { position: { x: 60, y: 50 } });
  await page.click('#event-form-toggle');
  assert.equal(await inWindow(page, '#save-event-btn'), true);
  await page.keyboard.press('Escape');
  await page.click('#view-all-events-btn');
  const listHeight = await page.$eval(
    '#all-events-modal .ae-modal-scroll',
    (el) => el.getBoundingClientRect().height,
  );
  assert.ok(listHeight >= 250, `the list is ${listHeight} px tall`);
  await page.context().close();
});

test('the first run shows a getting-started note once; "Got it" closes it', async () => {
  const page = await open({ width: 1366, height: 768 }, { firstRun: true });
  assert.match(await page.textContent('#first-run-hint'), /Click a day to add an event/);
  await page.click('#first-run-hint button');
  assert.equal(await page.$('#first-run-hint'), null);
  await page.reload();
  await waitForReady(page);
  assert.equal(await page.$('#first-run-hint'), null, 'not shown again');
  await page.context().close();
});
