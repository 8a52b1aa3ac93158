// Typing in the real window while the machine is busy: a quick burst of
// letters into a title field, then a click on the next field at once. Every
// letter must land in the title, none dropped and none carried over into the
// field clicked next.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpus } from 'node:os';
import { runHost, startProbe, viewableWindows } from './host-harness.js';

const BURST = 'abcdefghijklmnopqrst';

/** Busy loops on every core, ended by `stop()`. */
function startCpuHogs() {
  const hogs = cpus().map(() =>
    spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }),
  );
  return {
    stop: () => {
      for (const hog of hogs) hog.kill('SIGKILL');
    },
  };
}

function mainWindowOrigin() {
  const main = viewableWindows().find((w) => w.name === 'Talvo Calendar' && w.width >= 800);
  const info = execFileSync('xwininfo', ['-id', main.id], { encoding: 'utf8' });
  return {
    id: main.id,
    left: Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]),
    top: Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]),
  };
}

/** Types the burst into the focused window and clicks at (x, y) of the page straight after. */
function typeBurstThenClick(x, y) {
  const { id, left, top } = mainWindowOrigin();
  execFileSync('xdotool', ['windowfocus', '--sync', id]);
  const hogs = startCpuHogs();
  try {
    // `type` takes every argument after it as text: the click is a command of its own.
    execFileSync('xdotool', ['type', '--delay', '12', BURST]);
    execFileSync('xdotool', ['mousemove', String(left + x), String(top + y), 'click', '1']);
  } finally {
    hogs.stop();
  }
}

// Each case opens its form, focuses the title and names the field clicked next.
const CASES = [
  {
    name: 'the event dialog',
    title: 'event-title',
    next: 'event-time',
    open: `
      const cell = document.querySelector('#calendar .day-cell[data-date-key]:not(.empty)');
      window.openEventModal(cell.dataset.dateKey, cell.dataset.displayDate, null, true);
      document.getElementById('event-form-toggle').click();`,
  },
  {
    name: 'the quick-add field of all events',
    title: 'quick-add-title',
    next: 'quick-add-year',
    open: `document.getElementById('view-all-events-btn').click();`,
  },
];

for (const { name, title, next, open } of CASES) {
  test(`a burst typed into ${name} keeps every letter when the next field is clicked at once, with the CPU busy`, async () => {
    const probe = await startProbe(async (params) => {
      typeBurstThenClick(Number(params.get('x')), Number(params.get('y')));
      return true;
    });
    try {
      const run = await runHost(`
        ${open}
        const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        await frame();
        const title = document.getElementById(${JSON.stringify(title)});
        const next = document.getElementById(${JSON.stringify(next)});
        title.focus();
        let keys = 0;
        window.addEventListener('keydown', () => keys++, true);
        const box = next.getBoundingClientRect();
        const x = Math.round(box.left + box.width / 2);
        const y = Math.round(box.top + box.height / 2);
        await fetch(${JSON.stringify(probe.url)} + '?x=' + x + '&y=' + y);
        // Every key and the click have been handled by the page.
        while (keys < ${BURST.length} || document.activeElement !== next) await frame();
        await frame();
        return { title: title.value, next: next.value, keys };`);
      assert.equal(run.error, undefined, run.stdout + run.stderr);
      assert.deepEqual(run.result, { title: BURST, next: '', keys: BURST.length });
    } finally {
      probe.close();
    }
  });
}
