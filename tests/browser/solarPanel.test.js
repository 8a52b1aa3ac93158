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

async function openPage(options = {}) {
  const page = await env.newPage({ now: new Date('2026-07-01T12:00:00Z'), ...options });
  await waitForReady(page);
  return page;
}

async function showDay(page, key) {
  await page.evaluate((k) => window.showDateInfoModal(k, null), key);
  await page.waitForSelector('#date-info-modal.show');
}

/** The axis labels under the sunrise and sunset times of the key-times bar. */
async function axisLabel(page) {
  await page.waitForSelector('#solar-display .solar-coord-note');
  return page.textContent('#solar-display .solar-key-row .solar-key-sub');
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);

const RANGE_ALERT =
  'Coordinates out of range: latitude must lie between -90 and 90, longitude between -180 and 180.';

/** Collects the page's alerts, dismissing each. */
function collectAlerts(page) {
  const alerts = [];
  page.on('dialog', (d) => {
    alerts.push(d.message());
    d.dismiss();
  });
  return alerts;
}

async function typeDecimal(page, lat, lon) {
  await page.fill('#solar-lat', String(lat));
  await page.fill('#solar-lon', String(lon));
  await page.dispatchEvent('#solar-lon', 'change');
}

test('without a location the panel asks for one; London labels its times by the date', async () => {
  const page = await openPage();
  await showDay(page, '2026-01-15');
  assert.equal(
    await page.textContent('#solar-display'),
    'Enter your coordinates above, or click 📍 Locate.',
  );
  await page.click('#solar-btn-london');
  assert.equal(await axisLabel(page), 'London (UTC+0)');
  assert.equal(await page.inputValue('#solar-lat'), '51.5074');
  assert.equal(await page.inputValue('#dms-lon'), '0°7′40″ W');
  assert.equal(await page.locator('#solar-lat:disabled').count(), 1);
  assert.equal(await page.isVisible('#dms-apply-btn'), false);
  await page.click('.date-modal-close');
  await showDay(page, '2026-07-15');
  assert.equal(await axisLabel(page), 'London (UTC+1)');
  assert.equal(await stored(page, 'solarLocation'), null);
  assert.deepEqual(JSON.parse(await stored(page, 'solarPreset')), {
    lat: 51.5074,
    lon: -0.1278,
    locName: 'London',
  });
  assert.match(await page.textContent('.solar-coord-note'), /\+51\.5074°, -0\.1278° · London$/);
  assert.deepEqual(page.consoleErrors, []);
});

test('custom mode: offset from the longitude when empty, typed offset kept with the place', async () => {
  const page = await openPage();
  await showDay(page, '2026-07-15');
  await page.click('#solar-btn-custom');
  assert.equal(await page.isVisible('#solar-custom-offset'), true);
  await typeDecimal(page, 40.7, -74.0);
  assert.equal(await axisLabel(page), 'Custom (UTC-5)');
  await page.fill('#solar-custom-offset', '5.5');
  assert.equal(await axisLabel(page), 'Custom (UTC+5.5)');
  assert.deepEqual(JSON.parse(await stored(page, 'solarCustomLocation')), {
    lat: 40.7,
    lon: -74,
    locName: '',
    utcOffset: 5.5,
  });
  // Out-of-range input is refused aloud, also while the longitude is still empty.
  const alerts = collectAlerts(page);
  const change = (id, value) =>
    page.evaluate(
      ([i, v]) => {
        const input = document.getElementById(i);
        input.value = v;
        input.dispatchEvent(new Event('change'));
      },
      [id, value],
    );
  await change('solar-lon', '');
  await change('solar-lat', '95');
  await change('solar-lon', '10');
  assert.deepEqual(alerts, [RANGE_ALERT, RANGE_ALERT]);
  assert.equal(JSON.parse(await stored(page, 'solarCustomLocation')).lat, 40.7);
  // Back in local mode the custom place is not used.
  await page.click('#solar-btn-local');
  assert.equal(await page.inputValue('#solar-lat'), '');
  await page.click('#solar-btn-custom');
  assert.equal(await page.inputValue('#solar-custom-offset'), '5.5');
  assert.equal(await page.inputValue('#solar-lon'), '-74');
});

test('DMS: a pasted "lat, lon" pair applies both; unreadable text alerts and changes nothing', async () => {
  const page = await openPage();
  await showDay(page, '2026-07-15');
  await page.click('#solar-coord-fmt-btn');
  assert.equal(await page.isVisible('#solar-fmt-dms'), true);
  await page.fill('#dms-lat', '31.7781, 35.2359');
  await page.click('#dms-apply-btn');
  assert.equal(await page.inputValue('#dms-lon'), '35.2359');
  assert.equal(await page.inputValue('#solar-lat'), '31.7781');
  assert.equal(await page.inputValue('#solar-lon'), '35.2359');
  assert.deepEqual(JSON.parse(await stored(page, 'solarLocation')), {
    lat: 31.7781,
    lon: 35.2359,
    locName: '',
  });
  await axisLabel(page);

  const alerts = collectAlerts(page);
  for (const [lat, lon] of [
    ['49.8906N', '97°2′49″ W'],
    ['123°0′0″ N', '10 W'],
  ]) {
    await page.fill('#dms-lat', lat);
    await page.fill('#dms-lon', lon);
    await page.click('#dms-apply-btn');
  }
  assert.deepEqual(alerts, [
    'Could not parse coordinates.\nAccepted formats:\n• 49°56′9″ N  /  97°2′49″ W\n' +
      '• 22.37739° S, 59.83667° W\n• 49.8906 N  /  97.1474 W\n• -49.8906  /  -97.1474',
    RANGE_ALERT,
  ]);
  assert.equal(JSON.parse(await stored(page, 'solarLocation')).lat, 31.7781);
  // Back to decimal applies what the DMS inputs hold.
  await page.fill('#dms-lat', '49°56′9″ N');
  await page.fill('#dms-lon', '97°2′49″ W');
  await page.click('#solar-coord-fmt-btn');
  assert.equal(await page.inputValue('#solar-lat'), '49.9358');
  assert.equal(await page.inputValue('#solar-lon'), '-97.0469');
});

test('UTC mode computes at 0°, 0° and leaves the stored place alone', async () => {
  const saved = JSON.stringify({ lat: 48.85, lon: 2.35, locName: 'Paris' });
  const page = await openPage({ storage: { solarLocation: saved } });
  await showDay(page, '2026-07-15');
  assert.equal(await page.inputValue('#solar-lat'), '48.85');
  await page.click('#solar-btn-utc');
  assert.equal(await axisLabel(page), 'UTC (0°, 0°)');
  assert.equal(
    await page.textContent('.solar-coord-note'),
    '📍 UTC reference: 0.0000°, 0.0000° (Equator / Prime Meridian)',
  );
  assert.equal(await page.inputValue('#dms-lat'), '0°0′0″ N');
  assert.equal(await stored(page, 'solarLocation'), saved);
  // The mode survives closing and reopening the dialog.
  await page.click('.date-modal-close');
  await showDay(page, '2026-07-16');
  assert.equal(await axisLabel(page), 'UTC (0°, 0°)');
  await page.click('#solar-btn-local');
  assert.match(await page.textContent('.solar-coord-note'), /\+48\.8500°, \+2\.3500° · Paris/);
});

test('start-up drops a saved 7/7 and unreadable or out-of-range locations', async () => {
  for (const value of [
    JSON.stringify({ lat: 7, lon: 7, locName: '' }),
    '{not json',
    JSON.stringify({ lat: 'x', lon: 3 }),
    JSON.stringify({ lat: 91, lon: 3 }),
  ]) {
    const page = await openPage({ storage: { solarLocation: value } });
    await showDay(page, '2026-07-15');
    assert.match(await page.textContent('#solar-display'), /^Enter your coordinates/);
    if (value.includes('"lat":7')) assert.equal(await stored(page, 'solarLocation'), null);
    assert.deepEqual(page.consoleErrors, []);
    await page.close();
  }
});

test('polar night at 80° N: no sunrise or sunset, only the faint sun curve', async () => {
  const page = await openPage({
    storage: { solarLocation: JSON.stringify({ lat: 80, lon: 15, locName: '' }) },
  });
  await showDay(page, '2026-12-21');
  await page.waitForSelector('#solar-display .solar-coord-note');
  assert.equal(
    await page.textContent('#solar-display .solar-keybar'),
    '🌑 Sun remains below the horizon all day',
  );
  const sunArcs = await page.evaluate(
    () =>
      document.querySelectorAll('#solar-display svg path[stroke="url(#sunpath-sunarc)"]').length,
  );
  assert.equal(sunArcs, 0);
});

test('the panel arrives top first, each section added below the last, as drawn at once', async () => {
  const page = await env.newPage({
    timezoneId: 'UTC',
    now: new Date('2026-07-01T12:00:00Z'),
    storage: { solarLocation: JSON.stringify({ lat: 51.5074, lon: -0.1278, locName: '' }) },
  });
  await waitForReady(page);
  await page.evaluate(() => {
    // Every change of the panel after its first section must only add at its end.
    window.panelChanges = [];
    const display = document.getElementById('solar-display');
    let placeChosen = false;
    new MutationObserver((records) => {
      for (const r of records) {
        window.panelChanges.push({
          whole: r.addedNodes.length === display.childNodes.length,
          atEnd: r.nextSibling === null,
          first: r.target.firstElementChild?.className ?? '',
        });
      }
      // A place chosen while the first sections arrive replaces the whole drawing.
      if (!placeChosen && display.querySelector('.solar-keybar')) {
        placeChosen = true;
        document.getElementById('solar-btn-jerusalem').click();
      }
    }).observe(display, { childList: true });
    window.showDateInfoModal('2026-03-10', null);
  });
  await page.waitForSelector('#solar-display .solar-coord-note');
  const changes = await page.evaluate(() => window.panelChanges);
  // Each change replaces the panel, or adds at the end of a panel that begins with its top.
  const additions = changes.filter((c) => !c.whole);
  assert.ok(additions.every((c) => c.atEnd && c.first === 'solar-keybar'));
  const lastRedraw = changes.findLastIndex((c) => c.whole);
  assert.ok(changes.length - lastRedraw > 10, 'the sections came one by one');
  const progressive = await page.innerHTML('#solar-display');
  assert.match(progressive, /Jerusalem/);
  await page.evaluate(() => window._drawSolarPanel(2026, 3, 10));
  assert.equal(await page.innerHTML('#solar-display'), progressive);
  assert.deepEqual(page.consoleErrors, []);
});
