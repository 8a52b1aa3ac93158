// The host keeps the app's page in its window: after a crashed web process and
// after the main frame is replaced by another document. The automation script
// runs again on each new page, and stored values tell it which run it is in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runHost, startProbe, WAIT_FOR } from './host-harness.js';

const STATUS_AFTER_RESTART = `${WAIT_FOR}
  const status = () => document.getElementById('status-msg').textContent;
  await waitFor(() => /restarted/.test(status()));`;

/** The host's web content processes (children named WebKitWebProcess). */
function webProcessesOf(hostPid) {
  const children = readFileSync(`/proc/${hostPid}/task/${hostPid}/children`, 'utf8').trim();
  return children
    .split(/\s+/)
    .filter(Boolean)
    .filter((pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces'));
}

test('a crashed web process is replaced, the page says so, and stored data stay', async () => {
  let host;
  const probe = await startProbe(() => {
    const killed = webProcessesOf(host.pid);
    for (const pid of killed) process.kill(Number(pid), 'SIGKILL');
    return killed.length;
  });
  try {
    const run = await runHost(
      `if (!localStorage.getItem('am-before-crash')) {
        localStorage.setItem('am-before-crash', 'kept');
        // The crash comes after the start has finished (its first drawing, chips and
        // all, noted in the store): a crash during the start makes the next one a safe start.
        await window.renderingCompletePromise;
        await new Promise((resolve) => setTimeout(resolve, 0));
        await window.storeSettled();
        await fetch(${JSON.stringify(probe.url)});
        await new Promise(() => {});
      }
      ${STATUS_AFTER_RESTART}
      return { status: status(), stored: localStorage.getItem('am-before-crash'),
               bridge: typeof window.__SOLLUM__.profile.writeSnapshot };`,
      { onStart: (child) => (host = child) },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    assert.deepEqual(run.result, {
      status:
        'The view was restarted after it stopped unexpectedly; your saved data are unaffected.',
      stored: 'kept',
      bridge: 'function',
    });
  } finally {
    probe.close();
  }
});

test('a main frame replaced by another document gets the app page back', async () => {
  const run = await runHost(`
    const visits = JSON.parse(sessionStorage.getItem('visits') ?? '[]');
    const ways = [
      () => (location.href = 'about:blank'),
      () => (location.href = URL.createObjectURL(new Blob(['<p>gone</p>'], { type: 'text/html' }))),
      // Writes a new document over the page without any load the view reports.
      () => (location.href = 'javascript:"<p>gone</p>"'),
    ];
    if (visits.length < ways.length) {
      sessionStorage.setItem('visits', JSON.stringify([...visits, location.href]));
      ways[visits.length]();
      await new Promise(() => {}); // the host loads the app page again, or the run times out
    }
    return { visits, href: location.href, bridge: typeof window.__SOLLUM__ };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.equal(run.result.href, 'talvo://app/index.html');
  assert.equal(run.result.bridge, 'object');
  assert.deepEqual(run.result.visits, Array(3).fill('talvo://app/index.html'));
});
