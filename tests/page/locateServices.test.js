import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  IP_SERVICES,
  ZONE_TABLE,
  locateByIp,
  zoneFallbackLocation,
} from '../../page/views/solar/locateServices.js';

const ok = (body) => ({ ok: true, json: async () => body });

/** A fetch that answers each service address from a table (missing → network error). */
function fakeFetch(answers, calls = []) {
  return (url) => {
    calls.push(url);
    const a = answers[url];
    if (a === 'hang') return new Promise(() => {});
    if (!a) return Promise.reject(new TypeError('Failed to fetch'));
    return Promise.resolve(a);
  };
}

const [s1, s2, s3, s4] = IP_SERVICES.map((s) => s.url);

test('every service uses https with its fixed path and query', () => {
  const paths = IP_SERVICES.map((s) => {
    const u = new URL(s.url);
    assert.equal(u.protocol, 'https:');
    return u.pathname + u.search;
  });
  assert.deepEqual(paths, ['/json', '/', '/json/', '/json/?fields=status,lat,lon']);
});

test('services are read by their own success test; unusable answers fall through in order', async () => {
  const cases = [
    [{ [s1]: ok({ loc: '51.5,-0.12' }) }, { lat: 51.5, lon: -0.12, source: 'IP' }, 1],
    [
      { [s1]: ok({ ip: '1.2.3.4' }), [s2]: ok({ success: true, latitude: 48.8, longitude: 2.3 }) },
      { lat: 48.8, lon: 2.3, source: 'IP' },
      2,
    ],
    [
      {
        [s1]: ok({ loc: 'garbage' }),
        [s2]: ok({ success: false, latitude: 1, longitude: 1 }),
        [s3]: ok({ latitude: 40.7, longitude: -74 }),
      },
      { lat: 40.7, lon: -74, source: 'IP' },
      3,
    ],
    [
      {
        [s2]: { ok: false, json: async () => ({ success: true, latitude: 1, longitude: 1 }) },
        [s3]: ok({ latitude: 0, longitude: 0 }),
        [s4]: ok({ status: 'success', lat: -33.9, lon: 151.2 }),
      },
      { lat: -33.9, lon: 151.2, source: 'IP' },
      4,
    ],
    [
      { [s3]: ok({ latitude: 'Sign up to access', longitude: 'x' }), [s4]: ok({ status: 'fail' }) },
      { lat: 51.51, lon: -0.13, source: 'Timezone' },
      4,
    ],
    [
      { [s1]: { ok: true, json: async () => JSON.parse('not json') } },
      { lat: 51.51, lon: -0.13, source: 'Timezone' },
      4,
    ],
  ];
  for (const [answers, want, asked] of cases) {
    const calls = [];
    const got = await locateByIp({
      fetchFn: fakeFetch(answers, calls),
      timeZone: 'Europe/London',
      offsetMinutes: 0,
    });
    assert.deepEqual(got, want);
    assert.deepEqual(calls, [s1, s2, s3, s4].slice(0, asked));
  }
});

test('a service that never answers loses its race and the next one is asked', async () => {
  const got = await locateByIp({
    fetchFn: fakeFetch({ [s1]: 'hang', [s2]: ok({ success: true, latitude: 10, longitude: 20 }) }),
    timeZone: 'UTC',
    offsetMinutes: 0,
    timeoutMs: 20,
  });
  assert.deepEqual(got, { lat: 10, lon: 20, source: 'IP' });
});

test('zone table of 148 zones, then the offset fallback', () => {
  assert.equal(Object.keys(ZONE_TABLE).length, 148);
  assert.deepEqual(zoneFallbackLocation('America/New_York', -300), {
    lat: 40.71,
    lon: -74.01,
    source: 'Timezone',
  });
  assert.deepEqual(zoneFallbackLocation('Asia/Calcutta', 330).lat, 22.57);
  assert.deepEqual(zoneFallbackLocation('Antarctica/Troll', 120), {
    lat: 30,
    lon: 30,
    source: 'Offset',
  });
  assert.deepEqual(zoneFallbackLocation('Etc/GMT+5', -300), {
    lat: 30,
    lon: -75,
    source: 'Offset',
  });
});
