#!/usr/bin/env node
// Measures the .ics importer against python-recurring-ical-events on the
// public test calendars in tests/fixtures/ics-corpus/: each file is imported
// into an empty store and its occurrences (start day, local start time,
// title) read day by day through the calendar's own occurrence resolution,
// then compared with what the reference expands from the same file, under
// each viewer zone (TZ). Files the reference cannot read are left out and
// named. Prints the share of occurrences on the same day and time, per zone
// and in total, and every remaining difference.
//
//   node scripts/ics-corpus-compare.mjs [--zones Europe/Berlin,America/New_York]
//        [--from 2019-01-01] [--to 2029-01-01] [--now 2026-12-17] [files…]
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = fileURLToPath(new URL('..', import.meta.url));
const CORPUS = join(ROOT, 'tests/fixtures/ics-corpus');
const REFERENCE = join(ROOT, 'scripts/ics_corpus_occurrences.py');
const PYTHON = '/usr/bin/python3'; // Debian's, with python3-recurring-ical-events
export const DEFAULTS = {
  zones: ['Europe/Berlin', 'America/New_York'],
  from: '2019-01-01',
  to: '2029-01-01',
  now: '2026-12-17',
};

export const corpusFiles = () =>
  readdirSync(CORPUS)
    .filter((name) => name.endsWith('.ics'))
    .sort()
    .map((name) => join(CORPUS, name));

/** {file: {error} | {occurrences: [[day, time, title]]}} from the reference, in a zone. */
function referenceOccurrences(files, zone, { from, to }) {
  const run = spawnSync(PYTHON, [REFERENCE, '--from', from, '--to', to, ...files], {
    encoding: 'utf8',
    env: { ...process.env, TZ: zone },
    maxBuffer: 1 << 28,
  });
  if (run.status !== 0) throw new Error(`the reference failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

/** The same from this calendar's importer, in a child process running in the zone. */
function ourOccurrences(files, zone, { from, to, now }) {
  const script = fileURLToPath(import.meta.url);
  const args = [script, '--ours', '--zones', zone, '--from', from, '--to', to, '--now', now];
  const run = spawnSync(process.execPath, [...args, ...files], {
    encoding: 'utf8',
    env: { ...process.env, TZ: zone },
    maxBuffer: 1 << 28,
  });
  if (run.status !== 0) throw new Error(`the importer's run failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

/** In the child: import each file into an empty store and read its occurrences day by day. */
async function readOurs(files, zone, { from, to, now }) {
  const { setStorage } = await import('../page/platform/storage.js');
  const { setNow, setTimeZone } = await import('../page/platform/clock.js');
  const { importIcsText } = await import('../page/events/ics/icsFlows.js');
  const { getEventsForDate } = await import('../page/events/days/occurrences.js');
  const { calculateAMFromGregorian } = await import('../page/engine/index.js');
  const { jdnOfKey, keyOfJdn } = await import('../page/events/ics/icsRecurrence.js');
  const { activateRenderCache, deactivateRenderCache } =
    await import('../page/store/renderCache.js');
  setNow(new Date(`${now}T12:00:00Z`));
  setTimeZone(zone);
  const days = [];
  for (let jdn = jdnOfKey(from); jdn < jdnOfKey(to); jdn++) {
    const key = keyOfJdn(jdn);
    const am = calculateAMFromGregorian(key);
    days.push([key, am?.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null]);
  }
  const result = {};
  for (const file of files) {
    const map = new Map();
    setStorage({
      getItem: (key) => (map.has(key) ? map.get(key) : null),
      setItem: (key, value) => map.set(key, String(value)),
      removeItem: (key) => map.delete(key),
      key: (i) => [...map.keys()][i] ?? null,
      get length() {
        return map.size;
      },
    });
    const imported = await importIcsText(readFileSync(file, 'utf8'));
    if (!imported.ok) {
      result[file] = { error: imported.error, occurrences: [] };
      continue;
    }
    const occurrences = [];
    // Read as a render reads: the stored lists once for all the days.
    activateRenderCache();
    for (const [key, amDate] of days) {
      for (const event of getEventsForDate(key, amDate)) {
        occurrences.push([key, event.time || '', event.title ?? '']);
      }
    }
    deactivateRenderCache();
    const { skipped, expanded } = imported.read;
    result[file] = { occurrences, skipped, expanded };
  }
  return result;
}

const occurrenceText = ([day, time, title]) => `${day} ${time || 'all day'} “${title}”`;

/** Matches two lists of occurrences as multisets: {matched, missing, extra}. */
function matchOccurrences(reference, ours) {
  const left = new Map();
  for (const o of reference) {
    const key = JSON.stringify(o);
    left.set(key, (left.get(key) ?? 0) + 1);
  }
  let matched = 0;
  const extra = [];
  for (const o of ours) {
    const key = JSON.stringify(o);
    if (left.get(key) > 0) {
      left.set(key, left.get(key) - 1);
      matched++;
    } else extra.push(o);
  }
  const missing = [...left].flatMap(([key, n]) => Array(n).fill(JSON.parse(key)));
  return { matched, missing, extra };
}

/**
 * Compares the files under each zone. Returns {zones: [{zone, matched,
 * reference, ours, share, files: [{file, matched, missing, extra, skipped}]}],
 * unreadable: [{file, error}], total: {matched, union, share}}. The share is
 * matched / (reference + ours − matched): every occurrence either side that
 * the other lacks counts against it.
 */
export function compareCorpus({ files = corpusFiles(), ...options } = {}) {
  const settings = { ...DEFAULTS, ...options };
  const zones = [];
  const unreadable = new Map();
  for (const zone of settings.zones) {
    const reference = referenceOccurrences(files, zone, settings);
    const readable = files.filter((file) => {
      if (!reference[file].error) return true;
      unreadable.set(file, reference[file].error);
      return false;
    });
    const ours = readable.length ? ourOccurrences(readable, zone, settings) : {};
    const summary = { zone, matched: 0, reference: 0, ours: 0, files: [] };
    for (const file of readable) {
      const mine = ours[file];
      const { matched, missing, extra } = matchOccurrences(
        reference[file].occurrences,
        mine.occurrences,
      );
      summary.matched += matched;
      summary.reference += reference[file].occurrences.length;
      summary.ours += mine.occurrences.length;
      if (missing.length || extra.length) {
        summary.files.push({ file, missing, extra, error: mine.error, skipped: mine.skipped });
      }
    }
    summary.share = summary.matched / (summary.reference + summary.ours - summary.matched || 1);
    zones.push(summary);
  }
  const matched = zones.reduce((n, z) => n + z.matched, 0);
  const union = zones.reduce((n, z) => n + z.reference + z.ours - z.matched, 0);
  return {
    zones,
    unreadable: [...unreadable].map(([file, error]) => ({ file, error })),
    total: { matched, union, share: matched / (union || 1) },
  };
}

const percent = (share) => `${(100 * share).toFixed(2)} %`;

function printReport(report, files) {
  console.log(
    `Files: ${files.length}; left out (the reference cannot read them): ${report.unreadable.length}`,
  );
  for (const { file, error } of report.unreadable) console.log(`  - ${basename(file)}: ${error}`);
  console.log('');
  console.log('| zone | reference | ours | same day and time | share |');
  console.log('|---|---:|---:|---:|---:|');
  for (const z of report.zones) {
    console.log(`| ${z.zone} | ${z.reference} | ${z.ours} | ${z.matched} | ${percent(z.share)} |`);
  }
  const { matched, union, share } = report.total;
  console.log(`| total | | | ${matched} of ${union} | ${percent(share)} |`);
  for (const z of report.zones) {
    console.log(`\nDifferences under ${z.zone}:`);
    for (const f of z.files) {
      console.log(
        `- ${basename(f.file)}: ${f.missing.length} only in the reference, ${f.extra.length} only here`,
      );
      if (f.error) console.log(`    import refused: ${f.error}`);
      for (const s of f.skipped ?? []) console.log(`    skipped “${s.title}”: ${s.reason}`);
      for (const o of f.missing.slice(0, 4)) console.log(`    reference: ${occurrenceText(o)}`);
      for (const o of f.extra.slice(0, 4)) console.log(`    here:      ${occurrenceText(o)}`);
    }
  }
}

function parseArgs(argv) {
  const options = {};
  const files = [];
  let ours = false;
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--ours') ours = true;
    else if (arg === '--zones') options.zones = argv[++i].split(',');
    else if (['--from', '--to', '--now'].includes(arg)) options[arg.slice(2)] = argv[++i];
    else files.push(arg);
  }
  return { ours, options: { ...DEFAULTS, ...options }, files };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { ours, options, files } = parseArgs(process.argv.slice(2));
  if (ours) {
    const result = await readOurs(files, options.zones[0], options);
    process.stdout.write(JSON.stringify(result));
  } else {
    const chosen = files.length ? files : corpusFiles();
    printReport(compareCorpus({ ...options, files: chosen }), chosen);
  }
}
