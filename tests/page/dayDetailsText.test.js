import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  formatBCDate,
  dayFromDateKey,
  julianDateTexts,
  amDateText,
  highlightSeason,
  amKeyCandidates,
} from '../../page/views/dayDetailsText.js';

test('Gregorian texts: AD, 1 BC for year 0, and the astronomical year note', () => {
  assert.deepEqual(formatBCDate(2026, 3, 18), { main: 'March 18, 2026 AD', alt: '' });
  assert.deepEqual(formatBCDate(0, 1, 1), {
    main: 'January 1, 1 BC',
    alt: '(Astronomical Year 0)',
  });
  assert.deepEqual(formatBCDate(-43, 3, 15, 'julian'), {
    main: 'March 15, 44 BC',
    alt: '(Astronomical Year -43)',
  });
});

test('the dialog day of a key: AM text of anchor, Tekufah, leap-week and ordinary days', () => {
  const cases = [
    ['-3925-03-20', 'Anchor Nisan, Anno Aeterno', 'March 20, 3926 BC'],
    ['2026-03-18', '31 Adar, 5950 AM', 'March 18, 2026 AD'],
    ['2026-06-17', '31 Sivan, 5951 AM', 'June 17, 2026 AD'],
    ['2027-03-20', '3rd Leapday, 5951 AM', 'March 20, 2027 AD'],
    ['2026-12-13', '28 Kislev, 5951 AM', 'December 13, 2026 AD'],
    ['0-01-01', '10 Tevet, 3924 AM', 'January 1, 1 BC'],
    ['-3925-03-19', 'Past Adar 30, Anno Aeterno', 'March 19, 3926 BC'],
  ];
  for (const [key, am, greg] of cases) {
    const day = dayFromDateKey(key);
    assert.equal(amDateText(day.amDate), am, key);
    assert.equal(formatBCDate(day.y, day.m, day.d).main, greg, key);
  }
  const leap = dayFromDateKey('2027-03-20').amDate;
  assert.equal(leap.m, 'Leap Week');
  assert.equal(leap.d, 3);
  assert.equal(dayFromDateKey('AM-5951-Nisan-1'), null);
  assert.equal(amDateText({ m: 3, d: 5, amYear: 10 }), '5 Sivan, 10 AM');
  assert.equal(amDateText({ m: 'Nisan', d: 5 }), '5 Nisan, Unknown AM');
});

test('the Julian date of the same day', () => {
  const day = dayFromDateKey('2026-03-20');
  assert.equal(julianDateTexts(day.jdn).main, 'March 7, 2026 AD');
  assert.deepEqual(
    julianDateTexts(dayFromDateKey('-3925-03-20').jdn).alt,
    '(Astronomical Year -3925)',
  );
});

test('highlight season: Tekufah class first, then the month, winter otherwise', () => {
  assert.equal(highlightSeason('Adar', ['day-cell', 'tekufah-spring']), 'spring');
  assert.equal(highlightSeason('Sivan', ['tekufah-summer']), 'summer');
  assert.equal(highlightSeason('Cheshvan'), 'autumn');
  assert.equal(highlightSeason('Leap Week'), 'winter');
  assert.equal(highlightSeason(2), 'spring');
  assert.deepEqual(amKeyCandidates({ amYear: 5950, m: 'Adar', d: 31 }), [
    'AM-5950-Adar-31',
    'AM-5950-12-31',
  ]);
});
