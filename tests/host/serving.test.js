// The talvo://app scheme handler under many requests at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runHost } from './host-harness.js';

test('100 requests at once each get the whole page while the bridge keeps answering', async () => {
  const run = await runHost(`
    const [sizes, greeting] = await Promise.all([
      Promise.all(Array.from({ length: 100 }, (_, i) =>
        fetch('talvo://app/x' + i).then((r) => r.text()).then((t) => t.length))),
      window.__SOLLUM__.core.invoke('greet', { name: 'meanwhile' }),
    ]);
    return { sizes: [...new Set(sizes)], greeting };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.equal(run.result.sizes.length, 1);
  assert.ok(run.result.sizes[0] > 100_000, `the page has ${run.result.sizes[0]} characters`);
  assert.match(run.result.greeting, /meanwhile/);
});
