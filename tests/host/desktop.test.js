// The host as a desktop citizen: reminders as notifications on a private
// session bus, a year printed to PDF, and the window state kept between runs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  makeTempDir,
  removeDir,
  runHost,
  startProbe,
  viewableWindows,
  WAIT_FOR,
} from './host-harness.js';
import { ADD_DUE_EVENT } from './privateBus.js';

const here = dirname(fileURLToPath(import.meta.url));
const SERVICE = join(here, 'support/notification-service.py');
const TITLE = 'Talvo Calendar';

/** A launcher: a private session bus with the stand-in service on it, then the host. */
const withNotificationService = [
  'dbus-run-session',
  '--',
  'sh',
  '-c',
  `/usr/bin/python3 '${SERVICE}' &
   i=0; while [ ! -e "$NOTIFY_RECORD.ready" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done
   exec "$0" "$@"`,
];

async function readRecord(file) {
  const text = await readFile(file, 'utf8').catch(() => '');
  return text.trim()
    ? text
        .trim()
        .split('\n')
        .map((line) => JSON.parse(line))
    : [];
}

test('a due reminder posts exactly one notification; its click opens the day', async () => {
  const dir = await makeTempDir();
  const record = join(dir, 'notifications.jsonl');
  try {
    const run = await runHost(
      `${ADD_DUE_EVENT}
      ${WAIT_FOR}
      window.runReminderCheck();
      window.runReminderCheck();
      // The stand-in clicks the notification; the host brings the day's dialog up.
      await waitFor(() => document.getElementById('event-modal').classList.contains('active'));
      // A later run posts nothing more: it resolves once whatever it posts is posted.
      await window.runReminderCheck();
      return { dateKey, dialog: document.getElementById('modal-date-title').textContent,
               open: document.getElementById('event-modal').classList.contains('active'),
               listed: document.getElementById('events-container').textContent };`,
      {
        launcher: withNotificationService,
        env: { NOTIFY_RECORD: record, NOTIFY_CLICK: '1' },
      },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const posted = await readRecord(record);
    assert.equal(posted.length, 1, JSON.stringify(posted));
    const [notice] = posted;
    assert.equal(notice.app, TITLE);
    assert.equal(notice.icon, 'talvo-calendar');
    assert.equal(notice.desktopEntry, 'org.talvocalendar.Talvo');
    // The service reads markup: the page's text arrives escaped, shown as typed.
    assert.equal(notice.summary, 'Call <Ada> & Bo');
    assert.match(notice.body, /^In (1 minute|less than 1 minute), at \d{1,2}:\d\d [AP]M\n/);
    assert.match(notice.body, /\n\w{3} \d{1,2}, \d{4} AD · \d{1,2} [\w ]+, \d{4} AM$/);
    assert.deepEqual(notice.actions, ['default', 'Open']);
    assert.equal(run.result.open, true);
    assert.match(run.result.listed, /Call <Ada> & Bo/);
  } finally {
    await removeDir(dir);
  }
});

test('five reminders due at once: three notifications and one that counts the other two', async () => {
  const dir = await makeTempDir();
  const record = join(dir, 'notifications.jsonl');
  try {
    const run = await runHost(
      `${ADD_DUE_EVENT}
      for (let i = 2; i <= 5; i++)
        window.EventStorage.addEvent(dateKey, { title: 'Call ' + i, time, reminder: '1 minute before' });
      // Each run resolves once its notices are posted; the second finds none new.
      await window.runReminderCheck();
      await window.runReminderCheck();
      return null;`,
      { launcher: withNotificationService, env: { NOTIFY_RECORD: record } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const posted = await readRecord(record);
    assert.deepEqual(
      posted.map((n) => n.summary),
      ['Call <Ada> & Bo', 'Call 2', 'Call 3', '2 more reminders'],
    );
  } finally {
    await removeDir(dir);
  }
});

test('without a notification service the reminder stays in the page, without errors', async () => {
  const run = await runHost(
    `${ADD_DUE_EVENT}
    const post = window.__SOLLUM__.notifications.postReminder;
    const refused = await post({ title: 'x', body: '', dateKey }).then(() => null, (e) => e.message);
    const badDay = await post({ title: 'x', body: '', dateKey: '../../etc' }).then(() => null, (e) => e.message);
    await window.runReminderCheck();
    return { refused, badDay, status: document.getElementById('status-msg').textContent };`,
    { env: { DBUS_SESSION_BUS_ADDRESS: 'disabled:' } },
  );
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.match(run.result.refused, /no session bus/);
  assert.match(run.result.badDay, /is not a day/);
  assert.match(run.result.status, /ready/i);
});

test('TALVO_PRINT_TO prints the year to a PDF: every card once, none cut across pages', async () => {
  const dir = await makeTempDir();
  const pdf = join(dir, 'year.pdf');
  try {
    const run = await runHost(`window.renderCardCalendar(2026); return window.currentYear;`, {
      env: { TALVO_PRINT_TO: pdf },
    });
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const pages = Number(
      execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1],
    );
    const headers = [];
    for (let p = 1; p <= pages; p++) {
      const text = execFileSync('pdftotext', ['-f', `${p}`, '-l', `${p}`, '-layout', pdf, '-'], {
        encoding: 'utf8',
      });
      const lines = text.split('\n').filter((line) => line.trim());
      // The first page opens with the year's title line.
      if (p === 1) assert.match(lines.shift(), /^\s*2026 AD — Gregorian \+ Talvo Calendar/);
      // A page that began inside a card would start with its weeks, not a month header.
      assert.match(lines[0], /^\s*\w+ \(\d+\) 2026 AD · /, `page ${p} starts inside a card`);
      headers.push(...lines.filter((l) => /^\s*\w+ \(\d+\) 2026 AD · /.test(l)));
    }
    assert.equal(headers.length, 12, `${pages} pages: ${headers.join('\n')}`);
    // Page 1 as a picture: the dark month-header bars of its cards are there.
    execFileSync('pdftoppm', ['-r', '30', '-f', '1', '-l', '1', '-gray', pdf, join(dir, 'page')]);
    const [picture] = (await readdir(dir)).filter((name) => name.endsWith('.pgm'));
    assert.ok(headerBars(await readFile(join(dir, picture))) >= 2);
  } finally {
    await removeDir(dir);
  }
});

/** Counts the bands of rows of a binary PGM that are mostly dark (the card headers). */
function headerBars(pgm) {
  const [, width, height] = pgm
    .subarray(0, 40)
    .toString('latin1')
    .match(/^P5\s+(\d+)\s+(\d+)\s+255\s/)
    .map(Number);
  const start = pgm.length - width * height;
  let bars = 0;
  let inBar = false;
  for (let y = 0; y < height; y++) {
    let dark = 0;
    for (let x = 0; x < width; x++) if (pgm[start + y * width + x] < 110) dark++;
    const isBar = dark > width * 0.5;
    if (isBar && !inBar) bars++;
    inBar = isBar;
  }
  return bars;
}

test('the window reopens at the size and place it was left', async () => {
  const profile = await makeTempDir();
  const probe = await startProbe(async () => {
    const main = viewableWindows().find((w) => w.name === TITLE);
    execFileSync('xdotool', ['windowsize', '--sync', main.id, '900', '700']);
    execFileSync('xdotool', ['windowmove', '--sync', main.id, '40', '60']);
    return 'moved';
  });
  try {
    const first = await runHost(
      `${WAIT_FOR}
      await fetch(${JSON.stringify(probe.url)});
      await waitFor(() => innerWidth === 900);
      return [innerWidth, innerHeight];`,
      { dataDir: profile },
    );
    assert.deepEqual(first.result, [900, 700], first.stdout + first.stderr);
    const second = await runHost('return [innerWidth, innerHeight, screenX, screenY];', {
      dataDir: profile,
    });
    assert.deepEqual(second.result, [900, 700, 40, 60]);
  } finally {
    probe.close();
    await removeDir(profile);
  }
});

test('on a screen smaller than 1080 x 2000 the window opens fitted to it', async () => {
  const profile = await makeTempDir();
  try {
    // A damaged state file counts as none: the default size, fitted.
    await import('node:fs/promises').then((fs) =>
      fs.writeFile(join(profile, 'window-state'), 'width=oops\n'),
    );
    const run = await runHost('return [innerWidth, innerHeight];', {
      dataDir: profile,
      launcher: ['xvfb-run', '-a', '-s', '-screen 0 1024x768x24'],
    });
    assert.deepEqual(run.result, [1024, 768], run.stdout + run.stderr);
  } finally {
    await removeDir(profile);
  }
});
