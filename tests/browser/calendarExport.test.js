// The "Export the calendar" dialog in a plain browser: it opens from its
// shortcut and from the list of all events, takes the focus, keeps Tab inside,
// closes on Escape without closing the dialog under it, gives the focus back,
// and offers the chosen years and kinds as a download.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { launch, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function readyPage() {
  const page = await env.newPage({ now: new Date('2026-03-19T10:00:00Z') });
  await waitForReady(page);
  await page.waitForSelector('#Talvo-splash', { state: 'detached' });
  return page;
}

const focusInDialog = (page) =>
  page.evaluate(() => Boolean(document.activeElement?.closest('.calendar-export-panel')));

test('the dialog takes the focus, keeps Tab inside, closes on Escape and gives the focus back', async () => {
  const page = await readyPage();
  await page.focus('#view-all-events-btn');
  await page.keyboard.press('x');
  await page.waitForSelector('#calendar-export-overlay:not([hidden])');
  assert.equal(await focusInDialog(page), true);
  assert.deepEqual(
    await page.evaluate(() => [
      document.querySelector('[name="ce-from"]').value,
      document.querySelector('[name="ce-to"]').value,
    ]),
    ['2026', '2027'],
  );
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press(i % 3 ? 'Tab' : 'Shift+Tab');
    assert.equal(await focusInDialog(page), true, `after ${i + 1} presses`);
  }
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#calendar-export-overlay'), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'view-all-events-btn');

  // From the list of all events: Escape closes the export dialog only.
  await page.click('#view-all-events-btn');
  await page.click('#export-calendar-btn');
  await page.waitForSelector('#calendar-export-overlay:not([hidden])');
  assert.equal(await focusInDialog(page), true);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#calendar-export-overlay'), false);
  assert.equal(await page.isVisible('#all-events-modal'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'export-calendar-btn');
  assert.deepEqual(page.consoleErrors, []);
});

test('the chosen years and kinds are offered as a download, a wrong range is explained', async () => {
  const page = await readyPage();
  await page.keyboard.press('x');
  await page.waitForSelector('#calendar-export-overlay:not([hidden])');
  await page.fill('[name="ce-from"]', '2027');
  await page.fill('[name="ce-to"]', '2026');
  await page.click('.ce-export');
  assert.match(await page.textContent('.ce-status'), /first year must not come after/);

  await page.fill('[name="ce-to"]', '2027');
  await page.uncheck('[name="ce-holidays"]');
  await page.uncheck('[name="ce-events"]');
  await page.check('[name="ce-by"][value="month"]');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('.ce-export')]);
  assert.equal(download.suggestedFilename(), 'talvo-calendar-2027-2026-03-19.ics');
  const text = await readFile(await download.path(), 'utf8');
  const categories = new Set([...text.matchAll(/^CATEGORIES:(.*)\r$/gm)].map((m) => m[1]));
  assert.deepEqual([...categories].sort(), ['Moons and eclipses', 'Talvo dates', 'Talvo feasts']);
  assert.match(text, /UID:am-month-5951-10@talvo-calendar/);
  await page.waitForFunction(() =>
    /offered as a download/.test(document.querySelector('.ce-status').textContent),
  );
  assert.match(await page.textContent('.ce-kept-state'), /Only the desktop application/);
});
