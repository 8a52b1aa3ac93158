// The profile service: the page's automatic snapshot as files in the profile folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { makeTempDir, removeDir, runHost, smallDiskLauncher, startProbe } from './host-harness.js';

const SETTLE = `const settle = (promise) => promise.then(
    (value) => ({ value }), (error) => ({ error: error instanceof Error ? error.message : 'not an Error: ' + error }));
  const P = window.__SOLLUM__.profile;`;

const localDate = () => {
  const now = new Date();
  const pad = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
};

test('snapshots are written in call order, listed, read back and kept before a wipe', async () => {
  const dataDir = await makeTempDir();
  try {
    const run = await runHost(
      `${SETTLE}
      const before = { latest: await P.readSnapshot(), list: await P.listSnapshots(),
                       keep: await settle(P.preserveSnapshot()) };
      // Fired together: they must land in this order, the last one winning.
      const writes = Array.from({ length: 12 }, (_, i) => P.writeSnapshot(JSON.stringify({ n: i, emoji: '🌕' })));
      const written = await Promise.all(writes);
      const list = await P.listSnapshots();
      const kept = await P.preserveSnapshot();
      return {
        before, written, list, kept,
        latest: await P.readSnapshot(),
        dated: await P.readSnapshot(list[1].name),
        keptText: await P.readSnapshot(kept),
        given: await P.preserveSnapshot('{"given":"🌕"}').then(async (name) => [name, await P.readSnapshot(name)]),
        emptyGiven: await settle(P.preserveSnapshot('')),
        absent: await P.readSnapshot('snapshot-1999-01-01.json'),
        refused: await Promise.all(['../Local Storage', '/etc/passwd', 'latest.json\\u0000x', 42]
          .map((name) => settle(P.readSnapshot(name)))),
      };`,
      { dataDir },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const r = run.result;
    assert.deepEqual(r.before, {
      latest: null,
      list: [],
      keep: { error: 'there is no snapshot to keep yet' },
    });
    assert.deepEqual(r.written, Array(12).fill(null));
    const last = JSON.stringify({ n: 11, emoji: '🌕' });
    const dated = `snapshot-${localDate()}.json`;
    assert.deepEqual(
      r.list.map((s) => [s.name, s.size]),
      [
        ['latest.json', Buffer.byteLength(last)],
        [dated, Buffer.byteLength(last)],
      ],
    );
    assert.match(r.list[0].date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.equal(r.latest, last);
    assert.equal(r.dated, last);
    assert.match(r.kept, /^snapshot-kept-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.json$/);
    assert.equal(r.keptText, last);
    assert.match(r.given[0], /^snapshot-kept-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.json$/);
    assert.equal(r.given[1], '{"given":"🌕"}');
    assert.deepEqual(r.emptyGiven, { error: 'the snapshot is empty' });
    assert.equal(r.absent, null);
    for (const refused of r.refused) assert.ok(refused.error, JSON.stringify(refused));

    const folder = join(dataDir, 'snapshots');
    assert.notEqual(r.given[0], r.kept, 'a kept copy is never replaced');
    assert.deepEqual(
      (await readdir(folder)).sort(),
      ['latest.json', dated, r.kept, r.given[0]].sort(),
    );
    assert.equal(await readFile(join(folder, 'latest.json'), 'utf8'), last);
  } finally {
    await removeDir(dataDir);
  }
});

test('a snapshot that cannot be written whole is refused and the previous files stay', async () => {
  const dataDir = await makeTempDir();
  const folder = join(dataDir, 'snapshots');
  await mkdir(folder);
  const launcher = smallDiskLauncher(folder, '256k');
  try {
    const run = await runHost(
      `${SETTLE}
      const first = await settle(P.writeSnapshot('{"events":["kept"]}'));
      return {
        first,
        broken: await settle(P.writeSnapshot('{"title":"half an emoji \\uD83C"}')),
        notText: await settle(P.writeSnapshot({ events: [] })),
        tooBig: await settle(P.writeSnapshot('x'.repeat(64 * 1024 * 1024 + 1))),
        diskFull: ${launcher ? `await settle(P.writeSnapshot('"' + 'y'.repeat(400 * 1024) + '"'))` : 'null'},
        latest: await P.readSnapshot(),
      };`,
      { dataDir, launcher: launcher ?? [] },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const r = run.result;
    assert.deepEqual(r.first, { value: null });
    assert.match(r.broken.error, /`text` holds a broken character/);
    assert.match(r.notText.error, /writeSnapshot needs `text` as text/);
    // Refused by the bridge script, with the limit the host filled in, before it travels.
    assert.match(r.tooBig.error, /larger than 64 MiB \(67108865 characters\)/);
    if (launcher) assert.match(r.diskFull.error, /No space left on device/);
    assert.equal(r.latest, '{"events":["kept"]}');
  } finally {
    await removeDir(dataDir);
  }
});

test('a damaged snapshot file is reported, and files planted as links are never read', async () => {
  const dataDir = await makeTempDir();
  const folder = join(dataDir, 'snapshots');
  await mkdir(folder);
  await writeFile(join(folder, 'latest.json'), Buffer.from([0x7b, 0xff, 0xfe, 0x7d]));
  const { symlink } = await import('node:fs/promises');
  await writeFile(join(dataDir, 'private.txt'), 'private');
  await symlink(join(dataDir, 'private.txt'), join(folder, 'snapshot-2020-01-01.json'));
  try {
    const run = await runHost(
      `${SETTLE}
      return {
        latest: await settle(P.readSnapshot()),
        link: await settle(P.readSnapshot('snapshot-2020-01-01.json')),
        list: (await P.listSnapshots()).map((s) => s.name),
      };`,
      { dataDir },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.match(run.result.latest.error, /"latest.json" is damaged: it is not UTF-8 text/);
    assert.match(run.result.link.error, /cannot open/);
    assert.deepEqual(run.result.list, ['latest.json']);
  } finally {
    await removeDir(dataDir);
  }
});
