// The real host under Xvfb (scripts/bench runs this file inside xvfb-run):
// cold start to "ready" and peak memory of the host with its web processes.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { median, row, treeMemory } from './lib.mjs';

const HOST = new URL('../build/talvo-calendar', import.meta.url).pathname;
const RUNS = 5;
const SAMPLE_MS = 50;

/** Starts the host with a fresh data folder and `script` as its automation script. */
function startHost(script) {
  const dir = mkdtempSync(join(tmpdir(), 'talvo-bench-'));
  writeFileSync(join(dir, 'script.js'), script);
  const child = spawn(HOST, [], {
    env: {
      ...process.env,
      TALVO_AUTOMATION: join(dir, 'script.js'),
      TALVO_DATA_DIR: join(dir, 'data'),
    },
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let output = '';
  child.stdout.on('data', (chunk) => (output += chunk));
  const closed = new Promise((resolve) => child.on('close', resolve)).then(() => {
    rmSync(dir, { recursive: true, force: true });
    if (!output.includes('AUTOMATION_RESULT')) throw new Error(`the host failed: ${output}`);
  });
  const answered = new Promise((resolve) => {
    child.stdout.on('data', () => {
      if (output.includes('AUTOMATION_RESULT')) resolve(performance.now());
    });
  });
  return { child, answered, closed, output: () => output };
}

/**
 * Milliseconds from spawning the host until it reports the page ready, and
 * the host's share of them: until the page's navigation starts.
 */
async function coldStart() {
  const spawnedAt = Date.now();
  const started = performance.now();
  const host = startHost('return performance.timeOrigin;');
  const result = await Promise.race([host.answered, host.closed]);
  await host.closed;
  const navigationStart = Number(host.output().match(/AUTOMATION_RESULT (\S+)/)[1]);
  return { ready: result - started, hostShare: navigationStart - spawnedAt };
}

/**
 * Peak summed memory while the host starts and then shows the page for 2 s,
 * and each process's own peak PSS (these peaks need not coincide).
 */
async function peakMemory() {
  const host = startHost('await new Promise((resolve) => setTimeout(resolve, 2000));');
  const peak = { rss: 0, pss: 0, byProcess: new Map() };
  const sampler = setInterval(() => {
    const now = treeMemory(host.child.pid);
    peak.rss = Math.max(peak.rss, now.rss);
    peak.pss = Math.max(peak.pss, now.pss);
    for (const [name, pss] of now.byProcess) {
      peak.byProcess.set(name, Math.max(peak.byProcess.get(name) ?? 0, pss));
    }
  }, SAMPLE_MS);
  await host.closed.finally(() => clearInterval(sampler));
  return peak;
}

async function main() {
  const starts = [];
  for (let i = 0; i < RUNS; i++) starts.push(await coldStart());
  const ready = median(starts.map((s) => s.ready));
  row('host (Xvfb)', 'cold start to "ready" (median of 5)', ready, 'ms', '≤ 1000 ms');
  const share = median(starts.map((s) => s.hostShare));
  row('host (Xvfb)', '  of which spawn to page navigation start', share, 'ms');

  const peaks = [];
  for (let i = 0; i < RUNS; i++) peaks.push(await peakMemory());
  const mib = (kib) => kib / 1024;
  row('host (Xvfb)', 'peak RSS, host + web processes', mib(median(peaks.map((p) => p.rss))), 'MiB');
  row(
    'host (Xvfb)',
    'peak PSS, host + web processes',
    mib(median(peaks.map((p) => p.pss))),
    'MiB',
    '≤ 250 MB',
  );
  const names = new Set(peaks.flatMap((p) => [...p.byProcess.keys()]));
  for (const name of [...names].sort()) {
    const own = median(peaks.map((p) => p.byProcess.get(name) ?? 0));
    row('host (Xvfb)', `  peak PSS of ${name} alone`, mib(own), 'MiB');
  }
}

await main();
