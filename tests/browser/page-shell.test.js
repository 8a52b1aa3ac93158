import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('built page starts: splash closes, status says ready, no host bridge in a browser', async () => {
  const page = await env.newPage();
  await waitForReady(page);
  await page.waitForSelector('#Talvo-splash', { state: 'detached', timeout: 5000 });
  assert.equal(await page.evaluate(() => typeof window.__SOLLUM__), 'undefined');
  assert.deepEqual(page.consoleErrors, []);
});
