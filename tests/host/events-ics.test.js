// Calendar files in the real host: "Export .ics" writes the events through the
// real save dialog, and the file reads back into an empty store unchanged.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { chooseInSaveDialog, makeTempDir, removeDir, runHost, startProbe } from './host-harness.js';

test('export .ics writes the calendar file chosen in the save dialog', async () => {
  const dir = await makeTempDir();
  const chosen = join(dir, 'family.ics');
  const probe = await startProbe(() => chooseInSaveDialog(chosen));
  try {
    const run = await runHost(
      `const S = window.EventStorage;
      S.addEvent('2026-05-01', { title: 'Tea, <b>party</b>', time: '16:00', eventDate: '2026-05-01' });
      S.addRepeatingEvent({ title: 'Choir', isRepeating: true, repeatType: 'gregorian',
        repeatFrequency: 'weekly', originalDate: '2026-01-06', eventDate: '2026-01-06', time: '' });
      const before = JSON.stringify(S.getAllEventsForLinking());
      const outcome = window.exportIcs();
      await fetch(${JSON.stringify(probe.url)});
      return { outcome: await outcome, before };`,
      { env: { GSETTINGS_BACKEND: 'memory' } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.equal(run.result.outcome, 'saved');
    const text = await readFile(chosen, 'utf8');
    assert.match(text, /^BEGIN:VCALENDAR\r\nVERSION:2\.0\r\n/);
    assert.match(text, /SUMMARY:Tea\\, <b>party<\/b>\r\n/);
    assert.match(text, /RRULE:FREQ=WEEKLY\r\n/);
    assert.match(text, /END:VCALENDAR\r\n$/);

    // The written file, imported into a fresh profile, gives the same events.
    const back = await runHost(
      `const result = window.importIcsFile(new Blob([${JSON.stringify(text)}]));
      await result;
      return JSON.stringify(window.EventStorage.getAllEventsForLinking());`,
    );
    assert.equal(back.code, 0, back.stdout + back.stderr);
    assert.deepEqual(JSON.parse(back.result), JSON.parse(run.result.before));
  } finally {
    probe.close();
    await removeDir(dir);
  }
});
