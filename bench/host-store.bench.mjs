// The event store on the host's database, in the real host under Xvfb
// (scripts/bench runs this file inside xvfb-run): one save until "💾 Saved"
// shows with 5,000 and with 100,000 stored events, start-up to "ready" and a
// year render with 50,000, the database's size per 1,000 events and the PSS
// of the host with its web processes holding 50,000.
//
// The profiles are written straight into a database file of the host's own
// schema (tests/host/seedDatabase.js), so that seeding costs no page time.
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir, removeDir, runHost } from '../tests/host/host-harness.js';
import { seededProfile } from '../tests/host/seedDatabase.js';
import { median, row, treeMemory } from './lib.mjs';

const SAVES = 15;
// Each save, once the start-up's drawing and snapshot are done: add an event
// and wait until it is on disk, the moment "💾 Saved" is set. (While saves
// follow each other the flash stays up, as it does for the user; painting it
// anew each time would measure the window's repaint instead.)
const SAVE_SCRIPT = `
await window.renderingCompletePromise;
await new Promise((resolve) => setTimeout(resolve, 3000));
const times = [];
for (let i = 0; i < ${SAVES} + 2; i++) {
  await new Promise((resolve) => setTimeout(resolve, 50));
  const started = performance.now();
  window.EventStorage.addEvent('2026-12-17', { title: 'save ' + i });
  if (!(await window.storeSettled())) throw new Error('a save was refused');
  if (i >= 2) times.push(performance.now() - started);
}
return times;`;

const RENDER_SCRIPT = `
const times = [];
for (let i = 0; i < 13; i++) {
  const started = performance.now();
  window.renderCardCalendar(1950 + i * 7);
  await window.renderingCompletePromise;
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  if (i >= 2) times.push(performance.now() - started);
}
return { times, ready: performance.getEntriesByName('calendar-ready')[0]?.startTime ?? null };`;

async function inProfile(dataDir, script, onStart) {
  const run = await runHost(script, { dataDir, onStart });
  if (run.result === undefined) throw new Error(`the host failed: ${run.stdout}${run.stderr}`);
  return run.result;
}

async function main() {
  for (const count of [5000, 100000]) {
    const dataDir = await seededProfile(count);
    try {
      const times = await inProfile(dataDir, SAVE_SCRIPT);
      row(
        'store (host, database)',
        `one save to disk and "Saved", ${count} events`,
        median(times),
        'ms',
        '≤ 20 ms',
      );
    } finally {
      await removeDir(dataDir);
    }
  }

  const empty = await makeTempDir('talvo-store-bench-');
  const full = await seededProfile(50000);
  try {
    const bytes = statSync(join(full, 'events.db')).size;
    row('store (host, database)', 'database size per 1,000 events', bytes / 50 / 1024, 'KiB');
    const renders = { empty: [], full: [] };
    const readies = { empty: [], full: [] };
    let peak = 0;
    for (let i = 0; i < 3; i++) {
      for (const [name, dir] of [
        ['empty', empty],
        ['full', full],
      ]) {
        let sampler;
        const result = await inProfile(dir, RENDER_SCRIPT, (child) => {
          if (name !== 'full') return;
          sampler = setInterval(() => (peak = Math.max(peak, treeMemory(child.pid).pss)), 50);
        });
        clearInterval(sampler);
        renders[name].push(median(result.times));
        readies[name].push(result.ready);
      }
    }
    row(
      'store (host, database)',
      'page start to "ready", 50,000 events',
      median(readies.full),
      'ms',
      '≤ 2000 ms',
    );
    row('store (host, database)', '  the same, no events', median(readies.empty), 'ms');
    const ratio = median(renders.full) / median(renders.empty);
    row('store (host, database)', 'year render, 50,000 events', median(renders.full), 'ms');
    row('store (host, database)', '  the same, no events', median(renders.empty), 'ms');
    row('store (host, database)', '  ratio', `${ratio.toFixed(2)} ×`, '', '≤ 1.5 ×');
    row('store (host, database)', 'peak PSS with 50,000 events', peak / 1024, 'MiB');
  } finally {
    await removeDir(empty);
    await removeDir(full);
  }
}

await main();
