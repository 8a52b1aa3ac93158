// Runs the real host (build/talvo-calendar) under the X server of xvfb-run
// through its automation seam, and reads what the X server knows about its
// windows.
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const HOST = join(root, 'build/talvo-calendar');

/** The items of profile.openStore without those the page itself keeps (its keys begin "am-"). */
export const withoutPageItems = (items) => items.filter(([key]) => !key.startsWith('am-'));

/** A fresh temporary folder; remove it with removeDir. */
export const makeTempDir = (prefix = 'talvo-host-') => mkdtemp(join(tmpdir(), prefix));
export const removeDir = (dir) => rm(dir, { recursive: true, force: true });

/**
 * Starts the host with `script` as its automation script and waits for it to
 * exit. Returns { code, signal, stdout, stderr, result, error }: result is the parsed
 * AUTOMATION_RESULT value, error the AUTOMATION_ERROR message. `host` is the executable
 * (another build for benchmarks); `launcher` is a command that starts the host given as its
 * last argument; `onStart(child)` gets the process, which leads a process group of its own.
 */
export async function runHost(
  script,
  { dataDir, env = {}, host = HOST, launcher = [], onStart } = {},
) {
  const scratch = await makeTempDir('talvo-script-');
  const scriptPath = join(scratch, 'automation.js');
  await writeFile(scriptPath, script);
  const ownData = dataDir === undefined;
  const profile = ownData ? await makeTempDir('talvo-data-') : dataDir;
  try {
    const [command, ...args] = [...launcher, host];
    const child = spawn(command, args, {
      env: { ...process.env, TALVO_AUTOMATION: scriptPath, TALVO_DATA_DIR: profile, ...env },
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    });
    onStart?.(child);
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    // A last guard: the host's own time-outs (60 s for "ready", 60 s for the script)
    // should always end it first.
    const guard = setTimeout(() => process.kill(-child.pid, 'SIGKILL'), 180_000);
    const [code, signal] = await new Promise((resolve) =>
      child.on('close', (...ended) => resolve(ended)),
    );
    clearTimeout(guard);
    const resultLine = stdout.split('\n').find((line) => line.startsWith('AUTOMATION_RESULT '));
    const errorLine = stdout.split('\n').find((line) => line.startsWith('AUTOMATION_ERROR '));
    return {
      code,
      signal,
      stdout,
      stderr,
      result: resultLine ? JSON.parse(resultLine.slice('AUTOMATION_RESULT '.length)) : undefined,
      error: errorLine?.slice('AUTOMATION_ERROR '.length),
    };
  } finally {
    await removeDir(scratch);
    if (ownData) await removeDir(profile);
  }
}

/**
 * Automation-script text that defines `waitFor(check, limitMs)`: asks check()
 * every 50 ms until it holds or the limit (a hang guard) passes, and answers
 * check()'s last answer, so that the test reports the state it found.
 */
export const WAIT_FOR = `const waitFor = async (check, limitMs = 30000) => {
    const end = Date.now() + limitMs;
    while (!(await check()) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    return check();
  };`;

/**
 * A loopback server that lets an automation script hand control back to the
 * test while the host runs: the script fetches `url` (with a query of its
 * own), the server answers with the JSON of `await inspect(searchParams)`,
 * taken while the window is open.
 */
export async function startProbe(inspect) {
  const server = createServer(async (req, res) => {
    let body;
    try {
      body = { ok: true, value: await inspect(new URL(req.url, 'http://probe').searchParams) };
    } catch (error) {
      body = { ok: false, error: String(error) };
    }
    res.writeHead(200, {
      'content-type': 'application/json',
      'access-control-allow-origin': '*',
    });
    res.end(JSON.stringify(body));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

/** The viewable top-level windows of the X server: [{ id, name, width, height }]. */
export function viewableWindows() {
  const tree = execFileSync('xwininfo', ['-root', '-children'], { encoding: 'utf8' });
  const windows = [];
  for (const match of tree.matchAll(/^\s+(0x[0-9a-f]+) "([^"]*)": \(.*?\)\s+(\d+)x(\d+)/gm)) {
    const [, id, name, width, height] = match;
    let info = '';
    try {
      info = execFileSync('xwininfo', ['-id', id], { encoding: 'utf8', stdio: 'pipe' });
    } catch {
      continue; // the window went away since the listing
    }
    if (/Map State: IsViewable/.test(info)) {
      windows.push({ id, name, width: Number(width), height: Number(height) });
    }
  }
  return windows;
}

/**
 * Waits for a viewable window with the given title, gives it the keyboard focus
 * and types `key` into it (through XTEST, as a user would).
 */
export async function pressKeyIn(title, key) {
  for (let attempt = 0; attempt < 100; attempt++) {
    const window = viewableWindows().find((w) => w.name === title);
    if (window) {
      execFileSync('xdotool', ['windowfocus', '--sync', window.id]);
      execFileSync('xdotool', ['key', '--clearmodifiers', key]);
      return window;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no window "${title}" appeared`);
}

/** Waits for the save dialog, types `path` as the file name and confirms it. */
export async function chooseInSaveDialog(path) {
  for (let attempt = 0; attempt < 150; attempt++) {
    const dialog = viewableWindows().find((w) => w.name === 'Save');
    if (dialog) {
      execFileSync('xdotool', ['windowfocus', '--sync', dialog.id]);
      execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
      execFileSync('xdotool', ['type', '--delay', '5', path]);
      execFileSync('xdotool', ['key', '--clearmodifiers', 'Return']);
      return dialog.id;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('no save dialog appeared');
}

/** The window's size hints and icon as the window manager would read them. */
export function windowHints(id) {
  const hints = execFileSync('xprop', ['-id', id, 'WM_NORMAL_HINTS'], { encoding: 'utf8' });
  const min = hints.match(/minimum size: (\d+) by (\d+)/);
  const icon = execFileSync('xprop', ['-id', id, '_NET_WM_ICON'], { encoding: 'utf8' });
  const iconSize = icon.match(/Icon \((\d+) x (\d+)\)/);
  return {
    minWidth: min ? Number(min[1]) : null,
    minHeight: min ? Number(min[2]) : null,
    iconWidth: iconSize ? Number(iconSize[1]) : null,
    iconHeight: iconSize ? Number(iconSize[2]) : null,
  };
}

/**
 * An environment whose default handler for http, https, mailto and tel URLs
 * and for folders is a small script that appends each URL it gets to `record` (instead of a real
 * browser): { env, record }.
 */
export async function recordingDefaultHandler(dir) {
  const record = join(dir, 'opened.txt');
  const handler = join(dir, 'record-url');
  await writeFile(handler, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${record}'\n`, { mode: 0o755 });
  const data = join(dir, 'data');
  const config = join(dir, 'config');
  await mkdir(join(data, 'applications'), { recursive: true });
  await mkdir(config, { recursive: true });
  const schemes = [
    ...['http', 'https', 'mailto', 'tel'].map((s) => `x-scheme-handler/${s}`),
    'inode/directory',
  ];
  await writeFile(
    join(data, 'applications', 'talvo-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${handler} %u\nMimeType=${schemes.join(';')};\n`,
  );
  await writeFile(
    join(config, 'mimeapps.list'),
    `[Default Applications]\n${schemes.map((s) => `${s}=talvo-test-browser.desktop`).join('\n')}\n`,
  );
  const env = {
    XDG_DATA_HOME: data,
    XDG_CONFIG_HOME: config,
    XDG_CONFIG_DIRS: join(dir, 'no-system-config'),
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
  };
  return { env, record };
}

/**
 * A launcher (see runHost) that mounts a tmpfs of `size` (such as "256k") on
 * `folder` in a mount namespace of the host's own, to make the disk fill up;
 * null when this machine does not allow it.
 */
export function smallDiskLauncher(folder, size) {
  const probe = spawnSync('unshare', ['-m', 'sh', '-c', 'mount -t tmpfs -o size=4k tmpfs /mnt'], {
    stdio: 'ignore',
  });
  if (probe.status !== 0) return null;
  return [
    'unshare',
    '-m',
    'sh',
    '-c',
    `mount -t tmpfs -o size=${size} tmpfs "$0" && exec "$@"`,
    folder,
  ];
}
