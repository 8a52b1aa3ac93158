// The real host serves the reference sections' fonts from its executable. WebKit
// keeps no resource timing for its custom scheme, so the requests themselves are
// watched in Chromium (tests/browser/offline.test.js); here no http(s) load
// may show up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runHost } from './host-harness.js';

test('the fonts come from talvo://app when a section opens, and no http(s) load happens', async () => {
  const run = await runHost(`
    const before = performance.getEntriesByType('resource').filter((e) => e.name.includes('/fonts/'));
    for (const toggle of document.querySelectorAll('#year-insights .Talvo-toggle')) toggle.click();
    // WebKit may settle fonts.ready before the faces it was given have loaded.
    await Promise.allSettled([...document.fonts].map((f) => f.loaded));
    const faces = [...document.fonts].map((f) => f.family.replace(/"/g, '') + ' ' + f.weight + ' ' + f.style + ' ' + f.status);
    const font = await fetch('/fonts/cinzel-latin-700-normal.woff2');
    const bytes = new Uint8Array(await font.arrayBuffer());
    return {
      fontsBefore: before.length,
      faces: faces.sort(),
      signature: String.fromCharCode(...bytes.slice(0, 4)),
      resources: performance.getEntriesByType('resource').map((e) => e.name),
    };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  const { fontsBefore, faces, signature, resources } = run.result;
  assert.equal(fontsBefore, 0);
  assert.deepEqual(faces, [
    'Cinzel 400 normal loaded',
    'Cinzel 600 normal loaded',
    'Cinzel 700 normal loaded',
    'Cinzel Decorative 700 normal loaded',
    'IM Fell English 400 italic loaded',
    'IM Fell English 400 normal loaded',
  ]);
  assert.equal(signature, 'wOF2');
  assert.deepEqual(resources, []);
});
