// Helpers for the benchmark scripts: medians over repeated runs and one
// table row per measure.
import { readdirSync, readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { performance } from 'node:perf_hooks';

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

/** Runs fn `runs` times (after `warmup` unmeasured runs) and returns the median ms. */
export async function medianMs(fn, { runs = 11, warmup = 2 } = {}) {
  for (let i = 0; i < warmup; i++) await fn(i);
  const times = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    await fn(i);
    times.push(performance.now() - t0);
  }
  return median(times);
}

/** Prints one table row; value is a number (formatted with unit) or text. */
export function row(area, measure, value, unit = 'ms', target = '') {
  const text = typeof value === 'number' ? `${value.toFixed(value < 10 ? 2 : 1)} ${unit}` : value;
  console.log(
    `| ${area.padEnd(34)} | ${measure.padEnd(44)} | ${text.padStart(12)} | ${target.padStart(10)} |`,
  );
}

/** The process and all its descendants. */
export function processTree(rootPid) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // The process ended while we looked.
    }
  }
  const tree = [rootPid];
  for (let i = 0; i < tree.length; i++) tree.push(...(children.get(tree[i]) ?? []));
  return tree;
}

/**
 * Summed RSS and PSS (KiB) of the process tree, from smaps_rollup, and each
 * process's PSS by its name (host, WebKitWebProcess, WebKitNetworkProcess).
 */
export function treeMemory(rootPid) {
  let rss = 0;
  let pss = 0;
  const byProcess = new Map();
  for (const pid of processTree(rootPid)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const name = basename(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0]);
      const own = Number(rollup.match(/^Pss:\s+(\d+)/m)?.[1] ?? 0);
      rss += Number(rollup.match(/^Rss:\s+(\d+)/m)?.[1] ?? 0);
      pss += own;
      if (name) byProcess.set(name, (byProcess.get(name) ?? 0) + own);
    } catch {
      // The process ended while we looked.
    }
  }
  return { rss, pss, byProcess };
}

/** CPU time (ms, user + system) the process and its descendants have used so far. */
export function treeCpuMs(rootPid) {
  let ticks = 0;
  for (const pid of processTree(rootPid)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]); // utime, stime
    } catch {
      // The process ended while we looked.
    }
  }
  return ticks * 10; // USER_HZ is 100 on Linux
}

/** The desktop window's default size: year steps draw the cards it shows at once. */
export const WINDOW_VIEWPORT = { width: 1080, height: 2000 };

/**
 * Times window.renderCardCalendar in a loaded page for a different year of
 * 1900–2100 each run, waiting for each render to complete; answers the ms
 * of the runs after the warm-up. A year step draws the cards in view at once
 * and the rest after the next frames; `whole` empties the calendar first, so
 * that every card is drawn at once (as at start-up).
 */
export function yearRenderTimes(page, { runs = 21, warmup = 6, whole = false } = {}) {
  return page.evaluate(
    async ({ runs, warmup, whole }) => {
      const out = [];
      for (let i = 0; i < warmup + runs; i++) {
        const year = 1900 + ((i * 37) % 201);
        if (whole) document.getElementById('calendar').replaceChildren();
        const t0 = performance.now();
        window.renderCardCalendar(year);
        out.push(performance.now() - t0);
        await window.renderingCompletePromise;
      }
      return out.slice(warmup);
    },
    { runs, warmup, whole },
  );
}

/** A plain in-memory storage with the five operations: the one the page tests use. */
export { memoryStorage } from '../tests/page/support/memoryStorage.js';

/** A small deterministic generator (mulberry32). */
export function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
