// The day dialog in the real window, driven by keys typed through the X server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { pressKeyIn, runHost, startProbe, viewableWindows, WAIT_FOR } from './host-harness.js';

/**
 * Puts the X pointer at a point of the main window's page, as a user's hand
 * would, and then one pixel to the right (where the page sees it come to rest).
 */
function movePointerTo(x, y) {
  const main = viewableWindows().find((w) => w.name === 'Talvo Calendar' && w.width >= 1000);
  const info = execFileSync('xwininfo', ['-id', main.id], { encoding: 'utf8' });
  const left = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]);
  const top = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]);
  execFileSync('xdotool', ['mousemove', String(left + x), String(top + y)]);
  execFileSync('xdotool', ['mousemove_relative', '--', '1', '0']);
}

test('a focused date number opens the day dialog with Enter; Escape closes it and gives the focus back', async () => {
  const probe = await startProbe(async (params) => {
    await pressKeyIn('Talvo Calendar', params.get('key'));
    return true;
  });
  try {
    const run = await runHost(`
      ${WAIT_FOR}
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
      // The key travels through the X server: wait for what it should do.
      await press('Return');
      await waitFor(() => state().open && state().focus === 'dialog');
      const opened = state();
      await press('Escape');
      await waitFor(() => !state().open && state().focus === '2026-03-10');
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

test('opened under a resting pointer, the dialog is what the web view finds there (no tooltip of the page stays)', async () => {
  const probe = await startProbe((params) => {
    movePointerTo(Number(params.get('x')), Number(params.get('y')));
    return true;
  });
  try {
    const run = await runHost(`
      ${WAIT_FOR}
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      window.renderCardCalendar(2026);
      await window.renderingCompletePromise;
      const number = document.querySelector('.day-cell[data-date-key="2026-03-10"] .greg-date');
      number.scrollIntoView({ block: 'center' });
      // Until the number stands still.
      let box = null;
      await waitFor(async () => {
        await frame();
        const last = box;
        box = number.getBoundingClientRect();
        return last && last.top === box.top;
      });
      const x = Math.round(box.left + 6);
      const y = Math.round(box.top + box.height / 2);
      let rested = false;
      document.addEventListener('mousemove', (e) => {
        rested = Math.abs(e.clientX - (x + 1)) <= 1 && Math.abs(e.clientY - y) <= 1;
      });
      await fetch(${JSON.stringify(probe.url)} + '?x=' + x + '&y=' + y);
      await waitFor(() => rested);
      const seen = new Set();
      document.addEventListener('mouseover', (e) => seen.add(e.target.id || e.target.className), true);
      const scrolled = scrollY;
      number.focus({ preventScroll: true });
      number.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      // The web view looks under the pointer again; a few frames more show nothing else comes.
      await waitFor(() => seen.size > 0);
      for (let i = 0; i < 4; i++) await frame();
      return { seen: [...seen], pageMoved: scrollY !== scrolled };
    `);
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.deepEqual(run.result, { seen: ['date-info-modal'], pageMoved: false });
  } finally {
    probe.close();
  }
});
