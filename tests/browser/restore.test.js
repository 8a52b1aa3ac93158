// A way back in the all-events dialog: Undo after Delete All, the Restore…
// panel over the host's kept snapshots (with a damaged one), and the backup
// button that never claims a backup of data no backup file holds.
import { test, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { launch, waitForReady } from './harness.js';

const NOW = new Date('2026-03-14T10:00:00Z');
const STORE = {
  'am-events-2024-05-01': JSON.stringify([{ title: 'Tea party', id: 1, eventDate: '2024-05-01' }]),
  'am-events-1066-10-14': JSON.stringify([{ title: 'Hastings', id: 2, eventDate: '1066-10-14' }]),
};

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});
const opened = [];
afterEach(async () => {
  await Promise.all(
    opened.splice(0).map((page) =>
      page
        .context()
        .close()
        .catch(() => {}),
    ),
  );
});

async function openAllEvents(options) {
  const page = await env.newPage({ now: NOW, ...options });
  opened.push(page);
  await waitForReady(page);
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');
  return page;
}

const cardTitles = (page) =>
  page.$$eval('#all-events-container .event-item .ae-card-title', (titles) =>
    titles.map((t) => t.firstChild.textContent.trim()).sort(),
  );
const buttonText = (page) => page.$eval('#export-btn', (b) => b.textContent.trim());
const noticeText = (page) => page.$eval('#ae-notice', (n) => n.textContent);

async function deleteAll(page) {
  for (let i = 0; i < 3; i++) await page.click('#delete-all-events-btn');
  await page.waitForSelector('#ae-notice:not([hidden]) .ae-notice-undo');
}

test('Undo after Delete All brings the events back while the dialog is open', async () => {
  const page = await openAllEvents({ storage: STORE });
  assert.equal(await buttonText(page), '⚠️ Create Backup');
  await deleteAll(page);
  assert.equal(
    await noticeText(page),
    '🗑 2 events deleted. A copy of them is kept in this window until it is closed or reloaded; ' +
      '“Restore…” lists it.↶ Undo',
  );
  // Nothing is stored, nothing was backed up: neither the warning nor "Backed Up".
  assert.equal(await buttonText(page), '💾 Create Backup');
  await page.waitForSelector('#all-events-container .no-events');

  await page.click('.ae-notice-undo');
  await page.waitForFunction(() => /Undone/.test(document.getElementById('ae-notice').textContent));
  assert.equal(await noticeText(page), '↶ Undone: 2 events are back.');
  assert.deepEqual(await cardTitles(page), ['Hastings', 'Tea party']);
  assert.equal(await buttonText(page), '⚠️ Create Backup');

  // Undo is offered for as long as the dialog is open, no longer.
  await deleteAll(page);
  await page.keyboard.press('Escape');
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');
  assert.equal(await page.$eval('#ae-notice', (n) => n.hidden), true);
  assert.deepEqual(page.consoleErrors, []);
});

/**
 * A stand-in for the host's profile calls (the host is not reachable from
 * Chromium): three kept files, one of them damaged and one unreadable; kept
 * copies made by the page are recorded in window.keptByPage.
 */
function installHostProfile() {
  const snapshot = (events, holidays = []) =>
    JSON.stringify({
      timestamp: '2026-03-10T08:00:00.000Z',
      events,
      repeatingEvents: [],
      customHolidays: holidays,
    });
  const files = {
    'latest.json': snapshot({ '2024-05-01': [{ title: 'Tea party', id: 1 }] }),
    'snapshot-2026-03-10.json': snapshot(
      {
        '2020-02-02': [
          { title: '<img src=x onerror="window.pwned=1">', id: 5 },
          { title: 'Old walk', id: 6 },
        ],
      },
      [{ id: 'h1', name: 'Old feast' }],
    ),
    'snapshot-2026-03-09.json': '{"events":{"2020-01-01":[{"title":"cut sho',
    'snapshot-kept-2026-03-08T09-00-00.json': null, // read rejects
  };
  window.keptByPage = [];
  window.__SOLLUM__ = {
    profile: {
      writeSnapshot: async () => {},
      readSnapshot: async (name = 'latest.json') => {
        if (files[name] === null) throw new Error('the file is not UTF-8 text');
        return files[name] ?? null;
      },
      listSnapshots: async () =>
        Object.keys(files).map((name, i) => ({
          name,
          date: new Date(Date.UTC(2026, 2, 10 - i, 8, 0)).toISOString(),
          size: 100,
        })),
      preserveSnapshot: async (text) => {
        const name = `snapshot-kept-2026-03-14T10-00-0${window.keptByPage.length}.json`;
        window.keptByPage.push({ name, text });
        files[name] = text;
        return name;
      },
    },
  };
}

test('Restore… lists the kept snapshots, previews one and restores it after keeping the current data', async () => {
  const page = await env.newPage({ now: NOW, storage: STORE, goto: false });
  opened.push(page);
  await page.addInitScript(installHostProfile);
  await page.goto(env.url);
  await waitForReady(page);
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');

  await page.click('#restore-btn');
  await page.waitForSelector('#restore-panel .restore-list');
  const rows = await page.$$eval('#restore-panel .restore-row', (items) =>
    items.map((row) => row.innerText.replace(/\s+/g, ' ').trim()),
  );
  assert.deepEqual(rows, [
    'Latest snapshot Mar 10, 2026, 08:00 1 event and 0 custom holidays Preview',
    'Daily copy Mar 9, 2026, 08:00 2 events and 1 custom holiday Preview',
    'Daily copy Mar 8, 2026, 08:00 ⚠️ Damaged: the file is not complete JSON: it is cut short or damaged. It cannot be restored.',
    'Kept copy Mar 7, 2026, 08:00 ⚠️ Damaged: it could not be read (the file is not UTF-8 text). It cannot be restored.',
  ]);
  // Keyboard: Tab stays inside the panel.
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press('Tab');
    assert.ok(
      await page.evaluate(() =>
        document.getElementById('restore-panel').contains(document.activeElement),
      ),
    );
  }

  await page.click('#restore-panel .restore-row:nth-child(2) .restore-preview-btn');
  const compare = await page.$eval('#restore-panel .restore-compare', (c) =>
    c.innerText.replace(/\s+/g, ' ').trim(),
  );
  // The current events come in the order storage lists them.
  assert.match(
    compare,
    /^Daily copy of Mar 9, 2026, 08:00 2 events and 1 custom holiday <img src=x onerror="window\.pwned=1"> Old walk Now 2 events and 0 custom holidays (Tea party Hastings|Hastings Tea party)$/,
  );
  await page.click('#restore-panel .restore-apply-btn');
  await page.waitForSelector('#restore-panel', { state: 'hidden' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restore-btn');
  assert.deepEqual(await cardTitles(page), ['<img src=x onerror="window.pwned=1">', 'Old walk']);
  assert.equal(await page.evaluate(() => window.pwned), undefined);

  // The data before the restore were handed to the host as the kept copy.
  const kept = await page.evaluate(() => window.keptByPage);
  assert.equal(kept.length, 1);
  assert.deepEqual(
    Object.values(JSON.parse(kept[0].text).events)
      .flat()
      .map((e) => e.title)
      .sort(),
    ['Hastings', 'Tea party'],
  );
  assert.equal(
    await noticeText(page),
    '↶ Restored the daily copy of Mar 9, 2026, 08:00: 2 events and 1 custom holiday. ' +
      `A copy of your data from before is kept in the profile folder as snapshots/${kept[0].name}; ` +
      '“Restore…” lists it.↶ Undo',
  );

  // The restore is undone from the same notice.
  await page.click('.ae-notice-undo');
  await page.waitForFunction(() => /Undone/.test(document.getElementById('ae-notice').textContent));
  assert.deepEqual(await cardTitles(page), ['Hastings', 'Tea party']);
  assert.deepEqual(await page.evaluate(() => window.EventStorage.getCustomHolidays()), []);

  // Escape closes the panel only, and a damaged copy offers no way to apply it.
  await page.click('#restore-btn');
  await page.waitForSelector('#restore-panel .restore-list');
  assert.equal(await page.$$eval('#restore-panel .damaged button', (b) => b.length), 0);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#restore-panel', (p) => p.hidden), true);
  assert.equal(await page.$eval('#all-events-modal', (m) => m.classList.contains('show')), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restore-btn');
  assert.deepEqual(page.consoleErrors, []);
});
