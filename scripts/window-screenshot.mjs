// Takes the README's screenshot of the real window: starts the built host
// under the current X server (run it with xvfb-run) through its automation
// seam, adds two sample events to January in a fresh profile, and captures the window
// while the script waits. The top of the window is kept, scaled to 75 % and
// reduced to 256 colours to keep the file small.
//   xvfb-run -a -s "-screen 0 1200x2100x24" node scripts/window-screenshot.mjs docs/window.png
import { execFileSync } from 'node:child_process';
import { runHost, startProbe, viewableWindows } from '../tests/host/host-harness.js';

const out = process.argv[2] ?? 'docs/window.png';
const probe = await startProbe(() => {
  const window = viewableWindows().find((w) => w.name === 'Talvo Calendar');
  if (!window) throw new Error('the window is not shown');
  execFileSync('import', [
    '-window',
    window.id,
    '-crop',
    '1080x1400+0+0',
    '+repage',
    '-resize',
    '75%',
    '-colors',
    '256',
    `png8:${out}`,
  ]);
  return out;
});
try {
  const run = await runHost(`
    // In January of this year, the first card the window shows.
    const jan = (d) => new Date().getFullYear() + '-01-' + String(d).padStart(2, '0');
    window.EventStorage.addEvent(jan(8), { id: String(Date.now()), title: 'Reading group', time: '19:30' });
    window.EventStorage.addEvent(jan(20), { id: String(Date.now() + 1), title: 'Visit Anna' });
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
