// Where the host keeps the page's data, how the automation seam reports, and
// how the host fails.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { HOST, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';

test('localStorage written in one run is read in the next run with the same data folder', async () => {
  const dataDir = await makeTempDir();
  const otherDir = await makeTempDir();
  try {
    const write = await runHost(
      `localStorage.setItem('am-host-test', 'kept ' + location.origin); return 'written';`,
      { dataDir },
    );
    assert.equal(write.result, 'written', write.stdout + write.stderr);
    const read = `return localStorage.getItem('am-host-test');`;
    assert.equal((await runHost(read, { dataDir })).result, 'kept talvo://app');
    assert.equal((await runHost(read, { dataDir: otherDir })).result, null);
  } finally {
    await removeDir(dataDir);
    await removeDir(otherDir);
  }
});

test('the automation seam reports exceptions and unserialisable results', async () => {
  const thrown = await runHost(`throw new Error('boom');`);
  assert.equal(thrown.code, 1);
  assert.match(thrown.error, /boom/);
  assert.equal(thrown.result, undefined);

  const nothing = await runHost(`return undefined;`);
  assert.equal(nothing.code, 0);
  assert.match(nothing.stdout, /^AUTOMATION_RESULT null$/m);
});

test('without a display the host stops with the run error on stderr', () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const run = spawnSync(HOST, [], { env, encoding: 'utf8', timeout: 30_000 });
  assert.notEqual(run.status, 0);
  assert.match(run.stderr, /^error while running sollum application: /m);
});

test('a session end (SIGTERM to the whole process group) keeps what the page had just stored', async () => {
  const dataDir = await makeTempDir();
  let host;
  const probe = await startProbe(() => {
    process.kill(-host.pid, 'SIGTERM');
    return 'sent';
  });
  try {
    const ended = await runHost(
      `localStorage.setItem('am-last-words', 'written ' + Date.now());
      await fetch(${JSON.stringify(probe.url)});
      await new Promise(() => {});`,
      { dataDir, onStart: (child) => (host = child) },
    );
    assert.equal(ended.result, undefined);
    assert.equal(ended.signal, null, `the host ended by ${ended.signal}: ${ended.stderr}`);
    const read = await runHost(`return localStorage.getItem('am-last-words');`, { dataDir });
    assert.match(read.result ?? '', /^written \d+$/, read.stdout + read.stderr);
  } finally {
    probe.close();
    await removeDir(dataDir);
  }
});
