// Day keys as local date-times, 12-hour times, today's key and the hover
// text of the seasonal marks, under pinned zones.
import { test } from 'node:test';
import assert from 'node:assert/strict';

// Local date-times follow the platform zone, pinned before the engine loads.
process.env.TZ = 'America/New_York';
const {
  parseEventDateTime,
  formatTimeWithAMPM,
  to12h,
  to12hm,
  todayISO,
  getSunEventTitle,
  setNow,
  setTimeZone,
} = await import('../../page/engine/index.js');

function withClock({ zone = null, instant = null }, fn) {
  try {
    setTimeZone(zone);
    setNow(instant);
    fn();
  } finally {
    setNow(null);
    setTimeZone(null);
  }
}

const localParts = (date) => [
  date.getFullYear(),
  date.getMonth() + 1,
  date.getDate(),
  date.getHours(),
  date.getMinutes(),
  date.getSeconds(),
];

test('day keys become local date-times, years 0-99 included', () => {
  assert.deepEqual(localParts(parseEventDateTime('0-03-18', '07:30')), [0, 3, 18, 7, 30, 0]);
  assert.deepEqual(localParts(parseEventDateTime('50-06-01')), [50, 6, 1, 0, 0, 0]);
  assert.deepEqual(
    localParts(parseEventDateTime('AM-5951-Nisan-1', '23:59')),
    [2026, 3, 19, 23, 59, 0],
  );
  assert.deepEqual(localParts(parseEventDateTime('AM-5951-Leap Week-2')), [2027, 3, 19, 0, 0, 0]);
  for (let year = -3925; year <= 3174; year += 37) {
    const key = `${year}-02-28`;
    assert.deepEqual(localParts(parseEventDateTime(key, '13:45')), [year, 2, 28, 13, 45, 0], key);
  }
  const pinned = new Date(Date.UTC(2026, 4, 1, 9, 15));
  withClock({ instant: pinned }, () => {
    for (const key of [
      'AM-7003-Adar-31',
      'AM-9000-Nisan-1',
      'AM-5950-Leap Week-1',
      'AM-x-Nisan-1',
      'abc',
      '',
      undefined,
    ]) {
      assert.equal(parseEventDateTime(key, '07:30').getTime(), pinned.getTime(), String(key));
    }
  });
});

test('times of day on a 12-hour clock', () => {
  const cases = [
    ['00:05', '12:05 AM'],
    ['09:07', '9:07 AM'],
    ['12:00', '12:00 PM'],
    ['12:30', '12:30 PM'],
    ['23:59', '11:59 PM'],
    ['', ''],
    [undefined, ''],
    ['noon', ''],
  ];
  for (const [time, text] of cases) assert.equal(formatTimeWithAMPM(time), text, String(time));
  assert.equal(to12h(0, 5, 9), '12:05:09 AM');
  assert.equal(to12h(13, 0, 0), '1:00:00 PM');
  assert.equal(to12hm(12, 7), '12:07 PM');
});

test("today's key follows the platform's local day", () => {
  withClock({ instant: new Date(Date.UTC(2026, 2, 19, 2, 30)) }, () => {
    assert.equal(todayISO(), '2026-03-18');
  });
});

test('seasonal mark hover text at several local offsets', () => {
  const spring2026 = { gYear: 2026, gMonth: 3, gDay: 20 };
  const cases = [
    // zone, UT h:m:s, expected lines
    [
      'Etc/GMT-2',
      [23, 10, 5],
      [
        'Local (UTC+2): Mar 21, 2026 AD 1:10:05 AM',
        'UTC: Mar 20, 2026 AD 11:10:05 PM',
        'Local Talvo: 3 Nisan, 5951 AM 1:10:05 AM',
      ],
    ],
    [
      'Etc/GMT+5',
      [1, 0, 0],
      [
        'Local (UTC-5): Mar 19, 2026 AD 8:00:00 PM',
        'UTC: Mar 20, 2026 AD 1:00:00 AM',
        'Local Talvo: 1 Nisan, 5951 AM 8:00:00 PM',
      ],
    ],
    [
      'Etc/GMT-13',
      [14, 0, 0],
      [
        'Local (UTC+13): Mar 21, 2026 AD 3:00:00 AM',
        'UTC: Mar 20, 2026 AD 2:00:00 PM',
        'Local Talvo: 3 Nisan, 5951 AM 3:00:00 AM',
      ],
    ],
    // UTC+5:30 moves by the whole offset, half hour included.
    [
      'Asia/Kolkata',
      [18, 30, 0],
      [
        'Local (UTC+5:30): Mar 21, 2026 AD 12:00:00 AM',
        'UTC: Mar 20, 2026 AD 6:30:00 PM',
        'Local Talvo: 3 Nisan, 5951 AM 12:00:00 AM',
      ],
    ],
    [
      'UTC',
      [14, 45, 58],
      [
        'Local (UTC+0): Mar 20, 2026 AD 2:45:58 PM',
        'UTC: Mar 20, 2026 AD 2:45:58 PM',
        'Local Talvo: 2 Nisan, 5951 AM 2:45:58 PM',
      ],
    ],
  ];
  for (const [zone, [h, m, s], lines] of cases) {
    withClock({ zone, instant: new Date(Date.UTC(2026, 2, 20)) }, () => {
      const title = getSunEventTitle('Astronomical Spring Equinox', h, m, s, spring2026);
      assert.equal(title, ['Astronomical Spring Equinox', ...lines].join('\n'), zone);
    });
  }
});

test('seasonal mark AM line on special days and outside the built years', () => {
  withClock({ zone: 'UTC' }, () => {
    const amLine = (gYear, gMonth, gDay) =>
      getSunEventTitle('Astronomical Spring Equinox', 12, 0, 0, {
        gYear,
        gMonth,
        gDay,
      }).split('\n')[3];
    assert.equal(amLine(2027, 3, 20), 'Local Talvo: 3rd Leapday, 5951 AM 12:00:00 PM');
    assert.equal(amLine(2027, 3, 17), 'Local Talvo: 31 Adar, 5951 AM 12:00:00 PM');
    assert.equal(
      amLine(-3925, 3, 20),
      'Local Talvo: Intercalary Day — Day the Sun was Created, Anno Aeterno 12:00:00 PM',
    );
    assert.equal(amLine(3079, 3, 20), undefined);
    assert.equal(amLine(-3925, 3, 19), undefined);
    assert.match(
      getSunEventTitle('Astronomical Winter Solstice', 17, 50, 16, {
        gYear: -3925,
        gMonth: 12,
        gDay: 18,
      }),
      /UTC: Dec 18, 3926 BC 5:50:16 PM/,
    );
  });
});

test('local times use the offset of their own instant: summer and winter in Berlin and New York', () => {
  const cases = [
    // zone, solstice day, UT h:m:s, expected local line; the clock is pinned in the other season
    [
      'Europe/Berlin',
      { gYear: 2026, gMonth: 6, gDay: 21 },
      [8, 24, 0],
      'Local (UTC+2): Jun 21, 2026 AD 10:24:00 AM',
    ],
    [
      'Europe/Berlin',
      { gYear: 2026, gMonth: 12, gDay: 21 },
      [20, 50, 0],
      'Local (UTC+1): Dec 21, 2026 AD 9:50:00 PM',
    ],
    [
      'America/New_York',
      { gYear: 2026, gMonth: 6, gDay: 21 },
      [8, 24, 0],
      'Local (UTC-4): Jun 21, 2026 AD 4:24:00 AM',
    ],
    [
      'America/New_York',
      { gYear: 2026, gMonth: 12, gDay: 22 },
      [2, 50, 0],
      'Local (UTC-5): Dec 21, 2026 AD 9:50:00 PM',
    ],
  ];
  for (const [zone, day, [h, m, s], line] of cases) {
    const otherSeason = new Date(Date.UTC(2026, day.gMonth === 6 ? 0 : 6, 15));
    withClock({ zone, instant: otherSeason }, () => {
      assert.equal(getSunEventTitle('Solstice', h, m, s, day).split('\n')[1], line, zone);
    });
  }
});
