// Day counters before and after events, the chip colour of a title, the time
// between two days in the Talvo calendar and the linked-events panel.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { calculateGregorianFromAM, getCalendarArrays } from '../../page/engine/index.js';
import {
  calculateTimeBetween,
  clearCountdownCache,
  getCountdownEventsForDate,
  getEventColor,
  renderLinkedEventsHTML,
} from '../../page/events/index.js';
import { useStorage } from './support/memoryStorage.js';

beforeEach(() => clearCountdownCache());

/** "D0", "2 until" or "" for each day from 2024-05-08 to 2024-05-14 around an event on the 10th. */
function countersAround(fields, { repeating = false } = {}) {
  const event = { id: 1, title: 'E', ...fields };
  useStorage(
    repeating
      ? { 'am-repeating-events': [{ ...event, isRepeating: true, originalDate: '2024-05-10' }] }
      : { 'am-events-2024-05-10': [event], 'am-events-2024-05-11': [{ id: 2, title: 'none' }] },
  );
  clearCountdownCache();
  return [8, 9, 10, 11, 12, 13, 14].map((d) =>
    getCountdownEventsForDate(`2024-05-${String(d).padStart(2, '0')}`)
      .map((e) => (e.isCountdownBefore ? `${e.daysUntil} until` : `D${e.daysSinceStart}`))
      .join(','),
  );
}

test('countdowns: after-counters from day 0 or 1, before-counters with and without the option', () => {
  const after = { showCountdown: true, countdownDays: 3 };
  assert.deepEqual(countersAround(after), ['', '', 'D0', 'D1', 'D2', 'D3', '']);
  assert.deepEqual(countersAround({ ...after, countdownStartAtZero: true }), [
    '',
    '',
    'D1',
    'D2',
    'D3',
    '',
    '',
  ]);
  const before = { showCountdownBefore: true, countdownBeforeDays: 2 };
  assert.deepEqual(countersAround(before), ['2 until', '1 until', '', '', '', '', '']);
  assert.deepEqual(countersAround({ ...before, countdownBeforeStartAtZero: true }), [
    '',
    '2 until',
    '',
    '',
    '',
    '',
    '',
  ]);
  // A series counts from its start only; a zero count or a false flag shows nothing.
  assert.deepEqual(countersAround(after, { repeating: true }), [
    '',
    '',
    'D0',
    'D1',
    'D2',
    'D3',
    '',
  ]);
  assert.deepEqual(countersAround({ showCountdown: true, countdownDays: 0 }), [
    '',
    '',
    '',
    '',
    '',
    '',
    '',
  ]);
});

test('countdowns: an event under an AM key counts from its Gregorian day; entries name the key found', () => {
  const amKey = 'AM-5951-Nisan-1';
  const g = calculateGregorianFromAM(5951, 'Nisan', 1).dateStr;
  useStorage({
    [`am-events-${amKey}`]: [{ id: 5, title: 'A', showCountdown: true, countdownDays: 5 }],
  });
  const [entry] = getCountdownEventsForDate(g);
  assert.equal(entry.daysSinceStart, 0);
  assert.equal(entry.originalDate, amKey);
  assert.equal(getCountdownEventsForDate('AM-5951-Nisan-3')[0].daysSinceStart, 2);
  assert.deepEqual(getCountdownEventsForDate('not a day'), []);
});

test('event colour: a hash of the title picks one of ten pairs', () => {
  assert.deepEqual(getEventColor(''), { bg: '#fce7f3', border: '#ec4899' });
  // "A": 65 → 5; "AB": 66 + (65 << 5) − 65 = 2081 → 1.
  assert.equal(getEventColor('A').bg, '#fef3c7');
  assert.equal(getEventColor('AB').bg, '#ede9fe');
  assert.equal(
    getEventColor('Birthday of somebody with a long name').bg,
    getEventColor('Birthday of somebody with a long name').bg,
  );
});

const { leapFlags } = getCalendarArrays();
const LEAP_YEAR = (() => {
  for (let y = 5940; ; y++) if (leapFlags[y + 1]) return y;
})();

test('time between in the Talvo calendar: across the leap week, from a leap-week day, prophetic and generations', () => {
  const Y = LEAP_YEAR;
  const r = calculateTimeBetween(`AM-${Y}-Nisan-1`, `AM-${Y + 1}-Nisan-2`, false);
  assert.equal(r.am, '1 year, 1 day');
  assert.equal(
    calculateTimeBetween(`AM-${Y}-Nisan-1`, `AM-${Y + 1}-Nisan-2`, true).am,
    '1 year, 2 days',
  );
  assert.equal(r.generations, '1st Generation (49 years till next Generation)');
  assert.deepEqual(r.am2, { amYear: Y + 1, m: 'Nisan', d: 2, special: false });
  // Leap-week day 5 to Nisan 1 of the next year: three days, never negative parts.
  const fromLeap = calculateTimeBetween(`AM-${Y}-Leap Week-5`, `AM-${Y + 1}-Nisan-1`, false);
  assert.equal(fromLeap.am, '3 days');
  assert.equal(fromLeap.am1.m, 'Leap Week');
  assert.equal(calculateTimeBetween(`AM-${Y}-Adar-31`, `AM-${Y}-Leap Week-2`, false).am, '2 days');
  // 2911 days = 1 week of years (2520) + 1 year (360) + 1 month (30) + 1 day.
  const p = calculateTimeBetween('2000-01-01', '2007-12-21', false);
  assert.equal(p.propheticWeeks, '1 week + 1 year + 1 month + 1 day');
  assert.equal(p.propheticYears, '8 years + 1 month + 1 day');
  assert.equal(
    calculateTimeBetween('AM-100-Nisan-1', 'AM-150-Nisan-1').generations,
    '2nd Generation',
  );
  assert.equal(calculateTimeBetween('2024-05-10', '2024-05-10').am, '0 days');
  assert.equal(calculateTimeBetween('x', '2024-05-10').am, null);
});

test('linked events panel: Talvo time between the ends, escaped titles and keys, gone links left out', () => {
  const Y = LEAP_YEAR;
  const hostile = '<img src=x onerror=alert(1)>';
  useStorage({
    [`am-events-AM-${Y}-Nisan-1`]: [
      {
        id: 1,
        title: 'Start',
        createdWithCalendarType: 'am',
        anchorDate: `AM-${Y}-Nisan-1`,
        linkedEvents: [{ id: 2 }, { id: 99 }],
      },
    ],
    [`am-events-AM-${Y + 1}-Nisan-2`]: [
      { id: 2, title: hostile, createdWithCalendarType: 'am', originalDate: '"><b>' },
    ],
  });
  const start = {
    id: 1,
    title: 'Start',
    createdWithCalendarType: 'am',
    anchorDate: `AM-${Y}-Nisan-1`,
    linkedEvents: [{ id: '2' }, { id: 99 }],
  };
  const html = renderLinkedEventsHTML(start, '2024-05-10');
  assert.match(html, /1 year, 1 day/);
  assert.match(html, /Total: 372 days/);
  assert.match(html, new RegExp(`1 Nisan, ${Y} AM ↔ 2 Nisan, ${Y + 1} AM`));
  assert.ok(!html.includes('<img'), 'title escaped');
  assert.ok(!html.includes('"><b>'), 'navigation key escaped');
  assert.match(html, /id="linked-1-20240510"/);
  assert.equal((html.match(/class="event-item-goto/g) ?? []).length, 1);
  assert.equal(renderLinkedEventsHTML({ id: 3, linkedEvents: [] }, '2024-05-10'), '');
});
