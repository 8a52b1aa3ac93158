// The event store in the real host: a backup written through the real save
// dialog, the snapshot kept on disk in the profile folder and restored from it,
// and a save that survives a hard kill of the host and its web processes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { chooseInSaveDialog, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';

test('export writes the backup document to the file chosen in the save dialog', async () => {
  const dir = await makeTempDir();
  const chosen = join(dir, 'my-backup.json');
  const probe = await startProbe(() => chooseInSaveDialog(chosen));
  try {
    const run = await runHost(
      `window.EventStorage.addEvent('2024-05-01', { title: 'Tea <b>party</b>' });
      const outcome = window.exportBackup();
      await fetch(${JSON.stringify(probe.url)});
      return { outcome: await outcome, needsBackup: window.BackupTracker.needsBackup(),
               doc: window.EventStorage.exportAllData() };`,
      { env: { GSETTINGS_BACKEND: 'memory' } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.equal(run.result.outcome, 'saved');
    assert.equal(run.result.needsBackup, false);
    const written = JSON.parse(await readFile(chosen, 'utf8'));
    const current = JSON.parse(run.result.doc);
    assert.deepEqual({ ...written, timestamp: 0 }, { ...current, timestamp: 0 });
    assert.equal(written.events['2024-05-01'][0].title, 'Tea <b>party</b>');
  } finally {
    probe.close();
    await removeDir(dir);
  }
});

/** The web view's local storage folder(s) inside a profile folder. */
async function localStorageFolders(dataDir) {
  const entries = await readdir(dataDir, { recursive: true, withFileTypes: true });
  return entries
    .filter((e) => e.isDirectory() && /^localstorage$/i.test(e.name))
    .map((e) => join(e.parentPath ?? e.path, e.name));
}

test('the snapshot is kept on disk and brings back data the local storage lost, deletions included', async () => {
  const dataDir = await makeTempDir();
  try {
    const first = await runHost(
      `const S = window.EventStorage;
      const kept = S.addEvent('2024-06-01', { title: 'kept' });
      const gone = S.addEvent('2024-06-02', { title: 'deleted' });
      S.deleteEvent('2024-06-02', gone.id);
      const written = await window.snapshotSettled();
      return { written, inStorage: localStorage.getItem('am-embedded-backup'),
               latest: JSON.parse(await window.__SOLLUM__.profile.readSnapshot()) };`,
      { dataDir },
    );
    assert.equal(first.code, 0, first.stdout + first.stderr);
    const { written, inStorage, latest } = first.result;
    assert.equal(written, true);
    assert.equal(inStorage, null); // inside the host the snapshot does not take storage room
    assert.deepEqual(latest.events['2024-06-02'], []);
    const onDisk = JSON.parse(await readFile(join(dataDir, 'snapshots', 'latest.json'), 'utf8'));
    assert.equal(onDisk.generation, latest.generation);

    const folders = await localStorageFolders(dataDir);
    assert.ok(folders.length > 0, 'the profile has a local storage folder');
    for (const folder of folders) await rm(folder, { recursive: true, force: true });
    const second = await runHost(
      `return { day1: window.EventStorage.getEvents('2024-06-01').map((e) => e.title),
                day2: window.EventStorage.getEvents('2024-06-02').length,
                generation: localStorage.getItem('am-data-generation') };`,
      { dataDir },
    );
    assert.deepEqual(second.result, {
      day1: ['kept'],
      day2: 0,
      generation: String(latest.generation),
    });
  } finally {
    await removeDir(dataDir);
  }
});

test('a save whose snapshot was written survives a hard kill of the host and its web processes', async () => {
  const dataDir = await makeTempDir();
  let host;
  const probe = await startProbe(() => {
    process.kill(-host.pid, 'SIGKILL');
    return 'killed';
  });
  try {
    const killed = await runHost(
      `window.EventStorage.addEvent('2024-07-01', { title: 'survives' });
      await window.snapshotSettled();
      fetch(${JSON.stringify(probe.url)});
      await new Promise(() => {});`,
      { dataDir, onStart: (child) => (host = child) },
    );
    assert.equal(killed.signal, 'SIGKILL', killed.stdout + killed.stderr);
    const next = await runHost(
      `return window.EventStorage.getEvents('2024-07-01').map((e) => e.title);`,
      { dataDir },
    );
    assert.deepEqual(next.result, ['survives'], next.stdout + next.stderr);
  } finally {
    probe.close();
    await removeDir(dataDir);
  }
});
