// Popups the page opens on in-memory documents open as small in-app windows;
// a script's http(s) popup opens nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  makeTempDir,
  recordingDefaultHandler,
  removeDir,
  runHost,
  startProbe,
  viewableWindows,
  WAIT_FOR,
} from './host-harness.js';

test('a blob: popup opens as a 320 × 260 window the opener can reach, and closes itself', async () => {
  let whileOpen = null;
  const popupShown = () => whileOpen.some((w) => w.width === 320 && w.height === 260);
  const probe = await startProbe(async () => {
    // Until the popup's window is mapped (a hang guard, not a timing).
    for (let i = 0; i < 300; i++) {
      whileOpen = viewableWindows();
      if (popupShown()) break;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return true;
  });
  try {
    // The popup closes itself when asked, once the test has seen its window.
    const run = await runHost(`
      ${WAIT_FOR}
      const page = '<!doctype html><p id="x">in memory</p><script>window.opener.__fromPopup = 42;' +
        'addEventListener("message", () => window.close());<\\/script>';
      const url = URL.createObjectURL(new Blob([page], { type: 'text/html' }));
      const popup = window.open(url, 'Talvo-locate', 'width=320,height=260,resizable=no,scrollbars=no');
      if (!popup) return { opened: false };
      const text = await waitFor(() => popup.document?.getElementById('x')?.textContent);
      await waitFor(() => window.__fromPopup !== undefined);
      await fetch(${JSON.stringify(probe.url)});
      popup.postMessage('close', '*');
      await waitFor(() => popup.closed);
      const blank = window.open('about:blank', 'blank', 'width=200,height=150');
      const blankOpened = !!blank;
      blank?.close();
      return { opened: true, text, handedOver: window.__fromPopup, closed: popup.closed, blankOpened };`);
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.deepEqual(run.result, {
      opened: true,
      text: 'in memory',
      handedOver: 42,
      closed: true,
      blankOpened: true,
    });
    assert.ok(popupShown(), JSON.stringify(whileOpen));
  } finally {
    probe.close();
  }
});

test('a script cannot send the user to the system browser through window.open', async () => {
  const dir = await makeTempDir();
  try {
    const { env, record } = await recordingDefaultHandler(dir);
    const run = await runHost(
      `await new Promise((r) => setTimeout(r, 1500)); // well past any user gesture of the run
       const w = window.open('https://example.org/', '_blank');
       await new Promise((r) => setTimeout(r, 1000));
       return { popup: w === null };`,
      { env },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.deepEqual(run.result, { popup: true });
    const opened = await readFile(record, 'utf8').catch(() => '');
    assert.equal(opened, '');
  } finally {
    await removeDir(dir);
  }
});
