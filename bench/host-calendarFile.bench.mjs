// The calendar file in the real host under Xvfb (scripts/bench runs this file
// inside xvfb-run): ten years with every category, 5,000 stored events among
// them, from the call to the finished text, and the longest stretch the page
// could not answer meanwhile (the largest gap between turns of a timer that
// re-arms itself at once: what input would have waited at worst).
import { removeDir, runHost } from '../tests/host/host-harness.js';
import { seededProfile } from '../tests/host/seedDatabase.js';
import { median, row } from './lib.mjs';

const script = (categories) => `
await window.renderingCompletePromise;
await new Promise((resolve) => setTimeout(resolve, 500));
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
  categories: new Set(${JSON.stringify(categories)}),
});
const ms = performance.now() - started;
running = false;
return [{ ms, longest, bytes: new Blob([built.text]).size }];`;

// The automation script has 20 seconds: one build per launch (the first export
// of a session, as a user meets it), several launches.
const dataDir = await seededProfile(5000);
const EVERY = ['amDates', 'feasts', 'moons', 'holidays', 'events'];
const area = 'calendar file (host)';
try {
  for (const [label, categories] of [
    ['every category, 5,000 events', EVERY],
    ['the calendar only (no own events)', EVERY.slice(0, 4)],
  ]) {
    const runs = [];
    for (let launch = 0; launch < 3; launch++) {
      const run = await runHost(script(categories), { dataDir });
      if (run.result === undefined) throw new Error(`the host failed: ${run.stdout}${run.stderr}`);
      runs.push(...run.result);
    }
    row(area, `10 years, ${label}`, median(runs.map((r) => r.ms)), 'ms', '≤ 2000 ms');
    row(area, `  longest unanswered stretch meanwhile`, median(runs.map((r) => r.longest)), 'ms');
    row(area, `  file size`, runs[0].bytes / 1024, 'KiB');
  }
} finally {
  await removeDir(dataDir);
}
