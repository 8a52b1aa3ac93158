// The calendar file in the real host: "Export…" of the export dialog writes the
// file chosen in the save dialog and Python's readers take it whole; a kept
// file, chosen once in the save dialog, changes on disk after an edit, in that
// run and in the next (the host remembers the path), and turning it off leaves
// the file and makes the host forget the path.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { chooseInSaveDialog, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';

const READER = new URL('../page/support/calendar_file_days.py', import.meta.url).pathname;
const ENV = { GSETTINGS_BACKEND: 'memory', TZ: 'Europe/Berlin' };

// Page-side helpers of the scripts: wait for a status text, ask the probe until it says yes.
const HELPERS = `
const until = async (check) => { while (!(await check())) await new Promise((r) => setTimeout(r, 50)); };
const statusSays = (selector, pattern) => until(() => pattern.test(document.querySelector(selector).textContent));
const probe = (url, query) => fetch(url + '?' + new URLSearchParams(query)).then((r) => r.json());
const fileHolds = (url, text) => until(async () => (await probe(url, { holds: text })).value);
`;

/** A probe that chooses `path` in the save dialog, or tells whether the file holds a text. */
async function fileProbe(path) {
  return startProbe(async (query) => {
    if (query.has('choose')) return chooseInSaveDialog(path);
    const text = await readFile(path, 'utf8').catch(() => '');
    return text.includes(query.get('holds')) && text.endsWith('END:VCALENDAR\r\n');
  });
}

test('Export… writes the chosen file, which Python reads with every category', async () => {
  const dir = await makeTempDir();
  const chosen = join(dir, 'talvo.ics');
  const probe = await fileProbe(chosen);
  try {
    const run = await runHost(
      `${HELPERS}
      window.EventStorage.addEvent('2026-05-01', { title: 'Tea', time: '16:00', eventDate: '2026-05-01' });
      window.openCalendarExport();
      document.querySelector('.ce-export').click();
      await probe(${JSON.stringify(probe.url)}, { choose: 1 });
      await statusSays('.ce-status', /Saved|could not/);
      return document.querySelector('.ce-status').textContent;`,
      { env: ENV },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.match(run.result, /^✅ Saved .* to .*talvo\.ics/);
    const year = new Date().getFullYear();
    const read = JSON.parse(
      execFileSync(
        '/usr/bin/python3',
        [READER, chosen, `${year}-01-01`, `${year + 2}-01-01`, ENV.TZ],
        {
          encoding: 'utf8',
          maxBuffer: 64 * 1024 * 1024,
        },
      ),
    );
    assert.deepEqual(read.errors, []);
    const categories = new Set(read.days.map(([category]) => category));
    for (const category of ['Talvo dates', 'Talvo feasts', 'Moons and eclipses']) {
      assert.ok(categories.has(category), category);
    }
  } finally {
    probe.close();
    await removeDir(dir);
  }
});

test('a kept file changes on disk after an edit, in this run and the next, until it is turned off', async () => {
  const dir = await makeTempDir();
  const profile = await makeTempDir('talvo-data-');
  const kept = join(dir, 'phone', 'talvo.ics');
  await mkdir(join(dir, 'phone'));
  const probe = await fileProbe(kept);
  const url = JSON.stringify(probe.url);
  try {
    const first = await runHost(
      `${HELPERS}
      window.openCalendarExport();
      document.querySelector('.ce-keep').click();
      await probe(${url}, { choose: 1 });
      await statusSays('.ce-kept-state', /^Kept up to date/);
      await fileHolds(${url}, 'UID:am-date-');
      window.EventStorage.addEvent('2026-05-01', { title: 'Tea with Ana', eventDate: '2026-05-01' });
      await fileHolds(${url}, 'SUMMARY:Tea with Ana');
      return document.querySelector('.ce-kept-state').textContent;`,
      { dataDir: profile, env: ENV },
    );
    assert.equal(first.code, 0, first.stdout + first.stderr);
    assert.match(first.result, /Kept up to date: .*phone\/talvo\.ics/);

    // The next run writes the same file without asking, then turning it off leaves it.
    const second = await runHost(
      `${HELPERS}
      window.EventStorage.addEvent('2026-06-01', { title: 'Choir', eventDate: '2026-06-01' });
      await fileHolds(${url}, 'SUMMARY:Choir');
      window.openCalendarExport();
      await statusSays('.ce-kept-state', /^Kept up to date/);
      document.querySelector('.ce-stop').click();
      await statusSays('.ce-kept-state', /^Off/);
      return await window.__SOLLUM__.feed.path();`,
      { dataDir: profile, env: ENV },
    );
    assert.equal(second.code, 0, second.stdout + second.stderr);
    assert.equal(second.result, null, 'the host forgot the path');
    const text = await readFile(kept, 'utf8');
    assert.match(text, /SUMMARY:Tea with Ana\r\n/);
    assert.match(text, /SUMMARY:Choir\r\n/);

    const third = await runHost(
      'return await window.__SOLLUM__.feed.write("x").catch((e) => e.message);',
      {
        dataDir: profile,
        env: ENV,
      },
    );
    assert.equal(third.result, 'no calendar file is chosen to keep up to date');
    assert.equal(await readFile(kept, 'utf8'), text, 'the file stays as it was');
  } finally {
    probe.close();
    await removeDir(dir);
    await removeDir(profile);
  }
});
