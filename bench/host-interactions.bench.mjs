// Interaction latency in the real host under Xvfb (scripts/bench runs this file
// inside xvfb-run), the window at its default size: each interaction measured
// in the page from the input event to the second animation frame after it
// (by then the frame that shows the result has been painted). Each host run
// stops measuring after BUDGET_MS to stay inside the automation seam's 20 s
// limit; further runs collect the rest of the RUNS samples.
//
// BENCH_BASELINE_HOST=/path/to/an/older/talvo-calendar alternates that build
// with this one, interaction by interaction, so both see the same load on a
// shared machine; BENCH_ONLY=year measures only the interactions so named.
import { HOST, runHost, startProbe } from '../tests/host/host-harness.js';
import { median, row, treeCpuMs } from './lib.mjs';

const RUNS = 10;
const BUDGET_MS = 9000;
const MAX_HOST_RUNS = 8;

// Shared by every script: `measure(act, reset)` runs one unmeasured warm-up,
// then RUNS measured acts, each after the page has settled.
const PRELUDE = `
const RUNS = ${RUNS};
const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const $ = (selector) => {
  const element = document.querySelector(selector);
  if (!element) throw new Error('no element ' + selector);
  return element;
};
async function settle() {
  await window.renderingCompletePromise;
  await frame();
  await pause(60);
}
const scriptStarted = performance.now();
async function waitFor(selector) {
  while (!document.querySelector(selector)) await frame();
}
async function measure(act, reset = async () => {}) {
  const times = [];
  for (let i = -1; i < RUNS; i++) {
    if (i === 0) await fetch(PROBE + '?mark=start');
    if (i >= 0 && performance.now() - scriptStarted > ${BUDGET_MS}) break;
    await settle();
    const started = performance.now();
    await act(i);
    await frame();
    await frame();
    if (i >= 0) times.push(performance.now() - started);
    await reset(i);
  }
  await fetch(PROBE + '?mark=end');
  return times;
}
const wheel = (target, deltaY) => {
  const rect = target.getBoundingClientRect();
  target.dispatchEvent(new WheelEvent('wheel', {
    deltaY, clientX: rect.left + rect.width / 2, clientY: rect.top + rect.height / 2,
    bubbles: true, cancelable: true,
  }));
};
const dateNumber = () => $('#calendar .day-cell:not(.empty) .greg-date, #calendar .day-cell:not(.empty) [data-day-number]');
`;

const INTERACTIONS = [
  {
    name: 'previous/next year',
    target: '≤ 60 ms',
    script: `return measure((i) => $(i % 2 ? '#timeline-prev-btn' : '#timeline-next-btn').click());`,
  },
  {
    name: 'view switch',
    target: '≤ 100 ms',
    script: `return measure((i) => $(i % 2 ? '#dual-view-btn' : '#Talvo-only-btn').click());`,
  },
  {
    name: 'open the day details dialog',
    target: '≤ 100 ms',
    script: `return measure(() => dateNumber().click(), () => window._closeDateInfoModal());`,
  },
  {
    // A place set, as for most users: the dialog also computes and draws the
    // solar panel; a different day each time, so nothing is reused.
    name: 'open the day details dialog at a place',
    target: '≤ 100 ms',
    script: `dateNumber().click();
await pause(300);
$('#solar-btn-jerusalem').click();
await pause(400);
window._closeDateInfoModal();
const numbers = document.querySelectorAll('#calendar .day-cell:not(.empty) .greg-date');
return measure((i) => numbers[20 + i].click(), () => window._closeDateInfoModal());`,
  },
  {
    name: 'solar-panel preset (Jerusalem/London)',
    target: '≤ 100 ms',
    script: `dateNumber().click();
await pause(300);
return measure((i) => $(i % 2 ? '#solar-btn-london' : '#solar-btn-jerusalem').click());`,
  },
  {
    name: 'expand the greatest drifts',
    target: '≤ 100 ms',
    script: `const placeholder = () => $('#year-insights [onclick*="expandGreatestDrifts"]');
return measure(async () => { placeholder().click(); await waitFor('.greatest-drifts-expanded'); },
  () => window.collapseGreatestDrifts($('.greatest-drifts-expanded .drift-block-header')));`,
  },
  {
    name: 'open a drift chart',
    target: '≤ 100 ms',
    script: `$('#year-insights [onclick*="expandGreatestDrifts"]').click();
await waitFor('.drift-chart-btn');
return measure(async () => { $('.drift-chart-btn').click(); await waitFor('#sdc-overlay canvas'); },
  async () => { $('#sdc-close').click(); await pause(100); });`,
  },
  {
    name: 'drift chart: one wheel-zoom step',
    target: '≤ 100 ms',
    script: `$('#year-insights [onclick*="expandGreatestDrifts"]').click();
await waitFor('.drift-chart-btn');
$('.drift-chart-btn').click();
await waitFor('#sdc-overlay canvas');
await pause(300);
const canvas = $('#sdc-overlay canvas');
return measure((i) => wheel(canvas, i % 2 ? 100 : -100));`,
  },
];

/**
 * RUNS times of one interaction in the host at `host` and the CPU time the
 * host and its web processes spent on each, on average (less sensitive to
 * other work on the machine than the times); null when it failed.
 */
async function interactionTimes({ name, script }, host) {
  const times = [];
  let cpuMs = 0;
  for (let run = 0; run < MAX_HOST_RUNS && times.length < RUNS; run++) {
    let child;
    const marks = {};
    const probe = await startProbe((query) => {
      marks[query.get('mark')] = treeCpuMs(child.pid);
    });
    const prelude = `const PROBE = ${JSON.stringify(probe.url)};\n${PRELUDE}`;
    const answer = await runHost(prelude + script, { host, onStart: (c) => (child = c) });
    probe.close();
    if (!Array.isArray(answer.result)) {
      console.error(`${name}: ${answer.error ?? answer.stderr.slice(-400)}`);
      return null;
    }
    times.push(...answer.result);
    cpuMs += marks.end - marks.start;
  }
  return { times: times.slice(0, RUNS), cpuPerInteraction: cpuMs / times.length };
}

function report(label, interaction, measured) {
  const area = `host interactions (Xvfb)${label}`;
  if (!measured) return row(area, interaction.name, 'failed', '', interaction.target);
  const { times, cpuPerInteraction } = measured;
  row(
    area,
    `${interaction.name} (median of ${times.length})`,
    median(times),
    'ms',
    interaction.target,
  );
  row(area, '  worst', Math.max(...times), 'ms');
  row(area, '  CPU time of host + web processes, mean', cpuPerInteraction, 'ms');
}

const baseline = process.env.BENCH_BASELINE_HOST;
const only = process.env.BENCH_ONLY; // a part of an interaction's name
for (const interaction of INTERACTIONS) {
  if (only && !interaction.name.includes(only)) continue;
  if (baseline) report(', baseline', interaction, await interactionTimes(interaction, baseline));
  report('', interaction, await interactionTimes(interaction, HOST));
}
