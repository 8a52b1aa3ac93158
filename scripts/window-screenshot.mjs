// Takes the README's screenshot of the real window: starts the built host
// under the current X server (run it with xvfb-run) through its automation
// seam, adds two sample events to this month (the card the window opens on)
// in a fresh profile, and captures the whole window while the script waits: on
// a 1366 × 768 screen the window is fitted to it, so the picture is the first
// screen a laptop shows. Scaled to 75 % and reduced to 256 colours to keep the
// file small.
//   xvfb-run -a -s "-screen 0 1366x768x24" node scripts/window-screenshot.mjs docs/window.png
import { execFileSync } from 'node:child_process';
import { runHost, startProbe, viewableWindows } from '../tests/host/host-harness.js';

const out = process.argv[2] ?? 'docs/window.png';
const probe = await startProbe(() => {
  const window = viewableWindows().find((w) => w.name === 'Talvo Calendar');
  if (!window) throw new Error('the window is not shown');
  execFileSync('import', ['-window', window.id, '-resize', '75%', '-colors', '256', `png8:${out}`]);
  return out;
});
try {
  const run = await runHost(`
    // In this month, the card the window opens on.
    const today = new Date();
    const day = (d) =>
      today.getFullYear() + '-' + String(today.getMonth() + 1).padStart(2, '0') + '-' + String(d).padStart(2, '0');
    window.EventStorage.addEvent(day(8), { title: 'Reading group', time: '19:30' });
    window.EventStorage.addEvent(day(20), { title: 'Visit Anna' });
    await window.storeSettled();
    window.updateCalendarFromInputs();
    await new Promise((r) => setTimeout(r, 4000));
    const answer = await (await fetch(${JSON.stringify(probe.url)})).json();
    if (!answer.ok) throw new Error(answer.error);
    return answer.value;`);
  if (run.code !== 0) throw new Error(run.stdout + run.stderr);
  console.log(`${out} written`);
} finally {
  probe.close();
}
