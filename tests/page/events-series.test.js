// Series that end, repeat on several weekdays or by the month's Nth weekday,
// skip days, are replaced on one day by an override, or keep another time
// zone: the days (and local times) the resolver gives over a span.
process.env.TZ = 'Europe/Berlin';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  jdnToProlepticGregorian,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../page/engine/index.js';
import {
  compileOccurrences,
  getEventsForDate,
  lookupOf,
  seriesOccurrenceKey,
} from '../../page/events/days/occurrences.js';
import { reminderInstants } from '../../page/events/days/reminderSchedule.js';
import { zoneInstant } from '../../page/events/days/seriesZone.js';
import { useStorage } from './support/memoryStorage.js';

function daysFrom(fromKey, count) {
  const g = parseGregorianKey(fromKey);
  const start = prolepticGregorianToJdn(g.y, g.m, g.d);
  return Array.from({ length: count }, (_, i) => {
    const d = jdnToProlepticGregorian(start + i);
    return toGregorianKey(d.y, d.m, d.d);
  });
}

function amDateOf(key) {
  const am = calculateAMFromGregorian(key);
  return am.amMonth == null ? null : { y: am.amYear, m: am.amMonth, d: am.amDay };
}

/** The days (with "HH:MM" when the series is timed) on which event `id` shows. */
function shownDays(fromKey, count, id = 1) {
  const hits = [];
  for (const key of daysFrom(fromKey, count)) {
    const event = getEventsForDate(key, amDateOf(key)).find((e) => e.id === id);
    if (event) hits.push(event.time ? `${key} ${event.time}` : key);
  }
  return hits;
}

const series = (fields) => ({ id: 1, title: 'S', isRepeating: true, ...fields });
const gregorian = (originalDate, fields) =>
  series({ repeatType: 'gregorian', originalDate, ...fields });

test('ends, weekdays, monthly positions and skipped days give the days of the rule', () => {
  const cases = [
    // [name, series, first day, days scanned, expected]
    [
      'ends on a date, last day included',
      gregorian('2026-03-01', { repeatFrequency: 'daily', repeatUntil: '2026-03-04' }),
      '2026-02-27',
      10,
      ['2026-03-01', '2026-03-02', '2026-03-03', '2026-03-04'],
    ],
    [
      'ends after a count',
      gregorian('2026-03-02', { repeatFrequency: 'weekly', repeatCount: 3 }),
      '2026-03-01',
      60,
      ['2026-03-02', '2026-03-09', '2026-03-16'],
    ],
    [
      'the earlier of a date and a count ends it',
      gregorian('2026-03-01', {
        repeatFrequency: 'daily',
        repeatCount: 10,
        repeatUntil: '2026-03-03',
      }),
      '2026-03-01',
      20,
      ['2026-03-01', '2026-03-02', '2026-03-03'],
    ],
    [
      'a skipped day still counts toward the count',
      gregorian('2026-03-01', {
        repeatFrequency: 'daily',
        repeatCount: 3,
        exceptDates: ['2026-03-02'],
      }),
      '2026-03-01',
      10,
      ['2026-03-01', '2026-03-03'],
    ],
    [
      'weekdays with a count, counted from the start',
      gregorian('2026-03-04', {
        repeatFrequency: 'weekly',
        repeatWeekdays: [1, 3, 5],
        repeatCount: 4,
      }),
      '2026-03-01',
      30,
      ['2026-03-04', '2026-03-06', '2026-03-09', '2026-03-11'],
    ],
    [
      'Monday to Friday from a Saturday: the start day is an occurrence',
      gregorian('2026-03-07', { repeatFrequency: 'weekly', repeatWeekdays: [1, 2, 3, 4, 5] }),
      '2026-03-06',
      9,
      ['2026-03-07', '2026-03-09', '2026-03-10', '2026-03-11', '2026-03-12', '2026-03-13'],
    ],
    [
      'every second week on Monday and Wednesday, weeks from Monday',
      gregorian('2026-03-04', { repeatFrequency: 'biweekly', repeatWeekdays: [1, 3] }),
      '2026-03-01',
      31,
      ['2026-03-04', '2026-03-16', '2026-03-18', '2026-03-30'],
    ],
    [
      'monthly on the second Tuesday',
      gregorian('2026-01-13', { repeatFrequency: 'monthly', repeatMonthlyPosition: 2 }),
      '2026-01-01',
      120,
      ['2026-01-13', '2026-02-10', '2026-03-10', '2026-04-14'],
    ],
    [
      'monthly on the last Friday, ending on a date',
      gregorian('2026-01-30', {
        repeatFrequency: 'monthly',
        repeatMonthlyPosition: -1,
        repeatUntil: '2026-04-23',
      }),
      '2026-01-01',
      150,
      ['2026-01-30', '2026-02-27', '2026-03-27'],
    ],
    [
      'every second month on the fifth Thursday: months without one are passed',
      gregorian('2026-01-29', {
        repeatFrequency: 'custom',
        customIntervalUnit: 'months',
        customIntervalValue: 2,
        repeatMonthlyPosition: 5,
      }),
      '2026-01-01',
      365,
      ['2026-01-29', '2026-07-30'],
    ],
    [
      'exceptions are skipped, malformed ones ignored',
      gregorian('2026-03-01', {
        repeatFrequency: 'daily',
        exceptDates: ['2026-03-02', 'soon', 7],
      }),
      '2026-03-01',
      3,
      ['2026-03-01', '2026-03-03'],
    ],
  ];
  for (const [name, record, from, count, expected] of cases) {
    useStorage({ 'am-repeating-events': [record] });
    assert.deepEqual(shownDays(from, count), expected, name);
  }
});

test('AM series: weekdays, end and exception fall on the same days as the Gregorian series', () => {
  const startKey = '2026-03-04';
  const am = amDateOf(startKey);
  const amKey = (key) => {
    const d = amDateOf(key);
    return `AM-${d.y}-${d.m}-${d.d}`;
  };
  const fields = { repeatFrequency: 'biweekly', repeatWeekdays: [0, 1, 3] };
  const amSeries = series({
    repeatType: 'am',
    amYear: am.y,
    amMonth: am.m,
    amDay: am.d,
    ...fields,
    repeatUntil: amKey('2026-05-31'),
    exceptDates: [amKey('2026-03-16')],
  });
  useStorage({ 'am-repeating-events': [amSeries] });
  const amDays = shownDays('2026-03-01', 120);
  useStorage({
    'am-repeating-events': [
      gregorian(startKey, { ...fields, repeatUntil: '2026-05-31', exceptDates: ['2026-03-16'] }),
    ],
  });
  const gregorianDays = shownDays('2026-03-01', 120);
  assert.deepEqual(amDays, gregorianDays);
  assert.equal(amDays[0], startKey);
  assert.ok(!amDays.includes('2026-03-16') && amDays.includes('2026-03-18'));
  assert.equal(amDays.at(-1), '2026-05-31');
  // A count in the Talvo calendar, monthly: its third occurrence is the last.
  useStorage({
    'am-repeating-events': [
      series({
        repeatType: 'am',
        amYear: am.y,
        amMonth: 'Nisan',
        amDay: 10,
        repeatFrequency: 'monthly',
        repeatCount: 3,
      }),
    ],
  });
  const monthly = shownDays(calculateGregorianFromAM(am.y, 'Nisan', 1).dateStr, 200);
  assert.equal(monthly.length, 3);
  assert.equal(monthly[2], calculateGregorianFromAM(am.y, 'Sivan', 10).dateStr);
});

test('an override hides its occurrence and shows on its own day; others stay', () => {
  useStorage({
    'am-repeating-events': [gregorian('2026-03-02', { repeatFrequency: 'weekly' })],
    'am-events-2026-03-12': [
      { id: 2, title: 'Moved', seriesId: '1', occurrenceDate: '2026-03-09', time: '15:00' },
    ],
  });
  assert.deepEqual(shownDays('2026-03-01', 21), ['2026-03-02', '2026-03-16']);
  assert.deepEqual(shownDays('2026-03-01', 21, 2), ['2026-03-12 15:00']);
});

test('a zoned series shows at the local day and time of each instant across both zones’ clock changes', () => {
  const cases = [
    [
      'weekly 23:00 UTC seen from Berlin: midnight in winter, 01:00 in summer',
      gregorian('2026-03-16', { repeatFrequency: 'weekly', time: '23:00', timeZone: 'UTC' }),
      '2026-03-16',
      21,
      ['2026-03-17 00:00', '2026-03-24 00:00', '2026-03-31 01:00'],
    ],
    [
      'weekly 23:00 UTC seen from Berlin across the October change',
      gregorian('2026-10-19', { repeatFrequency: 'weekly', time: '23:00', timeZone: 'UTC' }),
      '2026-10-19',
      14,
      ['2026-10-20 01:00', '2026-10-27 00:00'],
    ],
    [
      'Thursdays 18:30 New York seen from Berlin: the next day, except while only New York keeps summer time',
      gregorian('2026-03-05', {
        repeatFrequency: 'weekly',
        time: '18:30',
        timeZone: 'America/New_York',
      }),
      '2026-03-05',
      30,
      [
        '2026-03-06 00:30',
        '2026-03-12 23:30',
        '2026-03-19 23:30',
        '2026-03-26 23:30',
        '2026-04-03 00:30',
      ],
    ],
    [
      'an end and an exception are days of the series’ zone',
      gregorian('2026-03-05', {
        repeatFrequency: 'daily',
        time: '18:30',
        timeZone: 'America/New_York',
        repeatUntil: '2026-03-07',
        exceptDates: ['2026-03-06'],
      }),
      '2026-03-04',
      6,
      ['2026-03-06 00:30', '2026-03-08 00:30'],
    ],
    [
      'an unknown zone keeps local time',
      gregorian('2026-03-05', { repeatFrequency: 'daily', time: '18:30', timeZone: 'Mars/Base' }),
      '2026-03-05',
      1,
      ['2026-03-05 18:30'],
    ],
  ];
  for (const [name, record, from, count, expected] of cases) {
    useStorage({ 'am-repeating-events': [record] });
    assert.deepEqual(shownDays(from, count), expected, name);
  }
  const newYork = gregorian('2026-03-05', {
    repeatFrequency: 'weekly',
    time: '18:30',
    timeZone: 'America/New_York',
  });
  assert.equal(seriesOccurrenceKey(newYork, '2026-03-06'), '2026-03-05');
  assert.equal(seriesOccurrenceKey(newYork, '2026-03-12'), '2026-03-12');
});

test('a zoned series seen from New York follows Berlin’s clock changes', () => {
  process.env.TZ = 'America/New_York';
  try {
    useStorage({
      'am-repeating-events': [
        gregorian('2026-03-02', {
          repeatFrequency: 'weekly',
          time: '09:00',
          timeZone: 'Europe/Berlin',
        }),
      ],
    });
    assert.deepEqual(shownDays('2026-03-02', 28), [
      '2026-03-02 03:00',
      '2026-03-09 04:00',
      '2026-03-16 04:00',
      '2026-03-23 04:00',
    ]);
    assert.deepEqual(shownDays('2026-03-30', 1), ['2026-03-30 03:00']);
  } finally {
    process.env.TZ = 'Europe/Berlin';
  }
});

test('zone instants: a skipped time moves later by the gap, a repeated one takes its first instant', () => {
  const jdn = (key) => {
    const g = parseGregorianKey(key);
    return prolepticGregorianToJdn(g.y, g.m, g.d);
  };
  const at = (key, hhmm, zone) => {
    const [h, m] = hhmm.split(':').map(Number);
    return new Date(zoneInstant(jdn(key), h * 60 + m, zone)).toISOString();
  };
  assert.equal(at('2026-03-29', '02:30', 'Europe/Berlin'), '2026-03-29T01:30:00.000Z');
  assert.equal(at('2026-10-25', '02:30', 'Europe/Berlin'), '2026-10-25T00:30:00.000Z');
  assert.equal(at('2026-07-01', '18:30', 'America/New_York'), '2026-07-01T22:30:00.000Z');
});

test('reminders of a zoned series go off before its true instant', () => {
  useStorage({
    'am-repeating-events': [
      gregorian('2026-03-05', {
        repeatFrequency: 'weekly',
        time: '18:30',
        timeZone: 'America/New_York',
        reminder: '1 hour before',
        repeatCount: 2,
      }),
    ],
  });
  const from = Date.parse('2026-03-01T00:00:00Z');
  const until = Date.parse('2026-04-01T00:00:00Z');
  const instants = reminderInstants(from, until).map((r) => new Date(r.at).toISOString());
  assert.deepEqual(instants, ['2026-03-05T22:30:00.000Z', '2026-03-12T21:30:00.000Z']);
});

test('the day index finds every zoned series on the days testing each series finds it', () => {
  // Kiritimati's 01:00 is the day before in Berlin, Niue's 23:30 the day after.
  const zoned = (id, originalDate, fields) =>
    gregorian(originalDate, { id, time: '01:00', timeZone: 'Pacific/Kiritimati', ...fields });
  const list = [
    zoned(1, '2026-01-31', { repeatFrequency: 'monthly' }),
    zoned(2, '2026-03-01', { repeatFrequency: 'yearly' }),
    zoned(3, '2026-02-28', { repeatFrequency: 'yearly', time: '23:30', timeZone: 'Pacific/Niue' }),
    zoned(4, '2026-01-05', { repeatFrequency: 'weekly', repeatWeekdays: [0, 3] }),
    zoned(5, '2026-01-13', { repeatFrequency: 'monthly', repeatMonthlyPosition: 2 }),
    zoned(6, '2026-01-01', { repeatFrequency: 'monthly', time: '23:30', timeZone: 'Pacific/Niue' }),
    zoned(7, '2026-01-31', { repeatFrequency: 'monthly', time: '23:30', timeZone: 'Pacific/Niue' }),
  ];
  useStorage({ 'am-repeating-events': list });
  const rules = list.map(compileOccurrences);
  for (const key of daysFrom('2026-01-01', 800)) {
    const lookup = lookupOf(key, amDateOf(key));
    const expected = list.filter((_, i) => rules[i](lookup)).map((e) => e.id);
    const found = getEventsForDate(key, amDateOf(key)).map((e) => e.id);
    assert.deepEqual(found, expected, key);
  }
});
