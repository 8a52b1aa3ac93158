// One copy of the host per profile: a second launch raises the first window and
// ends; a copy that uses the profile without its lock keeps a new one from opening.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { chmod, copyFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { HOST, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';

/** Starts the host on `dataDir` without automation; resolves with { code, stderr } when it ends. */
function launch(dataDir) {
  return new Promise((resolve) => {
    const child = spawn(HOST, [], {
      env: { ...process.env, TALVO_DATA_DIR: dataDir, TALVO_AUTOMATION: '' },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('close', (code) => resolve({ code, stderr }));
  });
}

test('a second launch on the same profile raises the first window and ends', async () => {
  const dataDir = await makeTempDir();
  const otherDir = await makeTempDir();
  let second;
  const probe = await startProbe(async () => (second = await launch(dataDir)));
  try {
    const first = await runHost(
      `await fetch(${JSON.stringify(probe.url)});
      return { items: (await window.__SOLLUM__.profile.openStore()).items.filter(([key]) => !key.startsWith('am-')).length };`,
      { dataDir },
    );
    assert.equal(first.code, 0, first.stdout + first.stderr);
    assert.deepEqual(first.result, { items: 0 }, 'the first copy went on working');
    assert.equal(second.code, 0, second.stderr);
    assert.equal(
      second.stderr.trim(),
      'The Talvo Calendar is already open on this profile; its window was brought forward.',
    );
    assert.match(
      first.stderr,
      /^Another launch on this profile: the window was brought forward\.$/m,
    );
    assert.ok((await readdir(dataDir)).includes('talvo.lock'));

    // Another profile is another copy's business: it opens.
    const elsewhere = await runHost(`return 'opened';`, { dataDir: otherDir });
    assert.equal(elsewhere.result, 'opened', elsewhere.stderr);
  } finally {
    probe.close();
    await removeDir(dataDir);
    await removeDir(otherDir);
  }
});

test('a copy that uses the profile without the lock (an older version) keeps a new one closed', async () => {
  const dataDir = await makeTempDir();
  const scratch = await makeTempDir();
  // A stand-in for the older copy: a process of the same name on the same profile,
  // with a WebKit process of its own.
  const older = join(scratch, 'talvo-calendar');
  const webProcess = join(scratch, 'WebKitNetworkProcess');
  await copyFile('/bin/sh', older);
  await copyFile('/bin/sleep', webProcess);
  await chmod(older, 0o755);
  await chmod(webProcess, 0o755);
  const stranger = spawn(older, ['-c', `"${webProcess}" 600 & wait`], {
    env: { ...process.env, TALVO_DATA_DIR: dataDir },
    stdio: 'ignore',
    detached: true,
  });
  // Until its child runs under the WebKit name (a hang guard, not a timing).
  for (let i = 0; i < 200; i++) {
    if (spawnSync('pgrep', ['-P', String(stranger.pid), '^WebKitNetwork']).status === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  try {
    const run = await runHost(`return 'opened';`, { dataDir });
    assert.equal(run.code, 1, run.stdout + run.stderr);
    assert.equal(run.result, undefined);
    assert.equal(
      run.stderr.trim(),
      'Another copy of the Talvo Calendar is using this profile; close it first.',
    );
  } finally {
    process.kill(-stranger.pid, 'SIGKILL');
    await removeDir(dataDir);
    await removeDir(scratch);
  }
});
