// The all-events dialog in the real window: its backup button writes the
// backup through the real save dialog, Delete All keeps a copy of the events
// in the profile folder before it removes them, and Undo brings them back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import {
  chooseInSaveDialog,
  makeTempDir,
  removeDir,
  runHost,
  startProbe,
  WAIT_FOR,
} from './host-harness.js';

const ADD_EVENTS = `window.EventStorage.addEvent('2024-05-01', { title: 'Tea party', eventDate: '2024-05-01' });
  window.EventStorage.addEvent('1066-10-14', { title: 'Hastings', eventDate: '1066-10-14' });
  document.getElementById('view-all-events-btn').click();`;

test('the backup button of the dialog writes the backup to the file chosen in the save dialog', async () => {
  const dir = await makeTempDir();
  const chosen = join(dir, 'from-the-dialog.json');
  const probe = await startProbe(() => chooseInSaveDialog(chosen));
  try {
    const run = await runHost(
      `${ADD_EVENTS}
      ${WAIT_FOR}
      const button = document.getElementById('export-btn');
      button.click();
      await fetch(${JSON.stringify(probe.url)});
      await waitFor(() => button.textContent.includes('Backed Up'));
      return { button: button.textContent.trim(), doc: window.EventStorage.exportAllData() };`,
      { env: { GSETTINGS_BACKEND: 'memory' } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.equal(run.result.button, '✅ Backed Up');
    const written = JSON.parse(await readFile(chosen, 'utf8'));
    assert.deepEqual({ ...written, timestamp: 0 }, { ...JSON.parse(run.result.doc), timestamp: 0 });
    assert.deepEqual(Object.keys(written.events).sort(), ['1066-10-14', '2024-05-01']);
  } finally {
    probe.close();
    await removeDir(dir);
  }
});

test('Delete All keeps the events in the profile folder, says where, and Undo brings them back', async () => {
  const dataDir = await makeTempDir();
  try {
    const run = await runHost(
      `${ADD_EVENTS}
      ${WAIT_FOR}
      const button = document.getElementById('delete-all-events-btn');
      button.click();
      button.click();
      const warning = button.textContent;
      button.click();
      const notice = document.getElementById('ae-notice');
      await waitFor(() => notice.querySelector('.ae-notice-undo'));
      await window.storeSettled();
      const afterWipe = {
        warning,
        list: document.getElementById('all-events-container').textContent,
        left: window.EventStorage.getAllEventsForLinking().length,
        notice: notice.textContent,
        backup: document.getElementById('export-btn').textContent.trim(),
      };
      notice.querySelector('.ae-notice-undo').click();
      await waitFor(() => notice.textContent.includes('Undone'));
      return {
        afterWipe,
        undone: notice.textContent,
        titles: window.EventStorage.getAllEventsForLinking().map((e) => e.title).sort(),
      };`,
      { dataDir },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const folder = join(dataDir, 'snapshots');
    const kept = (await readdir(folder)).filter((name) => name.startsWith('snapshot-kept-'));
    assert.equal(kept.length, 1);
    const snapshot = JSON.parse(await readFile(join(folder, kept[0]), 'utf8'));
    const keptTitles = Object.values(snapshot.events)
      .flat()
      .map((e) => e.title)
      .sort();
    assert.deepEqual(keptTitles, ['Hastings', 'Tea party']);
    assert.deepEqual(run.result.afterWipe, {
      warning: '🚨 Delete ALL events? (a snapshot is kept)',
      list: 'No events found. Add some events to get started!',
      left: 0,
      notice:
        `🗑 2 events deleted. A copy of them is kept in the profile folder as snapshots/${kept[0]}; ` +
        '“Restore…” lists it.↶ Undo',
      // Nothing is stored and nothing was backed up: neither warning nor "Backed Up".
      backup: '💾 Create Backup',
    });
    assert.equal(run.result.undone, '↶ Undone: 2 events are back.');
    assert.deepEqual(run.result.titles, ['Hastings', 'Tea party']);
  } finally {
    await removeDir(dataDir);
  }
});
