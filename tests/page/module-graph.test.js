// The page's import graph: folders depend one way (main.js → calendarFile →
// holidays → events → views → astronomy → engine → data, platform/ from
// everywhere and itself importing nothing of the page) and no module imports
// one that imports it back. Holidays build on the event store, which keeps the
// custom holiday records; the calendar file gathers from every folder below it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = join(root, 'page');

// Lower rank imports higher rank; platform and data are open to everyone.
const RANK = {
  main: 0,
  calendarFile: 1,
  holidays: 2,
  events: 3,
  views: 4,
  astronomy: 5,
  engine: 6,
  data: 7,
};

function jsFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return jsFiles(path);
    return entry.name.endsWith('.js') ? [path] : [];
  });
}

/** Specifiers of the static imports and re-exports of a module's source. */
function importSpecifiers(source) {
  const code = source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/^\s*\/\/.*$/gm, '');
  const pattern = /^\s*(?:import|export)\b[^'"`;]*?(?:\bfrom\s*)?['"]([^'"]+)['"]/gm;
  return [...code.matchAll(pattern)].map((m) => m[1]);
}

/** "main", "platform", "data" or the first folder under page/ ("views" for its wings too). */
function folderOf(path) {
  const rel = relative(root, path).split('/');
  if (rel[0] === 'data') return 'data';
  if (rel[0] !== 'page') return 'outside';
  return rel.length === 2 ? 'main' : rel[1];
}

function importGraph() {
  const graph = new Map();
  for (const file of jsFiles(pageDir)) {
    const targets = importSpecifiers(readFileSync(file, 'utf8'))
      .filter((specifier) => specifier.startsWith('.'))
      .map((specifier) => resolve(dirname(file), specifier));
    graph.set(file, targets);
  }
  return graph;
}

test('import specifiers: static imports and re-exports, not comments or strings', () => {
  const source = [
    "import './a.css';",
    "import { x,\n  y } from '../engine/index.js';",
    "export { z } from './z.js';",
    "export * from './all.js';",
    "// import { no } from './comment.js';",
    "const text = 'import nothing from here';",
    'export const ok = 1;',
  ].join('\n');
  assert.deepEqual(importSpecifiers(source), [
    './a.css',
    '../engine/index.js',
    './z.js',
    './all.js',
  ]);
});

test('folders import one way; platform imports nothing of the page', () => {
  const wrong = [];
  for (const [file, targets] of importGraph()) {
    const from = folderOf(file);
    for (const target of targets) {
      const to = folderOf(target);
      if (to === from || to === 'platform') continue;
      const allowed = from !== 'platform' && to in RANK && from in RANK && RANK[to] > RANK[from];
      if (!allowed) wrong.push(`${relative(root, file)} → ${relative(root, target)}`);
    }
  }
  assert.deepEqual(wrong, []);
});

test('no module imports one that imports it back', () => {
  const graph = importGraph();
  const state = new Map(); // file → "open" while on the path, "done" after
  const cycles = [];
  const visit = (file, path) => {
    state.set(file, 'open');
    for (const next of graph.get(file) ?? []) {
      if (state.get(next) === 'open') {
        const loop = [...path.slice(path.indexOf(next)), next];
        cycles.push(loop.map((f) => relative(pageDir, f)).join(' → '));
      } else if (!state.has(next)) visit(next, [...path, next]);
    }
    state.set(file, 'done');
  };
  for (const file of graph.keys()) if (!state.has(file)) visit(file, [file]);
  assert.deepEqual(cycles, []);
});
