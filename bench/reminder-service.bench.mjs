// The background reminder service's memory: its PSS once it has read a full
// schedule (2,000 reminders) and is waiting for the next one, on a private
// session bus with the stand-in notification service.
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { median, row } from './lib.mjs';
import { startPrivateBus, startReminderService, waitFor } from '../tests/host/privateBus.js';

const RUNS = 5;

async function waitingPss() {
  const dir = await mkdtemp(join(tmpdir(), 'talvo-bench-'));
  const bus = await startPrivateBus(dir);
  try {
    const later = Date.now() + 3600_000;
    const reminders = Array.from({ length: 2000 }, (_, i) => ({
      id: `${i}@2026-12-01`,
      at: later + i * 60_000,
      title: `Reminder ${i}`.padEnd(120, '·'),
      body: 'In 1 hour, at 4:30 PM\nDec 1, 2026 AD · 12 Kislev, 5951 AM',
      dateKey: '2026-12-01',
    }));
    await writeFile(join(dir, 'reminders.json'), JSON.stringify({ version: 1, reminders }));
    const service = startReminderService(dir, bus);
    await waitFor(() => service.stderr().includes('is running'), 'the service');
    // The exec'd service keeps the pid of talvo-calendar --background.
    const rollup = await readFile(`/proc/${service.pid}/smaps_rollup`, 'utf8');
    await service.stop();
    return {
      pss: Number(rollup.match(/^Pss:\s+(\d+)/m)[1]),
      rss: Number(rollup.match(/^Rss:\s+(\d+)/m)[1]),
    };
  } finally {
    bus.stop();
    await rm(dir, { recursive: true, force: true });
  }
}

const runs = [];
for (let i = 0; i < RUNS; i++) runs.push(await waitingPss());
const mib = (kib) => kib / 1024;
row(
  'reminder service',
  'PSS while waiting, 2,000 scheduled',
  mib(median(runs.map((r) => r.pss))),
  'MiB',
  '≤ 15 MB',
);
row(
  'reminder service',
  'RSS while waiting, 2,000 scheduled',
  mib(median(runs.map((r) => r.rss))),
  'MiB',
);
