// The page needs nothing from outside: a full start-up with the day dialog and
// both reference sections opened asks only its own origin, and the display
// faces come from beside the page, only once a section is opened.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { launch, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const { version } = JSON.parse(readFileSync(new URL('../../package.json', import.meta.url)));

const FACES = [
  'Cinzel 400 normal',
  'Cinzel 600 normal',
  'Cinzel 700 normal',
  'Cinzel Decorative 700 normal',
  'IM Fell English 400 italic',
  'IM Fell English 400 normal',
];

test('a full start-up asks nothing of another origin; the fonts load from the page when a section opens', async () => {
  const page = await env.newPage({ goto: false, now: new Date('2026-07-01T12:00:00Z') });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const fontAnswers = [];
  page.on('response', (response) => {
    if (response.url().includes('/fonts/'))
      fontAnswers.push([response.status(), response.headers()['content-type']]);
  });
  await page.goto(env.url);
  await waitForReady(page);
  await page.click('#year-insights .drift-placeholder');
  await page.waitForSelector('.spring-extremes-expanded');
  await page.evaluate(() => window.showDateInfoModal('2026-07-15', null));
  await page.waitForSelector('#date-info-modal.show');
  await page.click('#date-info-modal .date-modal-close');
  await page.waitForSelector('#date-info-modal.show', { state: 'detached' });
  assert.deepEqual(
    requests.filter((url) => url.includes('/fonts/')),
    [],
    'no font is asked for before a section opens',
  );

  for (const id of ['Talvo-collapsible', 'Talvo-tekufah-collapsible']) {
    await page.click(`#${id} .Talvo-toggle`);
  }
  const loaded = await page.evaluate(async () => {
    await document.fonts.ready;
    return [...document.fonts]
      .filter((face) => face.status === 'loaded')
      .map((face) => `${face.family.replace(/"/g, '')} ${face.weight} ${face.style}`)
      .sort();
  });
  assert.deepEqual(loaded, FACES);

  const origin = new URL(env.url).origin;
  assert.deepEqual(
    requests.filter((url) => new URL(url).origin !== origin),
    [],
  );
  assert.equal(fontAnswers.length, FACES.length);
  for (const answer of fontAnswers) assert.deepEqual(answer, [200, 'font/woff2']);
  assert.deepEqual(page.consoleErrors, []);
});

test('the footer names the version and build date, and the privacy note says what Locate sends', async () => {
  const page = await env.newPage();
  await waitForReady(page);
  const footer = await page.$eval('.page-footer', (el) => el.innerText);
  assert.ok(footer.includes(`About Talvo Calendar ${version}: `), footer);
  assert.match(footer, /Version (.+) · built [A-Z][a-z]{2} \d{1,2}, \d{4}$/);
  assert.equal(footer.match(/Version (\S+)/)[1], version);
  assert.doesNotMatch(footer, /Last updated|@/);

  await page.evaluate(() => window.showDateInfoModal('2026-07-15', null));
  const note = await page.textContent('#solar-privacy-note');
  assert.doesNotMatch(note, /Nothing is ever sent/);
  assert.match(note, /stay on this device/);
  assert.match(note, /Locate/);
});
