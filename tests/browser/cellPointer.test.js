// A day cell shows the pointer only where a click does something: the cell
// opens the event dialog, its date number the day details, and the marks
// (moon, seasonal badges) only explain themselves with a tooltip.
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

/** What a click at the centre of the first element matching `selector` opened. */
async function clickOutcome(page, selector) {
  const box = await page.locator(selector).first().boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const cursor = await page.evaluate(
    ([px, py]) => getComputedStyle(document.elementFromPoint(px, py)).cursor,
    [x, y],
  );
  await page.mouse.click(x, y);
  const opened = await page.evaluate(() => {
    if (document.querySelector('#date-info-modal.show')) return 'day details';
    if (document.getElementById('event-modal').classList.contains('show')) return 'event dialog';
    return 'nothing';
  });
  await page.evaluate(() => {
    document.querySelector('#date-info-modal.show .date-modal-close')?.click();
    if (document.getElementById('event-modal').classList.contains('show'))
      document.getElementById('close-event-btn').click();
  });
  return { cursor, opened };
}

test('the pointer shows exactly where a click in a day cell opens something', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  const cases = [
    ['.day-cell:not(.empty) .date-num', 'day details'],
    ['.day-cell:not(.empty) .am-date', 'event dialog'],
    ['.day-cell:not(.empty) .holiday', 'event dialog'],
    ['.day-cell:not(.empty) .moon-phase', 'nothing'],
    ['.day-cell:not(.empty) .astro-summer-sun', 'nothing'],
  ];
  for (const [selector, expected] of cases) {
    await page.locator(selector).first().scrollIntoViewIfNeeded();
    const { cursor, opened } = await clickOutcome(page, selector);
    assert.equal(opened, expected, selector);
    assert.equal(cursor === 'pointer', opened !== 'nothing', `${selector}: cursor ${cursor}`);
  }
  assert.deepEqual(page.consoleErrors, []);
});
