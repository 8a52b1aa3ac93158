// The page's way to the host: window.__SOLLUM__ through the real bridge.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  makeTempDir,
  pressKeyIn,
  recordingDefaultHandler,
  removeDir,
  runHost,
  startProbe,
} from './host-harness.js';

// Settles a promise into { value } or { error: message } so one run can check many calls.
const SETTLE = `const settle = (promise) => promise.then(
    (value) => ({ value }), (error) => ({ error: error instanceof Error ? error.message : 'not an Error: ' + error }));`;

test('the page reaches ready and greet answers or names what is wrong with its arguments', async () => {
  const run = await runHost(`${SETTLE}
    const invoke = (args) => settle(window.__SOLLUM__.core.invoke('greet', args));
    return {
      status: document.getElementById('status-msg').textContent,
      namespaces: Object.keys(window.__SOLLUM__).sort(),
      ada: await invoke({ name: 'Ada' }),
      nul: await invoke({ name: 'A\\u0000da' }),
      missing: await invoke({}),
      number: await invoke({ name: 42 }),
      unknown: await settle(window.__SOLLUM__.core.invoke('shutdown', {})),
    };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  const r = run.result;
  assert.match(r.status, /ready/i);
  assert.deepEqual(r.namespaces, [
    'core',
    'dialog',
    'feed',
    'fs',
    'geolocation',
    'notifications',
    'opener',
    'profile',
    'reminders',
  ]);
  assert.deepEqual(r.ada, { value: "Hello, Ada! You've been greeted from Vorn!" });
  assert.deepEqual(r.nul, { value: "Hello, A\u0000da! You've been greeted from Vorn!" });
  assert.deepEqual(r.missing, {
    error: 'invalid args `name` for command `greet`: missing required key name',
  });
  assert.deepEqual(r.number, {
    error: 'invalid args `name` for command `greet`: invalid type: number, expected a string',
  });
  assert.match(r.unknown.error, /shutdown not found/);
});

test('the host refuses writes, links and callers it does not admit', async () => {
  const run = await runHost(`${SETTLE}
    const S = window.__SOLLUM__;
    const frame = document.createElement('iframe');
    frame.srcdoc = '<p>inner</p>';
    const loaded = new Promise((resolve) => (frame.onload = resolve));
    document.body.append(frame);
    await loaded;
    return {
      write: await settle(S.fs.writeTextFile('/tmp/talvo-never-chosen.json', '{}')),
      relative: await settle(S.fs.writeTextFile('backup.json', '{}')),
      // The kept calendar file: only a path chosen through feed.choose, never one the page names.
      feed: await settle(S.feed.write('BEGIN:VCALENDAR')),
      feedPath: await settle(S.feed.path()),
      file: await settle(S.opener.openUrl('file:///etc/passwd')),
      script: await settle(S.opener.openUrl('javascript:alert(1)')),
      // A caller without the bridge's token, such as a script of another frame.
      direct: await settle(window.webkit.messageHandlers.sollum.postMessage({
        service: 'core', method: 'invoke', args: { command: 'greet', args: { name: 'x' } } })),
      innerFrameBridge: typeof frame.contentWindow.__SOLLUM__,
      frozen: Object.isFrozen(S) && Object.isFrozen(S.fs),
      popup: String(window.open('file:///etc/passwd')),
    };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  const r = run.result;
  assert.match(r.write.error, /talvo-never-chosen\.json.*not allowed.*save dialog/);
  assert.match(r.relative.error, /not absolute/);
  assert.deepEqual(r.feed, { error: 'no calendar file is chosen to keep up to date' });
  assert.deepEqual(r.feedPath, { value: null });
  assert.match(r.file.error, /not allowed/);
  assert.match(r.script.error, /not allowed/);
  assert.match(r.direct.error, /may not call the host/);
  assert.equal(r.innerFrameBridge, 'undefined');
  assert.equal(r.frozen, true);
  assert.equal(r.popup, 'null');
});

test('the save dialog answers the chosen path or null, and only a chosen path may be written', async () => {
  const dir = await makeTempDir();
  const probe = await startProbe((query) => pressKeyIn('Save', query.get('key')));
  try {
    const chosen = `${dir}/am-calendar-backup.json`;
    const run = await runHost(
      `${SETTLE}
      const S = window.__SOLLUM__;
      const options = { filters: [{ name: 'JSON', extensions: ['json'] }], defaultPath: ${JSON.stringify(chosen)} };
      const press = (key) => fetch(${JSON.stringify(probe.url)} + '?key=' + key);
      const cancelled = S.dialog.save(options);
      await press('Escape');
      const beforeChoice = await settle(S.fs.writeTextFile(${JSON.stringify(chosen)}, 'x'));
      const saved = S.dialog.save(options);
      await press('Return');
      const path = await saved;
      return {
        cancelled: await cancelled,
        beforeChoice,
        path,
        write: await settle(S.fs.writeTextFile(path, '{"events":[]}')),
        // A title ending in half an emoji: refused whole, the earlier file stays.
        broken: await settle(S.fs.writeTextFile(path, '{"title":"moon \\uD83C"}')),
        sibling: await settle(S.fs.writeTextFile(${JSON.stringify(`${dir}/other.json`)}, 'x')),
      };`,
      { env: { GSETTINGS_BACKEND: 'memory' } },
    );
    assert.equal(run.code, 0, run.stdout + run.stderr);
    const r = run.result;
    assert.equal(r.cancelled, null);
    assert.match(r.beforeChoice.error, /only a file chosen in the save dialog/);
    assert.equal(r.path, chosen);
    assert.deepEqual(r.write, { value: null });
    assert.match(r.broken.error, /`text` holds a broken character/);
    assert.equal(await readFile(chosen, 'utf8'), '{"events":[]}');
    assert.match(r.sibling.error, /not allowed/);
  } finally {
    probe.close();
    await removeDir(dir);
  }
});

test('geolocation is granted to the app origin', async () => {
  const run = await runHost(`
    const permission = await window.__SOLLUM__.geolocation.requestPermissions();
    // No location service runs under Xvfb: any answer but "denied" (code 1) shows the grant.
    const code = await new Promise((resolve) => navigator.geolocation.getCurrentPosition(
      () => resolve(0), (error) => resolve(error.code), { timeout: 2000 }));
    return { permission, code };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  assert.deepEqual(run.result.permission, { location: 'granted' });
  assert.notEqual(run.result.code, 1);
});

test('links with an allowed scheme go to the default handler; the main frame stays on the app origin', async () => {
  const dir = await makeTempDir();
  try {
    const { env, record } = await recordingDefaultHandler(dir);
    // The automation script counts as a user gesture until its first await, like a click.
    const newWindow = await runHost(
      `const link = document.createElement('a');
      link.href = 'mailto:someone@example.org';
      link.target = '_blank';
      document.body.append(link);
      link.click();
      await window.__SOLLUM__.opener.openUrl('https://example.org/donate');
      await window.__SOLLUM__.opener.revealItemInDir(${JSON.stringify(`${dir}/record-url`)});
      const missing = await window.__SOLLUM__.opener
        .revealItemInDir(${JSON.stringify(`${dir}/missing.json`)})
        .catch((error) => error.message);
      return ['clicked', missing];`,
      { env },
    );
    assert.equal(newWindow.result?.[0], 'clicked', newWindow.stdout + newWindow.stderr);
    assert.match(newWindow.result[1], /missing\.json" does not exist/);
    const navigation = await runHost(
      `location.href = 'tel:+15551234';
      await new Promise((resolve) => setTimeout(resolve, 500));
      location.href = 'https://example.org/without-a-gesture';
      location.href = 'file:///etc/hostname';
      await new Promise((resolve) => setTimeout(resolve, 1000));
      return location.href;`,
      { env },
    );
    assert.equal(
      navigation.result,
      'talvo://app/index.html',
      navigation.stdout + navigation.stderr,
    );

    // The handler runs on its own; wait for its lines.
    const expected = [
      'https://example.org/donate',
      'mailto:someone@example.org',
      'tel:+15551234',
      dir, // a folder reaches the handler as its path
    ];
    let opened = [];
    for (let i = 0; i < 100 && opened.length < expected.length; i++) {
      opened = (await readFile(record, 'utf8').catch(() => '')).split('\n').filter(Boolean);
      if (opened.length < expected.length) await new Promise((r) => setTimeout(r, 100));
    }
    assert.deepEqual(opened.sort(), expected.sort());
  } finally {
    await removeDir(dir);
  }
});

test('every call settles: what the host cannot carry whole is refused with an Error', async () => {
  const run = await runHost(`${SETTLE}
    const S = window.__SOLLUM__;
    const greet = (name) => settle(S.core.invoke('greet', { name }));
    let deep = {};
    for (let i = 0; i < 100000; i++) deep = { deep };
    const cycle = {};
    cycle.self = cycle;
    return {
      fn: await greet(() => 1),
      symbol: await greet(Symbol('x')),
      bigint: await greet(10n),
      node: await greet(document.body),
      date: await greet(new Date()),
      deep: await settle(S.core.invoke('greet', deep)),
      cycle: await greet(cycle),
      sparse: await greet(new Array(1e9)),
      brokenName: await greet('Ada \\uDC00'),
      brokenUrl: await settle(S.opener.openUrl('https://example.org/\\uD800')),
      nulReveal: await settle(S.opener.revealItemInDir('/etc\\u0000/x')),
      nulWrite: await settle(S.fs.writeTextFile('/tmp\\u0000/x', 'x')),
      nulCommand: await settle(S.core.invoke('greet\\u0000x', { name: 'x' })),
      whole: await greet('Ada 🌕 \\u0000 end'),
    };`);
  assert.equal(run.code, 0, run.stdout + run.stderr);
  const r = run.result;
  const expected = {
    fn: /`args.name` is a function/,
    symbol: /`args.name` is a symbol/,
    bigint: /`args.name` is a bigint/,
    node: /`args.name` is not plain data/,
    date: /`args.name` is not plain data/,
    deep: /nested more than 32 levels deep/,
    cycle: /nested more than 32 levels deep/,
    sparse: /`args.name` holds more than 10000 items/,
    brokenName: /`args.name` holds a broken character/,
    brokenUrl: /`url` holds a broken character/,
    nulReveal: /the path holds a NUL character/,
    nulWrite: /the path holds a NUL character/,
    nulCommand: /the command name holds a NUL character/,
  };
  for (const [name, pattern] of Object.entries(expected)) {
    assert.match(r[name]?.error ?? '', pattern, `${name}: ${JSON.stringify(r[name])}`);
  }
  assert.deepEqual(r.whole, { value: "Hello, Ada 🌕 \u0000 end! You've been greeted from Vorn!" });
});
