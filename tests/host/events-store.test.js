// The event store in the real host: a backup written through the real save
// dialog, a save that survives a hard kill once "Saved" shows, the first
// start's move out of localStorage, and a damaged database.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { chooseInSaveDialog, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';
import { withSmallDisk } from './smallDisk.js';
import { dayOfSeededEvent, seededProfile } from './seedDatabase.js';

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

// Waits in the page until "💾 Saved" shows, which it does only once the change is on disk.
const WAIT_FOR_SAVED = `await new Promise((resolve) => {
  const saved = () => getComputedStyle(document.getElementById('sync-status')).display !== 'none';
  const check = () => (saved() ? resolve() : requestAnimationFrame(check));
  check();
});`;

test('a change is on disk when "Saved" shows: a hard kill right after loses nothing, an orphaned link in storage included', async () => {
  const dataDir = await makeTempDir();
  let host;
  const probe = await startProbe(() => {
    process.kill(-host.pid, 'SIGKILL');
    return 'killed';
  });
  try {
    // A list holding a link to an event that is not stored (as an imported search brings).
    const seeded = await runHost(
      `window.EventStorage.saveEvents('2024-05-01', [
        { id: 'linker', title: 'links away', linkedEvents: [{ id: 'elsewhere', isRepeating: false }] },
      ]);
      return await window.storeSettled();`,
      { dataDir },
    );
    assert.equal(seeded.result, true, seeded.stdout + seeded.stderr);
    const killed = await runHost(
      `window.EventStorage.addEvent('2024-07-01', { title: 'survives' });
      ${WAIT_FOR_SAVED}
      fetch(${JSON.stringify(probe.url)});
      await new Promise(() => {});`,
      { dataDir, onStart: (child) => (host = child) },
    );
    assert.equal(killed.signal, 'SIGKILL', killed.stdout + killed.stderr);
    const next = await runHost(
      `// The clean-up of links to nowhere runs after the first frames.
      const links = () => window.EventStorage.getEvents('2024-05-01')[0].linkedEvents;
      while (links().length) await new Promise((resolve) => requestAnimationFrame(resolve));
      return { day: window.EventStorage.getEvents('2024-07-01').map((e) => e.title), links: links() };`,
      { dataDir },
    );
    assert.deepEqual(next.result, { day: ['survives'], links: [] }, next.stdout + next.stderr);
  } finally {
    probe.close();
    await removeDir(dataDir);
  }
});

test('the first start moves the events of an earlier version out of localStorage into the database, and leaves them there', async () => {
  const dataDir = await makeTempDir();
  try {
    // What an earlier version left: its lists in the web view's localStorage, no database.
    const old = await runHost(
      `localStorage.setItem('am-events-2023-03-01', JSON.stringify([{ id: 1, title: 'Ευρώ אירוע 🎉' }]));
      localStorage.setItem('am-repeating-events', JSON.stringify([{ id: 2, title: 'weekly', isRepeating: true,
        repeatType: 'weekly', startDate: '2023-03-02', calendarType: 'gregorian' }]));
      localStorage.setItem('am-data-generation', '3');
      return true;`,
      { dataDir },
    );
    assert.equal(old.result, true, old.stdout + old.stderr);
    for (const name of await readdir(dataDir)) {
      if (name.startsWith('events.db')) await rm(join(dataDir, name), { force: true });
    }
    const read = `return {
      day: window.EventStorage.getEvents('2023-03-01').map((e) => e.title),
      repeating: window.EventStorage.getRepeatingEvents().map((e) => e.title),
      leftInLocalStorage: localStorage.getItem('am-events-2023-03-01') !== null,
    };`;
    const migrated = await runHost(read, { dataDir });
    const expected = { day: ['Ευρώ אירוע 🎉'], repeating: ['weekly'], leftInLocalStorage: true };
    assert.deepEqual(migrated.result, expected, migrated.stdout + migrated.stderr);
    const again = await runHost(read, { dataDir });
    assert.deepEqual(again.result, expected, again.stdout + again.stderr);
  } finally {
    await removeDir(dataDir);
  }
});

test('a damaged database is never replaced by an empty one: the newest snapshot shows read-only until the user continues with it', async () => {
  const dataDir = await makeTempDir();
  try {
    const first = await runHost(
      `window.EventStorage.addEvent('2024-02-02', { title: 'in the snapshot' });
      await window.storeSettled();
      return await window.talvoPrepareToQuit();`,
      { dataDir },
    );
    assert.equal(first.result, true, first.stdout + first.stderr);
    const garbage = Buffer.from('this is not a database '.repeat(400));
    for (const name of await readdir(dataDir)) {
      if (name.startsWith('events.db')) await rm(join(dataDir, name), { force: true });
    }
    await writeFile(join(dataDir, 'events.db'), garbage);
    const snapshots = join(dataDir, 'snapshots');
    const snapshotFiles = async () =>
      Promise.all(
        (await readdir(snapshots))
          .sort()
          .map(async (name) => [name, await readFile(join(snapshots, name), 'utf8')]),
      );
    const snapshotsBefore = await snapshotFiles();
    const shown = await runHost(
      `const banner = document.getElementById('store-problem');
      const shown = window.EventStorage.getEvents('2024-02-02').map((e) => e.title);
      let refused = '';
      try { window.EventStorage.addEvent('2024-02-03', { title: 'x' }); } catch (error) { refused = error.message; }
      return { banner: banner?.textContent ?? null, shown, refused };`,
      { dataDir },
    );
    assert.equal(shown.error, undefined, shown.stdout + shown.stderr);
    assert.match(shown.result.banner, /database could not be opened/);
    assert.deepEqual(shown.result.shown, ['in the snapshot']);
    assert.match(shown.result.refused, /read-only/);
    assert.deepEqual(await readFile(join(dataDir, 'events.db')), garbage);
    // Nothing read-only is written over the good snapshots.
    assert.deepEqual(await snapshotFiles(), snapshotsBefore);

    const continued = await runHost(
      `document.querySelector('#store-problem [data-store-action="continue"]').click();
      await new Promise((resolve) => {
        const check = () => (document.getElementById('store-problem') ? setTimeout(check, 20) : resolve());
        check();
      });
      window.EventStorage.addEvent('2024-02-03', { title: 'after' });
      return await window.storeSettled();`,
      { dataDir },
    );
    assert.equal(continued.result, true, continued.stdout + continued.stderr);
    const names = await readdir(dataDir);
    assert.ok(
      names.some((name) => name.startsWith('events.db.damaged-')),
      names.join(' '),
    );
    const after = await runHost(
      `return ['2024-02-02', '2024-02-03'].map((key) => window.EventStorage.getEvents(key).length);`,
      { dataDir },
    );
    assert.deepEqual(after.result, [1, 1], after.stdout + after.stderr);
  } finally {
    await removeDir(dataDir);
  }
});

test('on a full disk every change reported saved is kept, and the first refused one says so and is taken back', async (t) => {
  await withSmallDisk(
    4096,
    async (dataDir) => {
      const filled = await runHost(
        `const messages = [];
        window.alert = (message) => messages.push(message);
        const saved = [];
        let refused = null;
        for (let i = 0; i < 400 && !refused; i++) {
          const title = 'event ' + i;
          window.EventStorage.addEvent('2025-01-' + String(1 + (i % 28)).padStart(2, '0'),
            { title, details: 'x'.repeat(20000) });
          if (await window.storeSettled()) saved.push(title);
          else refused = title;
        }
        await new Promise((resolve) => setTimeout(resolve, 0));
        const shown = [];
        for (let d = 1; d <= 28; d++) {
          shown.push(...window.EventStorage.getEvents('2025-01-' + String(d).padStart(2, '0')).map((e) => e.title));
        }
        return { saved, refused, messages, refusedShown: shown.includes(refused) };`,
        { dataDir },
      );
      assert.equal(filled.error, undefined, filled.stdout + filled.stderr);
      const { saved, refused, messages, refusedShown } = filled.result;
      assert.ok(saved.length > 0 && refused, `saved ${saved.length}, refused ${refused}`);
      assert.equal(refusedShown, false);
      assert.match(messages.join('\n'), /storage is full/);
      const after = await runHost(
        `const titles = [];
        for (let d = 1; d <= 28; d++) {
          titles.push(...window.EventStorage.getEvents('2025-01-' + String(d).padStart(2, '0')).map((e) => e.title));
        }
        return titles;`,
        { dataDir },
      );
      assert.equal(after.error, undefined, after.stdout + after.stderr);
      assert.deepEqual(
        [...after.result].sort(),
        [...saved].sort(),
        'exactly the saved events are there after a restart',
      );
    },
    t,
  );
});

test('100,000 events of mixed scripts are stored, restarted with and shown', async () => {
  const dataDir = await seededProfile(100000);
  const day = dayOfSeededEvent(99999);
  const count = `let count = 0;
    for (const entry of window.EventStorage.getAllEventsForLinking()) count++;`;
  try {
    const first = await runHost(
      `${count}
      window.EventStorage.addEvent(${JSON.stringify(day)}, { title: 'עוד אחד — ένα ακόμα 🌕' });
      return { count, saved: await window.storeSettled() };`,
      { dataDir },
    );
    assert.deepEqual(first.result, { count: 100000, saved: true }, first.stdout + first.stderr);
    const second = await runHost(
      `${count}
      window.renderCardCalendar(${Number(day.slice(0, 4))});
      await window.renderingCompletePromise;
      const cell = document.querySelector('.day-cell[data-date-key="${day}"]');
      return { count, cell: cell?.textContent ?? null };`,
      { dataDir },
    );
    assert.equal(second.error, undefined, second.stdout + second.stderr);
    assert.equal(second.result.count, 100001);
    assert.match(second.result.cell, / 99999/);
    assert.match(second.result.cell, /עוד אחד — ένα ακόμα 🌕/);
  } finally {
    await removeDir(dataDir);
  }
});
