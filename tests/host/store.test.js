// The event database behind profile.openStore / commitStore / resetStore.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { makeTempDir, removeDir, runHost, startProbe, withoutPageItems } from './host-harness.js';
import { withSmallDisk } from './smallDisk.js';

const SETTLE = `const settle = (promise) => promise.then(
    (value) => ({ value }), (error) => ({ error: error instanceof Error ? error.message : 'not an Error: ' + error }));
  const P = window.__SOLLUM__.profile;
  const change = (set, remove = []) => JSON.stringify({ set, remove });`;

test('the store keeps every item across runs, applies big changes whole and says when it was created', async () => {
  const dataDir = await makeTempDir();
  try {
    const first = await runHost(
      `${SETTLE}
      const opened = await P.openStore();
      // More items than one bridge call may carry as an array: one text.
      const many = Array.from({ length: 12000 }, (_, i) => ['day-' + String(i).padStart(5, '0'), '[' + i + ']']);
      const results = await Promise.all([
        P.commitStore(change(many)),
        P.commitStore(change([['title', 'פסח — Πάσχα 🌕 "quoted" \\\\ \\u0001']], ['day-00000', 'absent'])),
      ]);
      return { opened: opened.items.filter(([key]) => !key.startsWith('am-')), results,
               refused: await Promise.all(['{"set": [["a", 1]]}', 'not json', '{"set":[["a","\\\\ud83c"]]}', 42]
                 .map((text) => settle(P.commitStore(text)))) };`,
      { dataDir },
    );
    assert.equal(first.code, 0, first.stdout + first.stderr);
    const r = first.result;
    assert.deepEqual(r.opened, []);
    assert.deepEqual(r.results, [null, null]);
    for (const refused of r.refused.slice(0, 3))
      assert.match(refused.error, /^failed: the change is not of the form/);
    assert.match(r.refused[3].error, /^failed: commitStore needs `text` as text$/);

    const second = await runHost(`return await window.__SOLLUM__.profile.openStore();`, {
      dataDir,
    });
    assert.equal(second.code, 0, second.stdout + second.stderr);
    const { created } = second.result;
    const items = withoutPageItems(second.result.items);
    assert.equal(created, false);
    assert.equal(items.length, 12000);
    assert.deepEqual(items[0], ['day-00001', '[1]']);
    assert.deepEqual(items.at(-1), ['title', 'פסח — Πάσχα 🌕 "quoted" \\ \u0001']);
  } finally {
    await removeDir(dataDir);
  }
});

test('a damaged database is reported, never replaced, and set aside only when asked', async () => {
  const dataDir = await makeTempDir();
  const garbage = Buffer.from(
    'not a database at all, but a user file that must survive\n'.repeat(100),
  );
  await writeFile(join(dataDir, 'events.db'), garbage);
  try {
    const run = await runHost(
      `${SETTLE}
      const opened = await settle(P.openStore());
      const commit = await settle(P.commitStore(change([['k', 'v']])));
      const reset = await P.resetStore();
      await P.commitStore(change([['after', 'reset']]));
      return { opened, commit, reset, again: await P.openStore() };`,
      { dataDir },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const r = run.result;
    assert.match(
      r.opened.error,
      /^The calendar's database could not be opened: the file ".*events\.db" is not a database \(it may be damaged\)\.$/,
    );
    assert.match(r.commit.error, /^failed: /);
    assert.deepEqual(r.reset, { items: [], created: true });
    assert.deepEqual(r.again, { items: [['after', 'reset']], created: false });
    const aside = (await readdir(dataDir)).filter((name) => name.startsWith('events.db.damaged-'));
    assert.equal(aside.length, 1, String(aside));
    assert.match(aside[0], /^events\.db\.damaged-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d$/);
    assert.deepEqual(await readFile(join(dataDir, aside[0])), garbage);
  } finally {
    await removeDir(dataDir);
  }
});

test('a full disk refuses the change with "full:" and keeps what was committed before', async (t) => {
  await withSmallDisk(
    3072,
    async (dataDir) => {
      const run = await runHost(
        `${SETTLE}
        await P.openStore();
        const kept = await settle(P.commitStore(change([['kept', 'before the disk filled']])));
        const big = Array.from({ length: 40 }, (_, i) => ['big-' + i, 'x'.repeat(100 * 1024)]);
        const full = await settle(P.commitStore(change(big, ['kept'])));
        return { kept, full, after: await P.openStore() };`,
        { dataDir },
      );
      assert.equal(run.code, 0, run.stdout + run.stderr);
      const r = run.result;
      assert.deepEqual(r.kept, { value: null });
      assert.equal(r.full.error, "full: the disk holding the calendar's database is full");
      assert.deepEqual(withoutPageItems(r.after.items), [['kept', 'before the disk filled']]);
    },
    t,
  );
});

test('a change the host has answered survives the host being killed at once', async () => {
  const dataDir = await makeTempDir();
  let host;
  const probe = await startProbe(() => process.kill(-host.pid, 'SIGKILL'));
  try {
    const killed = await runHost(
      `${SETTLE}
      await P.openStore();
      await P.commitStore(change([['saved', 'before the kill']]));
      await fetch(${JSON.stringify(probe.url)});
      await new Promise(() => {});`,
      { dataDir, onStart: (child) => (host = child) },
    );
    assert.equal(killed.signal, 'SIGKILL');
    const after = await runHost(`return await window.__SOLLUM__.profile.openStore();`, { dataDir });
    assert.deepEqual(withoutPageItems(after.result.items), [['saved', 'before the kill']]);
  } finally {
    probe.close();
    await removeDir(dataDir);
  }
});
