// The calendar file in the real host under Xvfb (scripts/bench runs this file
// inside xvfb-run): ten years with every category, 5,000 stored events among
// them, from the call to the finished text, and the longest stretch the page
// could not answer meanwhile (the largest gap between turns of a timer that
// re-arms itself at once: what input would have waited at worst).
import { removeDir, runHost } from '../tests/host/host-harness.js';
import { seededProfile } from '../tests/host/seedDatabase.js';
import { median, row } from './lib.mjs';

const SCRIPT = `
await window.renderingCompletePromise;
await new Promise((resolve) => setTimeout(resolve, 500));
const runs = [];
for (let i = 0; i < 2; i++) {
  let longest = 0;
  let last = performance.now();
  let running = true;
  const tick = () => {
    const t = performance.now();
    longest = Math.max(longest, t - last);
    last = t;
    if (running) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  const started = performance.now();
  const built = await window.buildCurrentCalendarFile({
    fromYear: 2026, toYear: 2035, amDatesBy: 'day',
    categories: new Set(['amDates', 'feasts', 'moons', 'holidays', 'events']),
  });
  const ms = performance.now() - started;
  running = false;
  await new Promise((resolve) => setTimeout(resolve, 50));
  if (i >= 1) runs.push({ ms, longest, bytes: new Blob([built.text]).size });
}
return runs;`;

// The automation script has 20 seconds: a few runs per launch, several launches.
const dataDir = await seededProfile(5000);
try {
  const runs = [];
  for (let launch = 0; launch < 3; launch++) {
    const run = await runHost(SCRIPT, { dataDir });
    if (run.result === undefined) throw new Error(`the host failed: ${run.stdout}${run.stderr}`);
    runs.push(...run.result);
  }
  const area = 'calendar file (host)';
  row(
    area,
    '10 years, every category, 5,000 events',
    median(runs.map((r) => r.ms)),
    'ms',
    '≤ 2000 ms',
  );
  row(area, 'longest unanswered stretch meanwhile', median(runs.map((r) => r.longest)), 'ms');
  row(area, 'file size', runs[0].bytes / 1024, 'KiB');
} finally {
  await removeDir(dataDir);
}
