// Trials of the user's data in the real host under faults and hostile files,
// run by hand (they take several minutes and are not tests):
//   xvfb-run -a -s "-screen 0 1200x2100x24" node scripts/data-trials.mjs [kills|terms|copies|files]
// Prints one line per trial kind: how many rounds, how many lost what was
// reported saved, how many hung past 10 s, how many refused without a reason.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { HOST, makeTempDir, removeDir, runHost, startProbe } from '../tests/host/host-harness.js';
import { random } from '../bench/lib.mjs';

const only = process.argv[2];
const HANG_MS = 10_000;

const dayOf = (i) =>
  `2025-${String(1 + (i % 12)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`;
const ALL_TITLES = `const titles = [];
  for (let m = 1; m <= 12; m++) for (let d = 1; d <= 28; d++) {
    const key = '2025-' + String(m).padStart(2, '0') + '-' + String(d).padStart(2, '0');
    titles.push(...window.EventStorage.getEvents(key).map((e) => e.title));
  }`;

/**
 * Hard kills at random moments: each round saves events one after another and
 * tells the trial each title once "Saved" shows; the whole process group is
 * killed after a random delay. The next round first checks that every title
 * reported saved so far is there.
 */
async function kills(rounds = 30) {
  const next = random(7);
  const dataDir = await makeTempDir();
  const reported = new Set();
  let lost = 0;
  let host;
  let killTimer;
  const probe = await startProbe((params) => {
    if (params.has('saved')) reported.add(params.get('saved'));
    if (params.has('ready')) {
      const delay = 50 + Math.floor(next() * 1500);
      killTimer = setTimeout(() => process.kill(-host.pid, 'SIGKILL'), delay);
    }
    return true;
  });
  try {
    for (let round = 0; round < rounds; round++) {
      const run = await runHost(
        `${ALL_TITLES}
        const missing = ${JSON.stringify([...reported])}.filter((t) => !titles.includes(t));
        if (missing.length) return { missing };
        const shown = () => getComputedStyle(document.getElementById('sync-status')).display !== 'none';
        await fetch(${JSON.stringify(probe.url)} + '?ready=1');
        for (let i = 0; ; i++) {
          const title = 'r${round}-' + i;
          document.getElementById('sync-status').style.display = 'none';
          window.EventStorage.addEvent(${JSON.stringify(dayOf(round))}, { title });
          while (!shown()) await new Promise((resolve) => setTimeout(resolve, 0));
          await fetch(${JSON.stringify(probe.url)} + '?saved=' + encodeURIComponent(title));
        }`,
        { dataDir, onStart: (child) => (host = child) },
      );
      clearTimeout(killTimer);
      if (run.result?.missing) {
        lost += run.result.missing.length;
        for (const title of run.result.missing) reported.delete(title);
      }
    }
    const final = await runHost(`${ALL_TITLES} return titles;`, { dataDir });
    const missing = [...reported].filter((t) => !final.result.includes(t));
    lost += missing.length;
    console.log(
      `hard kills: ${rounds} rounds, ${reported.size} saves reported, ${lost} of them lost`,
    );
  } finally {
    probe.close();
    await removeDir(dataDir);
  }
}

/** SIGTERM after a save: the host must end in order each time, keeping the save. */
async function terms(rounds = 20) {
  const dataDir = await makeTempDir();
  let ignored = 0;
  let lost = 0;
  try {
    for (let round = 0; round < rounds; round++) {
      let host;
      const probe = await startProbe(() => process.kill(host.pid, 'SIGTERM'));
      const started = Date.now();
      const run = await runHost(
        `${ALL_TITLES}
        if (${round} > 0 && !titles.includes('term-${round - 1}')) return { lost: true };
        window.EventStorage.addEvent(${JSON.stringify(dayOf(round))}, { title: 'term-${round}' });
        await window.storeSettled();
        await fetch(${JSON.stringify(probe.url)});
        await new Promise(() => {});`,
        { dataDir, onStart: (child) => (host = child) },
      );
      probe.close();
      if (run.result?.lost) lost++;
      if (Date.now() - started > 30_000 || run.signal) ignored++;
    }
    console.log(`SIGTERM: ${rounds} rounds, ${ignored} not ended in order, ${lost} saves lost`);
  } finally {
    await removeDir(dataDir);
  }
}

/** Two launches on one profile: the second must not open a window on the same data. */
async function copies(rounds = 5) {
  const dataDir = await makeTempDir();
  let bothOpen = 0;
  try {
    for (let round = 0; round < rounds; round++) {
      let second;
      const probe = await startProbe(
        () =>
          new Promise((resolve) => {
            second = spawn(HOST, [], {
              env: { ...process.env, TALVO_DATA_DIR: dataDir },
              stdio: 'ignore',
            });
            const guard = setTimeout(() => {
              bothOpen++;
              second.kill('SIGKILL');
            }, HANG_MS);
            second.on('close', (code) => {
              clearTimeout(guard);
              resolve(code);
            });
          }),
      );
      await runHost(`await fetch(${JSON.stringify(probe.url)}); return true;`, { dataDir });
      probe.close();
    }
    console.log(`two copies: ${rounds} rounds, ${bothOpen} with both open`);
  } finally {
    await removeDir(dataDir);
  }
}

// ---- Hostile files ----

function mutate(text, next) {
  const pick = (n) => Math.floor(next() * n);
  switch (pick(6)) {
    case 0:
      return text.slice(0, pick(text.length));
    case 1: {
      const chars = [...text];
      for (let i = 0; i < 1 + pick(20); i++)
        chars[pick(chars.length)] = String.fromCharCode(pick(0x3000));
      return chars.join('');
    }
    case 2: {
      const lines = text.split('\n');
      const at = pick(lines.length);
      lines.splice(at, 0, ...Array(1 + pick(50)).fill(lines[at]));
      return lines.join('\n');
    }
    case 3: {
      const lines = text.split('\n');
      lines.splice(pick(lines.length), 1 + pick(5));
      return lines.join('\n');
    }
    case 4:
      return text.replace(/\d+/g, (digits) => (next() < 0.1 ? '9'.repeat(1 + pick(400)) : digits));
    default:
      return text.replace(/"title":"[^"]*"|SUMMARY:[^\r\n]*/g, (field) =>
        field.startsWith('SUMMARY')
          ? 'SUMMARY:<img src=x onerror="window.__ran=1">'
          : '"title":"<img src=x onerror=\\"window.__ran=1\\">"',
      );
  }
}

function backupSeed() {
  const events = {};
  for (let i = 0; i < 30; i++) {
    (events[dayOf(i)] ??= []).push({
      id: 1000 + i,
      title: `Event ${i} — אירוע`,
      time: '10:00',
      linkedEvents: i ? [{ id: 999 + i, isRepeating: false }] : [],
    });
  }
  return JSON.stringify({
    timestamp: '2026-01-01T00:00:00.000Z',
    events,
    repeatingEvents: [
      {
        id: 5,
        title: 'weekly',
        isRepeating: true,
        repeatFrequency: 'weekly',
        eventDate: '2025-01-06',
      },
    ],
    customHolidays: [{ id: 7, name: 'Mine', calendarType: 'gregorian', month: 3, day: 3 }],
  });
}

/**
 * Imports mutated backups and calendar files in the real host, a batch per
 * run; each file's time is told to the trial before and after, so that one
 * that hangs is named. Checks that no script in a file ever ran.
 */
async function files(count = 200) {
  const next = random(11);
  const icsFolder = new URL('../tests/fixtures/ics/', import.meta.url).pathname;
  const icsSeeds = readdirSync(icsFolder).map((name) =>
    readFileSync(join(icsFolder, name), 'utf8'),
  );
  const backup = backupSeed();
  const cases = [];
  for (let i = 0; i < count; i++) cases.push({ kind: 'backup', text: mutate(backup, next) });
  for (let i = 0; i < count; i++) {
    cases.push({ kind: 'ics', text: mutate(icsSeeds[i % icsSeeds.length], next) });
  }
  const outcome = { hung: 0, ran: 0, silent: 0, done: 0 };
  let started = null;
  const probe = await startProbe((params) => {
    if (params.has('start')) started = Date.now();
    if (params.has('end')) {
      if (Date.now() - started > HANG_MS) outcome.hung++;
      started = null;
      outcome.done++;
    }
    return true;
  });
  try {
    for (let from = 0; from < cases.length; from += 20) {
      const batch = cases.slice(from, from + 20);
      const run = await runHost(
        `const messages = [];
        window.alert = (message) => messages.push(String(message));
        const results = [];
        for (const { kind, text } of ${JSON.stringify(batch)}) {
          await fetch(${JSON.stringify(probe.url)} + '?start=1');
          messages.length = 0;
          const file = new Blob([text]);
          const ok = kind === 'ics' ? await window.importIcsFile(file) : await window.importBackupFile(file);
          await window.storeSettled();
          await fetch(${JSON.stringify(probe.url)} + '?end=1');
          results.push({ ok, said: messages.join(' ').trim().length > 0 });
        }
        window.renderAllEventsList?.();
        window.updateCalendarFromInputs();
        await window.renderingCompletePromise;
        return { results, ran: window.__ran === 1 };`,
      );
      if (run.result === undefined) {
        // The run ended without an answer: the file under way hung past the seam's limit.
        if (started !== null) outcome.hung++;
        continue;
      }
      if (run.result.ran) outcome.ran++;
      outcome.silent += run.result.results.filter((r) => !r.said).length;
    }
    console.log(
      `hostile files: ${cases.length} imported, ${outcome.hung} over 10 s, ${outcome.ran} batches where a script ran, ${outcome.silent} without a message`,
    );
  } finally {
    probe.close();
  }
}

const trials = { kills, terms, copies, files };
for (const [name, trial] of Object.entries(trials)) {
  if (!only || only === name) await trial();
}
