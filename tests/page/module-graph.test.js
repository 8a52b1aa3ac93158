// The page's import graph: folders depend one way (main.js → calendarFile →
// holidays → events → views → astronomy → engine → data, platform/ from
// everywhere and itself importing nothing of the page) and no module imports
// one that imports it back. The calendar file gathers from every folder below
// it. The event store (store/) lies below both holidays and events, which keeps
// the custom holiday records too; it imports only engine, data and platform.
// Inside a folder, wings depend one way as well (WING_RANK): the folder's
// top-level modules are the core its wings build on, and only its index.js,
// which wires the folder, imports the wings.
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
  store: 3.5,
  views: 4,
  astronomy: 5,
  engine: 6,
  data: 7,
};
// What the store may import besides itself.
const STORE_IMPORTS = new Set(['engine', 'data', 'platform']);
// Wings of a folder, in import order (lower imports higher).
const WING_RANK = {
  events: { allEvents: 0, dialog: 1, ics: 2, backup: 3, days: 4 },
  holidays: { manager: 0 },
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

/** The wing of a module inside its folder, or null for the folder's own top-level modules. */
function wingOf(path) {
  const rel = relative(pageDir, path).split('/');
  return rel.length > 2 ? rel[1] : null;
}

const isIndex = (path) => wingOf(path) === null && path.endsWith('/index.js');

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
      const allowed =
        from !== 'platform' &&
        to in RANK &&
        from in RANK &&
        RANK[to] > RANK[from] &&
        (from !== 'store' || STORE_IMPORTS.has(to));
      if (!allowed) wrong.push(`${relative(root, file)} → ${relative(root, target)}`);
    }
  }
  assert.deepEqual(wrong, []);
});

test("wings of a folder import one way; a wing never reaches back to its folder's top level", () => {
  const wrong = [];
  for (const [file, targets] of importGraph()) {
    const folder = folderOf(file);
    const ranks = WING_RANK[folder];
    if (!ranks) continue;
    const from = wingOf(file);
    for (const target of targets) {
      if (folderOf(target) !== folder) continue;
      const to = wingOf(target);
      if (from === to || isIndex(file)) continue;
      const allowed =
        to === null
          ? !isIndex(target)
          : from !== null && from in ranks && to in ranks && ranks[to] > ranks[from];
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
