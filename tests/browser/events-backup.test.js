// Backup files in a plain browser: the export's download and copy-by-hand
// fallbacks, the import through a file chooser, and the restore of the
// snapshot kept in storage.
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

/** Answers the page's dialogs: alerts are recorded, prompts answered with `promptAnswer`. */
function answerDialogs(page, promptAnswer = '') {
  const seen = [];
  page.on('dialog', async (dialog) => {
    seen.push({ type: dialog.type(), message: dialog.message(), value: dialog.defaultValue() });
    if (dialog.type() === 'prompt') await dialog.accept(promptAnswer);
    else await dialog.accept();
  });
  return seen;
}

async function readyPageWithButton(options) {
  const page = await env.newPage(options);
  await waitForReady(page);
  // The backup button arrives with the all-events dialog; a stand-in shows its states.
  await page.evaluate(() => {
    const button = document.createElement('button');
    button.id = 'export-btn';
    document.body.append(button);
    window.EventStorage.addEvent('2024-05-01', { title: 'Tea <b>party</b>' });
  });
  return page;
}

test('export downloads the backup document and turns the backup button green', async () => {
  const page = await readyPageWithButton();
  const dialogs = answerDialogs(page);
  assert.equal(await page.$eval('#export-btn', (b) => b.textContent), '⚠️ Create Backup');
  const [download, outcome] = await Promise.all([
    page.waitForEvent('download'),
    page.evaluate(() => window.exportBackup()),
  ]);
  assert.equal(outcome, 'downloaded');
  assert.match(download.suggestedFilename(), /^talvo-calendar-backup-\d{4}-\d\d-\d\d\.json$/);
  const doc = JSON.parse(await readFile(await download.path(), 'utf8'));
  assert.deepEqual(Object.keys(doc), ['timestamp', 'events', 'repeatingEvents', 'customHolidays']);
  assert.equal(doc.events['2024-05-01'][0].title, 'Tea <b>party</b>');
  assert.equal(await page.$eval('#export-btn', (b) => b.textContent), '✅ Backed Up');
  assert.match(
    dialogs[0].message,
    /^✅ Backup created successfully!\n\n💾 File: talvo-calendar-backup-/,
  );
  assert.deepEqual(page.consoleErrors, []);
});

test('without downloads the document is shown for copying, and only a confirmed copy counts', async () => {
  for (const [answer, outcome, button] of [
    ['', 'not-saved', '⚠️ Create Backup'],
    ['copied', 'copied', '✅ Backed Up'],
  ]) {
    const page = await readyPageWithButton();
    const dialogs = answerDialogs(page, answer);
    const result = await page.evaluate(() => {
      URL.createObjectURL = () => {
        throw new Error('no blobs here');
      };
      return window.exportBackup();
    });
    assert.equal(result, outcome);
    assert.equal(
      dialogs[0].message,
      '⚠️ Automatic download not available.\n\nYour data will be shown next so you can copy it manually.',
    );
    assert.equal(dialogs[1].message, 'Copy this data and save to a file:');
    assert.equal(JSON.parse(dialogs[1].value).events['2024-05-01'][0].title, 'Tea <b>party</b>');
    assert.equal(await page.$eval('#export-btn', (b) => b.textContent), button);
  }
});

test('a host write that fails is never reported as a backup: the reason, then the copy by hand', async () => {
  // The real host cannot be made to fail a write here (tests run as root), so a
  // stand-in bridge answers the save dialog with a path and refuses the write.
  const page = await readyPageWithButton();
  const dialogs = answerDialogs(page, '');
  const outcome = await page.evaluate(() => {
    window.__SOLLUM__ = {
      dialog: { save: async () => '/backups/mine.json' },
      fs: { writeTextFile: async () => Promise.reject(new Error('No space left on device')) },
    };
    return window.exportBackup();
  });
  assert.equal(outcome, 'not-saved');
  assert.equal(
    dialogs[0].message,
    '⚠️ The backup could not be written to:\n/backups/mine.json\n(No space left on device)\n\n' +
      'Any earlier file there is unchanged. Your data will be shown next so you can copy it manually.',
  );
  assert.equal(dialogs[1].type, 'prompt');
  assert.equal(dialogs.length, 2);
  assert.equal(await page.$eval('#export-btn', (b) => b.textContent), '⚠️ Create Backup');
});

test('import through the file chooser merges a file; a hostile file changes nothing', async () => {
  const page = await readyPageWithButton();
  const dialogs = answerDialogs(page);
  const payload = '<img src=x onerror="window.pwned=1">';
  const file = JSON.stringify({
    events: { '2030-02-02': [{ title: payload, id: 42, details: payload }] },
    repeatingEvents: [],
  });
  const chooser = page.waitForEvent('filechooser');
  await page.evaluate(() => {
    window.importBackup();
  });
  await (
    await chooser
  ).setFiles({ name: 'backup.json', mimeType: 'application/json', buffer: Buffer.from(file) });
  await page.waitForFunction(() => window.EventStorage.getEvents('2030-02-02').length === 1);
  await page.waitForFunction(() => document.querySelectorAll('input[type=file]').length === 0);
  assert.match(
    dialogs.at(-1)?.message ?? '',
    /^✅ Events imported successfully!\n\nAdded: 1 event, updated: 0 events already in your calendar\./,
  );
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.$eval('#export-btn', (b) => b.textContent), '⚠️ Create Backup');
  // The snapshot in storage follows the import.
  const snapshot = await page.evaluate(() =>
    JSON.parse(localStorage.getItem('am-embedded-backup')),
  );
  assert.equal(snapshot.events['2030-02-02'][0].id, 42);

  const before = await page.evaluate(() => JSON.stringify({ ...localStorage }));
  const broken = '{"events":{"constructor":[{"title":"x"}]}}';
  const ok = await page.evaluate((text) => window.importBackupFile(new Blob([text])), broken);
  assert.equal(ok, false);
  assert.match(
    dialogs.at(-1).message,
    /^❌ Failed to import events\. Please check the file format\./,
  );
  assert.equal(await page.evaluate(() => JSON.stringify({ ...localStorage })), before);
});

test('a snapshot newer than the stored data is restored at start-up, before the link clean-up writes; a stale one is not', async () => {
  const snapshot = (generation, title) =>
    JSON.stringify({
      timestamp: 't',
      events: { '2024-01-01': [{ title, id: 1 }] },
      repeatingEvents: [],
      customHolidays: [],
      generation,
    });
  const storage = {
    'am-events-2024-01-01': JSON.stringify([{ title: 'stored', id: 1 }]),
    // A link to an event stored nowhere: its clean-up at start-up writes, and
    // must not write first (it would make the snapshot look no newer).
    'am-events-2024-01-02': JSON.stringify([
      { title: 'linker', id: 2, linkedEvents: [{ id: 'gone', isRepeating: false }] },
    ]),
    'am-data-generation': '5',
  };
  for (const [generation, title] of [
    [4, 'stored'],
    [6, 'from snapshot'],
  ]) {
    const page = await env.newPage({
      storage: { ...storage, 'am-embedded-backup': snapshot(generation, 'from snapshot') },
    });
    await waitForReady(page);
    assert.equal(
      await page.evaluate(() => window.EventStorage.getEvents('2024-01-01')[0].title),
      title,
    );
  }
});
