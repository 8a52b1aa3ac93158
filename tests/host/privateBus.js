// A private session bus with the stand-in notification service on it, shared
// by several programs of one test (the background reminder service, windows),
// and a way to start the reminder service on it.
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { HOST } from './host-harness.js';

const here = dirname(fileURLToPath(import.meta.url));
const STAND_IN = join(here, 'support/notification-service.py');

/**
 * A page script adding an event today (or tomorrow, just after midnight) at the
 * next whole minute, with "1 minute before": its reminder is due now.
 */
export const ADD_DUE_EVENT = `
  const pad = (n) => String(n).padStart(2, '0');
  const at = new Date(Date.now() + 60000);
  const dateKey = at.getFullYear() + '-' + pad(at.getMonth() + 1) + '-' + pad(at.getDate());
  const time = pad(at.getHours()) + ':' + pad(at.getMinutes());
  window.EventStorage.addEvent(dateKey, { title: 'Call <Ada> & Bo', time, reminder: '1 minute before' });
`;

/** Resolves with fn()'s first truthy answer, asked every 100 ms; fails after `limitMs`. */
export async function waitFor(fn, what, limitMs = 60_000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** The notifications the stand-in has recorded, oldest first. */
export async function readNotifications(record) {
  const text = await readFile(record, 'utf8').catch(() => '');
  return text
    .split('\n')
    .filter((line) => line.trim())
    .map((line) => JSON.parse(line));
}

/**
 * Starts `dbus-run-session` with the stand-in on it (its options, such as
 * NOTIFY_ACTIONS, in `env`). Answers {address, record, notifications(), stop()}.
 */
export async function startPrivateBus(dir, env = {}) {
  const record = join(dir, 'notifications.jsonl');
  const addressFile = join(dir, 'bus-address');
  const child = spawn(
    'dbus-run-session',
    [
      '--',
      'sh',
      '-c',
      `/usr/bin/python3 '${STAND_IN}' &
       i=0; while [ ! -e "$NOTIFY_RECORD.ready" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done
       echo "$DBUS_SESSION_BUS_ADDRESS" > '${addressFile}'
       exec sleep infinity`,
    ],
    { env: { ...process.env, NOTIFY_RECORD: record, ...env }, detached: true, stdio: 'ignore' },
  );
  const address = await waitFor(
    () =>
      readFile(addressFile, 'utf8').then(
        (text) => text.trim(),
        () => '',
      ),
    'the private session bus',
  );
  return {
    address,
    record,
    notifications: () => readNotifications(record),
    stop: () => process.kill(-child.pid, 'SIGKILL'),
  };
}

/**
 * Starts `talvo-calendar --background` on the profile and the bus, with the
 * clock seam switched on (TALVO_CLOCK_* in `env`). Answers {stderr(), ended, stop()}.
 */
export function startReminderService(profile, bus, env = {}) {
  const child = spawn(HOST, ['--background'], {
    env: {
      ...process.env,
      TALVO_DATA_DIR: profile,
      DBUS_SESSION_BUS_ADDRESS: bus.address,
      TALVO_TEST_SEAMS: '1',
      ...env,
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const ended = new Promise((resolve) => child.on('close', (code) => resolve(code)));
  return {
    pid: child.pid,
    stderr: () => stderr,
    ended,
    stop: () => {
      child.kill('SIGTERM');
      return ended;
    },
  };
}
