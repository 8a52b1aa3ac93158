// Shared set-up for the browser tests: a loopback static server for the built
// page and Debian's Chromium driven by playwright-core. Requests to any other
// origin are aborted unless a test routes them itself (no test reaches the
// internet). One browser serves a whole test file; every page gets a fresh
// context (its own storage) and closes when its test ends.
import { afterEach } from 'node:test';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const BUILT_PAGE = join(root, 'build/page/index.html');
const BUILT_FONTS = join(root, 'build/page/fonts');

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** The built web font a request path names, or null. */
async function builtFont(path) {
  const name = /^\/fonts\/([\w-]+\.woff2)$/.exec(path)?.[1];
  return name ? readFile(join(BUILT_FONTS, name)).catch(() => null) : null;
}

/** Serves the built fonts under /fonts/ and the page for every other path, like the host. */
export async function startPageServer() {
  const html = await readFile(BUILT_PAGE);
  const server = createServer(async (req, res) => {
    const font = await builtFont(new URL(req.url, 'http://page').pathname);
    if (font) {
      res.writeHead(200, { 'content-type': 'font/woff2' });
      return res.end(font);
    }
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/index.html`, close: () => server.close() };
}

// The contexts of the pages opened during the running test. Pages left open
// would keep their timers and animations running beside the next tests.
const openContexts = new Set();
afterEach(async () => {
  const contexts = [...openContexts];
  openContexts.clear();
  await Promise.all(contexts.map((context) => context.close().catch(() => {})));
});

/**
 * Starts the server and Chromium.
 * Returns { url, newPage(options), close() }.
 * newPage options: timezoneId (e.g. 'Europe/London'), now (a Date or ms:
 * pins the clock before the page loads), viewport, storage (an object of
 * localStorage entries set before load), goto (default true).
 */
export async function launch() {
  const server = await startPageServer();
  // Playwright gives every launch a fresh temporary user-data folder.
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: CHROMIUM_ARGS,
    headless: true,
  });

  async function newPage({
    timezoneId = 'UTC',
    now,
    viewport = { width: 1080, height: 1400 },
    storage,
    goto = true,
    locale = 'en-US',
    firstRun = false,
  } = {}) {
    // The first run's getting-started note covers the foot of the window: only
    // the tests that ask for a first run see it.
    const seed = firstRun ? storage : { 'am-first-run-hint-shown': '1', ...storage };
    const context = await browser.newContext({ timezoneId, viewport, locale });
    openContexts.add(context);
    const page = await context.newPage();
    await page.route(
      (url) => url.hostname !== '127.0.0.1',
      (route) => route.abort('internetdisconnected'),
    );
    if (now !== undefined) await page.clock.install({ time: now });
    if (seed) {
      await page.addInitScript((entries) => {
        if (sessionStorage.getItem('__talvo_seeded')) return;
        sessionStorage.setItem('__talvo_seeded', '1');
        for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
      }, seed);
    }
    page.consoleErrors = [];
    page.on('pageerror', (err) => page.consoleErrors.push(String(err)));
    if (goto) await page.goto(server.url);
    return page;
  }

  async function close() {
    await browser.close().catch(() => {});
    server.close();
  }

  return { url: server.url, newPage, close };
}

/**
 * Waits until the status line says the calendar is ready. The time-out only
 * ends a hung start: a loaded machine takes seconds to start the page.
 */
export async function waitForReady(page, timeout = 90000) {
  await page.waitForFunction(
    () => /ready/i.test(document.getElementById('status-msg')?.textContent ?? ''),
    null,
    { timeout },
  );
}

/**
 * Stops the page's clock (its timers and frames) a minute ahead, so that a
 * state that ends after a few seconds (a "Confirm?" button) stays however slowly
 * the test reads it; page.clock.fastForward moves it on, page.clock.resume()
 * lets it flow again (before waiting on anything the page draws).
 */
export async function holdClock(page) {
  const at = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(at + 60_000);
}

/** Resolves after `count` display frames: what the page redraws in the next frame is drawn. */
export function nextFrames(page, count = 2) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : resolve());
        step(n);
      }),
    count,
  );
}
