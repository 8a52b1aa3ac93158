// Helpers for the benchmark scripts: medians over repeated runs and one
// table row per measure.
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

/**
 * Times window.renderCardCalendar in a loaded page for a different year of
 * 1900–2100 each run, waiting for each render to complete; answers the ms
 * of the runs after the warm-up.
 */
export function yearRenderTimes(page, { runs = 21, warmup = 6 } = {}) {
  return page.evaluate(
    async ({ runs, warmup }) => {
      const out = [];
      for (let i = 0; i < warmup + runs; i++) {
        const year = 1900 + ((i * 37) % 201);
        const t0 = performance.now();
        window.renderCardCalendar(year);
        out.push(performance.now() - t0);
        await window.renderingCompletePromise;
      }
      return out.slice(warmup);
    },
    { runs, warmup },
  );
}
