// Ending the host in order: session signals, Ctrl+Q, and the page's last work
// (window.talvoPrepareToQuit) finished before the window goes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  makeTempDir,
  pressKeyIn,
  removeDir,
  runHost,
  startProbe,
  withoutPageItems,
} from './host-harness.js';

const P = `const P = window.__SOLLUM__.profile;
  const change = (set) => JSON.stringify({ set, remove: [] });`;

/**
 * Runs the host with `prepare` as the page's talvoPrepareToQuit; once the page is
 * ready, `stop(host)` ends it. Returns the run and whether the page was asked to
 * prepare (it reports that through the probe).
 */
async function stopWhenReady(prepare, stop, { dataDir, setup = '' } = {}) {
  let host;
  let prepared = false;
  const probe = await startProbe(async (query) => {
    if (query.get('prepared')) return (prepared = true);
    await stop(host);
    return 'stopping';
  });
  try {
    const run = await runHost(
      `${P}
      ${setup}
      const probe = ${JSON.stringify(probe.url)};
      window.talvoPrepareToQuit = async () => {
        await fetch(probe + '?prepared=1');
        ${prepare}
      };
      await fetch(probe);
      await new Promise(() => {});`,
      { dataDir, onStart: (child) => (host = child) },
    );
    return { run, prepared };
  } finally {
    probe.close();
  }
}

test('SIGTERM closes the window in order every time, whatever thread it reaches', async () => {
  for (let attempt = 1; attempt <= 20; attempt++) {
    const { run, prepared } = await stopWhenReady('', (host) => process.kill(host.pid, 'SIGTERM'));
    const where = `attempt ${attempt}: ${run.stderr}`;
    assert.equal(run.signal, null, where);
    assert.match(run.stderr, /^SIGTERM received: closing the window$/m, where);
    assert.equal(prepared, true, where);
  }
});

test('the page finishes its last commit before the host ends, even one it did not wait for', async () => {
  const dataDir = await makeTempDir();
  try {
    const { run, prepared } = await stopWhenReady(
      `await P.commitStore(change([['awaited', 'yes']]));
      // Not awaited: the host's worker must still finish it before the process ends.
      P.commitStore(change(Array.from({ length: 5000 }, (_, i) => ['late-' + i, 'x'.repeat(200)])));`,
      (host) => process.kill(-host.pid, 'SIGINT'),
      { dataDir, setup: 'await P.openStore();' },
    );
    assert.equal(run.signal, null, run.stderr);
    assert.match(run.stderr, /^SIGINT received: closing the window$/m);
    assert.equal(prepared, true);
    const after = await runHost(`return (await window.__SOLLUM__.profile.openStore()).items;`, {
      dataDir,
    });
    const keys = new Set(withoutPageItems(after.result).map(([key]) => key));
    assert.equal(keys.has('awaited'), true);
    assert.equal(keys.size, 5001);
  } finally {
    await removeDir(dataDir);
  }
});

test('a page that never finishes preparing does not keep the host from closing', async () => {
  // Held from window: a promise nothing can reach would be collected, which ends the call.
  const { run, prepared } = await stopWhenReady(
    'window.neverSettles = new Promise(() => {}); await window.neverSettles;',
    (host) => process.kill(host.pid, 'SIGHUP'),
  );
  assert.equal(run.signal, null, run.stderr);
  assert.equal(prepared, true);
  assert.match(run.stderr, /the page did not finish its work within 5 s; closing anyway/);
});

test('Ctrl+Q closes the window in the same order', async () => {
  const { run, prepared } = await stopWhenReady('', async () => {
    await pressKeyIn('Talvo Calendar', 'ctrl+q');
  });
  assert.equal(run.signal, null, run.stderr);
  assert.equal(prepared, true);
  assert.doesNotMatch(run.stderr, /received: closing/);
});
