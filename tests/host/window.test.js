// The real window under Xvfb: title, sizes, icon, and notices that do not
// hold up the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import {
  makeTempDir,
  pressKeyIn,
  removeDir,
  runHost,
  startProbe,
  viewableWindows,
  windowHints,
} from './host-harness.js';

const TITLE = 'Talvo Calendar';

/** Runs the host; the script's `probe()` returns what the test saw of the X server then. */
async function runWithProbe(body) {
  const probe = await startProbe(() => {
    const windows = viewableWindows().filter((w) => w.name === TITLE);
    return windows.map((w) => ({ ...w, ...windowHints(w.id) }));
  });
  try {
    const script = `const probe = async () => {
        const answer = await (await fetch(${JSON.stringify(probe.url)})).json();
        if (!answer.ok) throw new Error(answer.error);
        return answer.value;
      };
      ${body}`;
    return await runHost(script);
  } finally {
    probe.close();
  }
}

test('the window "main" has its title, 1080 x 2000 inner size, 800 x 600 minimum and a 32 x 32 icon', async () => {
  const run = await runWithProbe(
    'return { inner: [innerWidth, innerHeight], windows: await probe() };',
  );
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.deepEqual(run.result.inner, [1080, 2000]);
  const main = run.result.windows.find((w) => w.width === 1080);
  assert.ok(main, JSON.stringify(run.result.windows));
  assert.equal(main.height, 2000);
  // The size hint the window manager enforces: the window cannot be made smaller.
  assert.deepEqual([main.minWidth, main.minHeight], [800, 600]);
  assert.deepEqual([main.iconWidth, main.iconHeight], [32, 32]);
});

test('alert() returns at once while its message box stays open', async () => {
  const run = await runWithProbe(`
    const before = (await probe()).length;
    alert('Backup saved.');
    const after = await probe();
    return { before, after: after.length, boxes: after.filter((w) => w.width < 800) };
  `);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.equal(run.result.after, run.result.before + 1);
  assert.equal(run.result.boxes.length, 1);
});

test('closing the host while the save dialog asks "replace?" ends the process', async () => {
  const dir = await makeTempDir();
  const existing = `${dir}/backup.json`;
  await writeFile(existing, 'earlier backup');
  let host;
  const probe = await startProbe(async () => {
    await pressKeyIn('Save', 'Return');
    // The question is a window of its own beside the main window and the dialog.
    for (let i = 0; i < 100; i++) {
      const others = viewableWindows().filter((w) => !['Talvo Calendar', 'Save'].includes(w.name));
      if (others.length) break;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    process.kill(-host.pid, 'SIGTERM');
    return 'closing';
  });
  try {
    const run = await runHost(
      `window.__SOLLUM__.dialog.save({ defaultPath: ${JSON.stringify(existing)} });
      await fetch(${JSON.stringify(probe.url)});
      await new Promise(() => {});`,
      { env: { GSETTINGS_BACKEND: 'memory' }, onStart: (child) => (host = child) },
    );
    assert.equal(run.signal, null, `the host was still running: ${run.stderr}`);
    assert.equal(await readFile(existing, 'utf8'), 'earlier backup');
  } finally {
    probe.close();
    await removeDir(dir);
  }
});

test('a page opens at most three popups and three message boxes at once, and one save dialog', async () => {
  const run = await runWithProbe(`
    const settle = (p) => p.then((value) => ({ value }), (error) => ({ error: error.message }));
    const popups = Array.from({ length: 10 }, () => window.open('', '', 'width=200,height=120'));
    for (let i = 0; i < 10; i++) alert('notice ' + i);
    const firstSave = window.__SOLLUM__.dialog.save({});
    const secondSave = await settle(window.__SOLLUM__.dialog.save({}));
    let windows = [];
    // Wait until the allowed windows are all up (a hang guard, not a timing).
    for (let i = 0; i < 100 && windows.length < 7; i++) {
      windows = await probe();
      await new Promise((r) => setTimeout(r, 100));
    }
    return { opened: popups.filter(Boolean).length, titled: windows.length, secondSave };
  `);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.equal(run.result.opened, 3);
  assert.equal(run.result.titled, 1 + 3 + 3); // the main window, three popups, three boxes
  assert.deepEqual(run.result.secondSave, { error: 'a save dialog is already open' });
});
