// The host's GTK code lives in wings whose includes point one way: view/ builds the
// window and attaches bridge/ and seams/; neither of those includes view/ or the other.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';

const root = new URL('../../host/gtk/', import.meta.url);
const forbidden = { bridge: ['view', 'seams'], seams: ['view', 'bridge'], view: [] };

test('bridge/ and seams/ never include view/ or each other', () => {
  const backward = [];
  for (const [wing, refused] of Object.entries(forbidden)) {
    for (const file of readdirSync(new URL(`${wing}/`, root))) {
      if (!/\.(h|cpp)$/.test(file)) continue;
      const text = readFileSync(new URL(`${wing}/${file}`, root), 'utf8');
      for (const [, target] of text.matchAll(/#include "gtk\/(\w+)\//g)) {
        if (refused.includes(target)) backward.push(`${wing}/${file} includes gtk/${target}/`);
      }
    }
  }
  assert.deepEqual(backward, []);
});

test('the shared files of host/gtk/ include no wing', () => {
  for (const file of readdirSync(root)) {
    if (!/\.(h|cpp)$/.test(file)) continue;
    const text = readFileSync(new URL(file, root), 'utf8');
    assert.doesNotMatch(text, /#include "gtk\/(bridge|view|seams)\//, file);
  }
});
