// The event dialog in the real window: an event added through the dialog is
// still there after the application is restarted on the same profile.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { makeTempDir, removeDir, runHost } from './host-harness.js';

test('an event added in the dialog survives a restart', async () => {
  const dataDir = await makeTempDir();
  try {
    const added = await runHost(
      `const cell = document.querySelector('#calendar .day-cell[data-date-key]:not(.empty)');
      cell.focus();
      cell.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      document.getElementById('event-form-toggle').click();
      document.getElementById('event-title').value = 'Kept across restarts';
      document.getElementById('event-calendar-type').value = 'gregorian';
      document.getElementById('event-calendar-type').dispatchEvent(new Event('change'));
      document.getElementById('event-form').requestSubmit();
      await window.storeSettled();
      return { key: cell.dataset.dateKey, list: document.getElementById('events-container').textContent };`,
      { dataDir },
    );
    assert.equal(added.error, undefined, added.stdout + added.stderr);
    assert.match(added.result.list, /Kept across restarts/);
    const found = await runHost(
      `const key = ${JSON.stringify(added.result.key)};
      window.openEventModal(key, key, null);
      return {
        stored: window.EventStorage.getEvents(key).map((e) => e.title),
        list: document.getElementById('events-container').textContent,
      };`,
      { dataDir },
    );
    assert.equal(found.error, undefined, found.stdout + found.stderr);
    assert.deepEqual(found.result.stored, ['Kept across restarts']);
    assert.match(found.result.list, /Kept across restarts/);
  } finally {
    await removeDir(dataDir);
  }
});
