// The day dialog in the real window, driven by keys typed through the X server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pressKeyIn, runHost, startProbe } from './host-harness.js';

test('a focused date number opens the day dialog with Enter; Escape closes it and gives the focus back', async () => {
  const probe = await startProbe(async (params) => {
    await pressKeyIn('Talvo Calendar', params.get('key'));
    await new Promise((resolve) => setTimeout(resolve, 400));
    return true;
  });
  try {
    const run = await runHost(`
      const press = async (key) => (await fetch(${JSON.stringify(probe.url)} + '?key=' + key)).json();
      const state = () => ({
        open: document.getElementById('date-info-modal').classList.contains('show'),
        focus: document.activeElement.getAttribute('role') === 'dialog'
          ? 'dialog'
          : document.activeElement.closest('.day-cell')?.dataset.dateKey ?? document.activeElement.tagName,
      });
      window.renderCardCalendar(2026);
      await window.renderingCompletePromise;
      document.querySelector('.day-cell[data-date-key="2026-03-10"] .greg-date').focus();
      await press('Return');
      const opened = state();
      await press('Escape');
      return { opened, closed: state() };
    `);
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.deepEqual(run.result, {
      opened: { open: true, focus: 'dialog' },
      closed: { open: false, focus: '2026-03-10' },
    });
  } finally {
    probe.close();
  }
});
