// Calendar files in Chromium: the two buttons of the all-events dialog import a
// file from another calendar program through the file chooser (its texts shown
// escaped, the summary told) and export the events the search shows as a
// download.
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

const fixture = (name) => readFile(new URL(`../fixtures/ics/${name}`, import.meta.url), 'utf8');

test('import .ics through the chooser, then export what the search shows', async () => {
  const page = await env.newPage({ timezoneId: 'Europe/Berlin', now: Date.UTC(2025, 0, 1, 12) });
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.accept();
  });
  await waitForReady(page);
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');

  const hostile = (await fixture('web-calendar.ics')).replace(
    'SUMMARY:Independence Day',
    'SUMMARY:<img src=x onerror="window.pwned=1">Parade',
  );
  const chooser = page.waitForEvent('filechooser');
  await page.click('#import-ics-btn');
  await (
    await chooser
  ).setFiles({
    name: 'family.ics',
    mimeType: 'text/calendar',
    buffer: Buffer.from(hostile),
  });
  await page.waitForFunction(() => document.querySelectorAll('.ae-card-title').length === 4);
  assert.match(dialogs.at(-1), /^✅ Calendar file imported\.\n\nAdded: 4 events\n/);
  const titles = await page.$$eval('.ae-card-title', (t) => t.map((e) => e.textContent));
  assert.ok(titles.includes('<img src=x onerror="window.pwned=1">Parade'));
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  await page.screenshot({ path: 'build/ics-import.png' });

  await page.fill('#all-events-search', 'lake');
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click('#export-ics-btn'),
  ]);
  assert.equal(download.suggestedFilename(), 'talvo-calendar-2025-01-01.ics');
  const text = await readFile(await download.path(), 'utf8');
  assert.match(text, /^BEGIN:VCALENDAR\r\n/);
  assert.equal(text.match(/BEGIN:VEVENT/g).length, 1);
  assert.match(text, /SUMMARY:Lake trip/);
  while (dialogs.length < 2) await new Promise((resolve) => setTimeout(resolve, 20));
  assert.match(dialogs.at(-1), /^✅ Exported 1 event to:\ntalvo-calendar-2025-01-01\.ics/);
  assert.deepEqual(page.consoleErrors, []);
});
