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

const SERVICES = [
  'https://ipinfo.io/json',
  'https://ipwho.is/',
  'https://ipapi.co/json/',
  'https://ip-api.com/json/?fields=status,lat,lon',
];

async function openPanel(options = {}) {
  const page = await env.newPage({ now: new Date('2026-07-01T12:00:00Z'), ...options });
  await waitForReady(page);
  await page.evaluate(() => window.showDateInfoModal('2026-07-15', null));
  await page.waitForSelector('#date-info-modal.show');
  return page;
}

/**
 * Answers the four services: "fail" aborts, "hang" never answers, text is sent
 * as the body, an object as JSON. Returns the list of asked addresses.
 */
async function answerServices(page, answers) {
  const asked = [];
  for (const [i, url] of SERVICES.entries()) {
    await page.route(url, (route) => {
      asked.push(url);
      const a = answers[i];
      if (a === 'fail') return route.abort('connectionrefused');
      if (a === 'hang') return undefined;
      const body = typeof a === 'string' ? a : JSON.stringify(a);
      return route.fulfill({
        status: 200,
        contentType: 'application/json',
        headers: { 'access-control-allow-origin': '*' },
        body,
      });
    });
  }
  return asked;
}

async function locate(page) {
  await page.click('#solar-locate-btn');
  // The tick shows for a few seconds: it is read the moment it shows.
  const tick = await page.waitForFunction(() => {
    const text = document.getElementById('solar-locate-btn').textContent;
    return text.startsWith('✓') && text;
  });
  return {
    button: await tick.jsonValue(),
    lat: await page.inputValue('#solar-lat'),
    lon: await page.inputValue('#solar-lon'),
    stored: JSON.parse(await page.evaluate(() => localStorage.getItem('solarLocation'))),
    custom: JSON.parse(await page.evaluate(() => localStorage.getItem('solarCustomLocation'))),
  };
}

test('Locate asks the services in order until one answers usefully', async () => {
  const page = await openPanel();
  const asked = await answerServices(page, [
    'fail',
    'this is not json',
    'hang',
    { status: 'success', lat: 48.856613, lon: 2.352222 },
  ]);
  await page.click('#solar-btn-custom');
  const got = await locate(page);
  assert.deepEqual(asked, SERVICES);
  // Saved under the key of the mode it was asked in, then the local mode is shown.
  assert.deepEqual(got, {
    button: '✓ IP',
    lat: '48.8566',
    lon: '2.3522',
    stored: null,
    custom: { lat: 48.8566, lon: 2.3522, locName: '', utcOffset: null },
  });
  assert.equal(await page.locator('#solar-btn-local.active').count(), 1);
  // The tick gives way to the plain label a few seconds later.
  await page.clock.fastForward(3000);
  await page.waitForFunction(
    () => document.getElementById('solar-locate-btn').textContent === '📍 Locate',
  );
});

test('the first service wins with its "lat,lon" text', async () => {
  const page = await openPanel();
  const asked = await answerServices(page, [{ loc: '51.5085,-0.1257' }, 'fail', 'fail', 'fail']);
  assert.deepEqual((await locate(page)).stored, { lat: 51.5085, lon: -0.1257, locName: '' });
  assert.deepEqual(asked, SERVICES.slice(0, 1));
  assert.equal(await estimateNote(page), null);
});

const estimateNote = (page) =>
  page.$eval('#solar-locate-note', (el) => (el.hidden ? null : el.textContent));

test('when every service fails, the zone table answers, else the UTC offset, and the panel says it is an estimate', async () => {
  const cases = [
    [
      'America/New_York',
      '✓ Timezone',
      '40.71',
      '-74.01',
      /estimate from your time zone \(America\/New_York\)/,
    ],
    ['Asia/Kamchatka', '✓ Offset', '30', '180', /rough estimate from your UTC offset/],
  ];
  for (const [timezoneId, button, lat, lon, estimate] of cases) {
    const page = await openPanel({ timezoneId });
    await answerServices(page, [
      'fail',
      { success: false },
      { latitude: 0, longitude: 0 },
      { status: 'fail' },
    ]);
    const got = await locate(page);
    assert.deepEqual([got.button, got.lat, got.lon], [button, lat, lon]);
    const note = await estimateNote(page);
    assert.match(note, estimate);
    assert.match(note, /type your latitude and longitude above/);
    // The notice belongs to the estimated place: typed coordinates end it.
    await page.fill('#solar-lat', '52.52');
    await page.fill('#solar-lon', '13.405');
    await page.dispatchEvent('#solar-lon', 'change');
    assert.equal(await estimateNote(page), null);
    await page.close();
  }
});

/** Types 7 / 7 (the request to locate) and presses Local. */
async function askWebView(page) {
  await page.fill('#solar-lat', '7');
  await page.fill('#solar-lon', '7');
  await page.dispatchEvent('#solar-lon', 'change');
  await page.waitForSelector('#solar-display .solar-coord-note');
  await page.click('#solar-btn-local');
}

test('7 / 7 and Local ask the web view for the position when it is granted', async () => {
  const page = await openPanel();
  await page.context().grantPermissions(['geolocation']);
  await page.context().setGeolocation({ latitude: -33.868819, longitude: 151.209296 });
  await askWebView(page);
  await page.waitForFunction(() => document.getElementById('solar-lat').value === '-33.8688');
  assert.equal(await page.inputValue('#solar-lon'), '151.2093');
  assert.equal(await page.textContent('#solar-btn-local'), 'Local');
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('solarLocation'))), {
    lat: -33.8688,
    lon: 151.2093,
    locName: '',
  });
});

test('denied geolocation opens the popup, which shows the error and stays open', async () => {
  const page = await openPanel();
  const popupPromise = page.context().waitForEvent('page');
  await askWebView(page);
  const popup = await popupPromise;
  await popup.waitForSelector('#e', { state: 'visible' });
  assert.match(await popup.textContent('#e'), /^Error: /);
  assert.equal(await popup.textContent('#h'), 'Getting your location…');
  assert.equal(await page.isDisabled('#solar-btn-local'), false);
  await popup.close();
  await page.waitForFunction(
    () => document.getElementById('solar-btn-local').textContent === 'Local',
  );
});

test('the popup finds the position, stores it, hands it over and closes itself', async () => {
  const page = await openPanel();
  await page.context().grantPermissions(['geolocation']);
  await page.context().setGeolocation({ latitude: 64.1466, longitude: -21.9426 });
  // Only the main page's own request fails, so the popup takes over.
  await page.evaluate(() => {
    navigator.geolocation.getCurrentPosition = (ok, fail) => fail({ message: 'denied' });
  });
  // The popup closes itself soon after its success: it is held open (its close
  // only noted) until the test has read it, however slowly the machine runs.
  // The script runs in the popup's first blank document, whose window its
  // same-origin in-memory page keeps.
  await page.context().addInitScript(() => {
    if (!window.opener) return;
    const closeWindow = window.close.bind(window);
    window.close = () => {
      window.closeAsked = true;
    };
    window.closeAsHeld = closeWindow;
  });
  const popupPromise = page.context().waitForEvent('page');
  await askWebView(page);
  const popup = await popupPromise;
  await popup.waitForFunction(() => window.closeAsked === true);
  assert.deepEqual(
    await popup.evaluate(() => [
      document.getElementById('h').textContent,
      document.getElementById('r').textContent,
      getComputedStyle(document.getElementById('d')).display,
    ]),
    ['Location found!', 'Lat: 64.1466   Lon: -21.9426', 'block'],
  );
  const closed = popup.waitForEvent('close');
  await popup.evaluate(() => window.closeAsHeld());
  await closed;
  await page.waitForFunction(() => document.getElementById('solar-lat').value === '64.1466');
  assert.equal(await page.inputValue('#solar-lon'), '-21.9426');
  assert.equal(await page.evaluate(() => window._locationResult), undefined);
});

test('a blocked popup is reported and the Local button restored', async () => {
  const page = await openPanel();
  const alerts = [];
  page.on('dialog', (d) => {
    alerts.push(d.message());
    d.dismiss();
  });
  await page.evaluate(() => {
    navigator.geolocation.getCurrentPosition = (ok, fail) => fail({ message: 'denied' });
    window.open = () => null;
  });
  await askWebView(page);
  await page.waitForFunction(
    () => document.getElementById('solar-btn-local').textContent === 'Local',
  );
  assert.deepEqual(alerts, ['Please allow popups for this page, then click Local again.']);
});
