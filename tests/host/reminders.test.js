// Reminders while the window is closed, on a private session bus with the
// stand-in notification service: the background service posts each reminder
// once, brings a snoozed one back and keeps it over a restart; with the window
// open the window stands down; a reminder that fell while nothing ran is
// listed at the next start; the autostart switch writes and removes its entry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { makeTempDir, removeDir, runHost, startProbe, WAIT_FOR } from './host-harness.js';
import { ADD_DUE_EVENT, startPrivateBus, startReminderService, waitFor } from './privateBus.js';

const ACTIONS = ['default', 'Open', 'snooze-10', 'Snooze 10 min', 'snooze-60', 'Snooze 1 hour'];
const ALL_ACTIONS = [...ACTIONS, 'dismiss', 'Dismiss'];

const countOf = (text, word) => text.split(word).length - 1;

async function writeSchedule(profile, reminders) {
  const text = JSON.stringify({ version: 1, reminders });
  await writeFile(join(profile, 'reminders.json'), text);
}

const readState = async (profile) =>
  JSON.parse(await readFile(join(profile, 'reminder-state.json'), 'utf8'));

test('with the window closed the service posts a due reminder once; a snooze brings it back, also over a restart', async () => {
  const profile = await makeTempDir();
  // The first notification is snoozed for 10 minutes, the second (its return) for an hour.
  const bus = await startPrivateBus(profile, { NOTIFY_ACTIONS: 'snooze-10,snooze-60' });
  // 1200 times faster: ten minutes take half a second, an hour three.
  const seam = { TALVO_CLOCK_SCALE: '1200' };
  try {
    const now = Date.now();
    await writeSchedule(profile, [
      {
        id: '1@2026-12-01',
        at: now - 60_000,
        title: 'Before the start',
        body: '',
        dateKey: '2026-12-01',
      },
      {
        id: '2@2026-12-02',
        at: now + 3000,
        title: 'Dentist',
        body: 'In 1 hour\nDec 2',
        dateKey: '2026-12-02',
      },
      { id: 'x', at: now + 3000, title: '', body: '', dateKey: 'not a day' },
    ]);
    const first = startReminderService(profile, bus, seam);
    await waitFor(() => countOf(first.stderr(), 'REMINDER_SNOOZED') === 2, 'two snoozes');
    const posted = await bus.notifications();
    assert.deepEqual(
      posted.map((n) => n.summary),
      ['Dentist', 'Dentist'],
    );
    assert.deepEqual(posted[0].actions, ALL_ACTIONS);
    assert.equal(posted[0].desktopEntry, 'org.talvocalendar.Talvo');
    assert.match(first.stderr(), /1 damaged entries skipped/);
    await first.stop();
    const kept = await readState(profile);
    assert.deepEqual(
      kept.snoozed.map((s) => s.id),
      ['2@2026-12-02'],
    );

    // The restart repeats nothing and loses no snooze: the hour's snooze comes back.
    const second = startReminderService(profile, bus, seam);
    await waitFor(async () => (await bus.notifications()).length === 3, 'the snoozed reminder');
    await waitFor(() => second.stderr().includes('REMINDER_POSTED'), 'the post to settle');
    assert.equal(countOf(second.stderr(), 'REMINDER_POSTED'), 1, second.stderr());
    assert.deepEqual(
      (await bus.notifications()).map((n) => n.summary),
      ['Dentist', 'Dentist', 'Dentist'],
    );
    assert.deepEqual((await readState(profile)).snoozed, []);
    await second.stop();
  } finally {
    bus.stop();
    await removeDir(profile);
  }
});

test('a second service on the profile stands down', async () => {
  const profile = await makeTempDir();
  const bus = await startPrivateBus(profile);
  try {
    const first = startReminderService(profile, bus);
    await waitFor(() => first.stderr().includes('is running'), 'the service');
    const second = startReminderService(profile, bus);
    assert.equal(await second.ended, 0);
    assert.match(second.stderr(), /already running on this profile/);
    await first.stop();
  } finally {
    bus.stop();
    await removeDir(profile);
  }
});

test('with the window open the reminder is posted once, by the service; its "Open" shows the day in the window', async () => {
  const profile = await makeTempDir();
  const bus = await startPrivateBus(profile, { NOTIFY_ACTIONS: 'default' });
  // The service's clock starts two minutes behind and runs 60 times faster, so
  // the reminder the window just wrote lies ahead of it and comes within two seconds.
  const service = startReminderService(profile, bus, {
    TALVO_CLOCK_OFFSET_S: '-120',
    TALVO_CLOCK_SCALE: '60',
  });
  try {
    await waitFor(() => service.stderr().includes('is running'), 'the service');
    const run = await runHost(
      `${ADD_DUE_EVENT}
      const direct = await window.__SOLLUM__.notifications.postReminder({ title: 'x', body: '', dateKey });
      window.runReminderCheck();
      const modal = document.getElementById('event-modal');
      for (let i = 0; i < 600 && !modal.classList.contains('active'); i++)
        await new Promise((r) => setTimeout(r, 50));
      return { dateKey, direct, open: modal.classList.contains('active'),
               listed: document.getElementById('events-container').textContent };`,
      { dataDir: profile, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr + service.stderr());
    assert.equal(run.result.direct, null);
    assert.equal(run.result.open, true);
    assert.match(run.result.listed, /Call <Ada> & Bo/);
    const posted = await bus.notifications();
    assert.equal(posted.length, 1, JSON.stringify(posted));
    assert.equal(posted[0].summary, 'Call <Ada> & Bo');
    assert.deepEqual(posted[0].actions, ALL_ACTIONS);
    assert.match(run.stderr, /the window was brought forward/);
  } finally {
    await service.stop();
    bus.stop();
    await removeDir(profile);
  }
});

test('a window started by a reminder\'s "Open" shows that day', async () => {
  const dialogTitle = `${WAIT_FOR}
    const modal = document.getElementById('event-modal');
    await waitFor(() => modal.classList.contains('active'));
    return modal.classList.contains('active') && document.getElementById('modal-date-title').textContent;`;
  const withArgument = (argument) => ['sh', '-c', `exec "$0" '${argument}'`];
  const opened = await runHost(dialogTitle, { launcher: withArgument('--open-day=2026-03-19') });
  assert.equal(opened.code, 0, opened.stdout + opened.stderr);
  assert.match(opened.result, /Mar(ch)? 19, 2026/);
});

test('the page writes the schedule; a reminder that fell while nothing ran is listed at the next start and opens its day', async () => {
  const profile = await makeTempDir();
  try {
    const first = await runHost(
      `const pad = (n) => String(n).padStart(2, '0');
      const keyOf = (d) => d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate());
      const past = new Date(Date.now() - 10 * 60000);
      const soon = new Date(Date.now() + 24 * 3600000);
      window.EventStorage.addEvent(keyOf(past), { title: 'Missed <call>', time: pad(past.getHours()) + ':' + pad(past.getMinutes()), reminder: '5 minutes' });
      window.EventStorage.addEvent(keyOf(soon), { title: 'Tomorrow', time: '12:00', reminder: '1 hour' });
      await window.storeSettled();
      // As the window does before it closes: the schedule is brought up to date.
      await window.talvoPrepareToQuit();
      return keyOf(past);`,
      { dataDir: profile },
    );
    assert.equal(first.code, 0, first.stdout + first.stderr);
    const missedDay = first.result;
    const schedule = await waitFor(async () => {
      const text = await readFile(join(profile, 'reminders.json'), 'utf8').catch(() => '');
      return text.includes('Tomorrow') && JSON.parse(text);
    }, 'the schedule with the new event');
    // The last day's instants stay in the schedule, for the service to post what it has not.
    assert.deepEqual(
      schedule.reminders.map((r) => r.title),
      ['Missed <call>', 'Tomorrow'],
    );
    assert.match(schedule.reminders[0].id, /@\d{4}-\d\d-\d\d$/);

    // As if the window had been closed since an hour ago, and no service ran.
    await writeFile(join(profile, 'reminders-seen'), `${Date.now() - 3600_000}\n`);
    const second = await runHost(
      `${WAIT_FOR}
      const box = await waitFor(() => document.getElementById('missed-reminders'));
      const text = box.textContent;
      const focused = document.activeElement.className;
      box.querySelector('.missed-reminder').click();
      const modal = document.getElementById('event-modal');
      await waitFor(() => modal.classList.contains('active'));
      return { text, focused, hidden: box.hidden, open: modal.classList.contains('active'),
               listed: document.getElementById('events-container').textContent };`,
      { dataDir: profile },
    );
    assert.equal(second.code, 0, second.stdout + second.stderr);
    assert.match(second.result.text, /While the calendar was closed/);
    assert.match(second.result.text, /Missed <call>/);
    assert.doesNotMatch(second.result.text, /Tomorrow/);
    assert.equal(second.result.focused, 'missed-reminder');
    assert.equal(second.result.hidden, true);
    assert.equal(second.result.open, true);
    assert.match(second.result.listed, /Missed <call>/);
    assert.ok(missedDay);
  } finally {
    await removeDir(profile);
  }
});

test('the switch "Remind me when the calendar is closed" writes and removes the autostart entry', async () => {
  const profile = await makeTempDir();
  const entry = join(profile, 'config/autostart/org.talvocalendar.Talvo.desktop');
  const probe = await startProbe(() => readFile(entry, 'utf8').catch(() => null));
  try {
    const run = await runHost(
      `${WAIT_FOR}
      const toggle = document.getElementById('closed-reminders-toggle');
      const before = toggle.checked;
      const settle = (want) => waitFor(() => !toggle.disabled && toggle.checked === want);
      toggle.click();
      await settle(true);
      const on = (await (await fetch(${JSON.stringify(probe.url)})).json()).value;
      toggle.click();
      await settle(false);
      const off = (await (await fetch(${JSON.stringify(probe.url)})).json()).value;
      const refusal = (promise) => promise.then(() => null, (error) => error.message);
      const refused = [
        await refusal(window.__SOLLUM__.reminders.setAutostart('yes')),
        await refusal(window.__SOLLUM__.profile.writeReminderSchedule('x'.repeat(4 * 1024 * 1024 + 1))),
      ];
      return { before, on, off, refused, after: await window.__SOLLUM__.reminders.autostart() };`,
      {
        dataDir: profile,
        // The service the switch starts finds no bus and ends at once.
        env: { XDG_CONFIG_HOME: join(profile, 'config'), DBUS_SESSION_BUS_ADDRESS: 'disabled:' },
      },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.equal(run.result.before, false);
    assert.match(run.result.on, /^\[Desktop Entry\]\nType=Application\n/);
    assert.match(run.result.on, /\nExec="[^"]*\/talvo-calendar" --background\n/);
    assert.equal(run.result.off, null);
    assert.equal(run.result.after, false);
    assert.match(run.result.refused[0], /setAutostart needs enabled: true or false/);
    assert.match(run.result.refused[1], /larger than 4 MiB/);
  } finally {
    probe.close();
    await removeDir(profile);
  }
});
