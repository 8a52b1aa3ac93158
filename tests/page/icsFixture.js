// Events of every kind the calendar keeps, as the editor writes them, for the
// calendar-file tests: one-off (timed, all-day, ranged, filed under AM keys),
// series of every frequency in both calendars (one from AM year 0, one from
// 45 BC; Gregorian ones with ends, weekdays, positions, skipped days, a
// zone), reminders, counters and links. storeEntries() gives the storage.
import { calculateAMFromGregorian, calculateGregorianFromAM } from '../../page/engine/index.js';
import { blankRecord } from '../../page/store/eventRecord.js';

let nextId = 1718000000000.125;

function gregorianRecord(key, fields = {}) {
  const am = calculateAMFromGregorian(key);
  const known = am && am.amMonth != null;
  return {
    ...blankRecord('Untitled'),
    eventDate: key,
    calendarScope: 'gregorian-only',
    createdWithCalendarType: 'gregorian',
    amMonth: known ? am.amMonth : null,
    amDay: known ? am.amDay : null,
    amYear: known ? am.amYear : null,
    gregorianDate: key,
    originalDate: key,
    anchorDate: key,
    id: (nextId += 1000.5),
    createdAt: '2024-01-02T03:04:05.678Z',
    updatedAt: '2024-02-03T04:05:06.789Z',
    ...fields,
  };
}

function amRecord(year, month, day, fields = {}) {
  const key = calculateGregorianFromAM(year, month, day)?.dateStr ?? '';
  return gregorianRecord(key || `AM-${year}-${month}-${day}`, {
    calendarScope: 'Talvo-only',
    createdWithCalendarType: 'am',
    amMonth: month,
    amDay: day,
    amYear: year,
    gregorianDate: key,
    anchorDate: `AM-${year}-${month}-${day}`,
    ...fields,
  });
}

const series = (repeatType, repeatFrequency, extra = {}) => ({
  isRepeating: true,
  repeatType,
  repeatFrequency,
  ...extra,
});
const custom = (value, unit) => ({ customIntervalValue: value, customIntervalUnit: unit });

/** {listKey, record} for every kind; listKey null for series. */
export function eventTable() {
  const dentist = gregorianRecord('2025-05-02', {
    title: 'Dentist, Dr. Lee; room 4',
    time: '14:00',
    endTime: '15:30',
    details: 'Bring the card.\nAsk about the crown, the bill; and x-rays \\ notes.',
    reminder: 'remind me 15 minutes early',
  });
  const oneOffs = [
    ['2025-05-02', dentist],
    [
      '2025-08-10',
      gregorianRecord('2025-08-10', {
        title: 'Lake trip',
        endEventDate: '2025-08-12',
        showCountdownBefore: true,
        countdownBeforeDays: 30,
        linkedEvents: [{ id: dentist.id, isRepeating: false }],
        linkedEventsStartAtOne: true,
      }),
    ],
    [
      '2025-12-31',
      gregorianRecord('2025-12-31', {
        title: 'Late party',
        time: '23:00',
        endEventDate: '2026-01-01',
        endTime: '01:30',
      }),
    ],
    [
      'AM-5951-Sivan-31',
      amRecord(5951, 'Sivan', 31, {
        title: 'Summer Tekufah',
        reminder: '2 days before',
        trackTime: true,
      }),
    ],
    [
      'AM-5951-Leap Week-3',
      amRecord(5951, 'Leap Week', 3, { title: 'Leap week fair', time: '10:15' }),
    ],
  ];
  const gregorianSeries = [
    ['daily', {}, '2025-01-01', 'Vitamins', '08:00'],
    ['weekly', {}, '2025-01-07', 'Choir', '19:30'],
    ['biweekly', {}, '2025-01-10', 'Payday', ''],
    ['monthly', {}, '2025-01-31', 'Month end', ''],
    ['yearly', {}, '2024-02-29', 'Leap birthday', ''],
    ['custom', custom(10, 'days'), '2025-01-03', 'Water plants', ''],
    ['custom', custom(3, 'weeks'), '2025-01-06', 'Haircut', '09:00'],
    ['custom', custom(3, 'months'), '2025-01-31', 'Quarter end', ''],
    ['custom', custom(2, 'years'), '2024-06-01', 'Reunion', ''],
    ['yearly', {}, '-43-03-15', 'Ides of March', ''],
    // Series that end, repeat on weekdays or by position, skip days and keep a zone.
    [
      'weekly',
      { repeatWeekdays: [1, 3, 5], repeatUntil: '2025-06-30', exceptDates: ['2025-01-08'] },
      '2025-01-06',
      'Gym',
      '07:00',
    ],
    [
      'custom',
      { ...custom(2, 'weeks'), repeatWeekdays: [2, 4], repeatCount: 10 },
      '2025-01-07',
      'Lessons',
      '',
    ],
    ['monthly', { repeatMonthlyPosition: -1, repeatCount: 12 }, '2025-01-31', 'Review', '16:00'],
    ['custom', { ...custom(12, 'months'), repeatMonthlyPosition: 2 }, '2025-05-11', 'Brunch', ''],
    [
      'weekly',
      { repeatWeekdays: [1, 2, 3, 4, 5], timeZone: 'America/New_York' },
      '2025-01-06',
      'New York stand-up',
      '09:00',
    ],
  ].map(([frequency, extra, key, title, time]) => [
    null,
    gregorianRecord(key, {
      title,
      time,
      reminder: time ? '1 hour before' : null,
      ...series('gregorian', frequency, extra),
    }),
  ]);
  const amSeries = [
    ['daily', {}, [5951, 'Nisan', 1], 'AM daily'],
    ['weekly', {}, [5950, 'Adar', 25], 'AM weekly'],
    ['biweekly', {}, [5951, 'Nisan', 3], 'AM biweekly'],
    ['monthly', {}, [5951, 'Nisan', 30], 'AM monthly'],
    ['monthly', {}, [5951, 'Sivan', 31], 'AM Tekufah monthly'],
    ['yearly', {}, [5951, 'Tishri', 15], 'AM yearly'],
    ['custom', custom(5, 'days'), [5951, 'Nisan', 2], 'AM five days'],
    ['custom', custom(2, 'weeks'), [5951, 'Iyar', 1], 'AM two weeks'],
    ['custom', custom(2, 'months'), [5951, 'Nisan', 10], 'AM two months'],
    ['custom', custom(3, 'years'), [5950, 'Elul', 5], 'AM three years'],
    ['yearly', {}, [0, 'Nisan', 1], 'Since the anchor year'],
  ].map(([frequency, extra, [y, m, d], title]) => [
    null,
    amRecord(y, m, d, { title, ...series('am', frequency, extra) }),
  ]);
  return [...oneOffs, ...gregorianSeries, ...amSeries].map(([listKey, record]) => ({
    listKey,
    record,
  }));
}

/** Events no iCalendar date can hold: before year 1. */
export function unwritableTable() {
  return [
    { listKey: '-43-03-15', record: gregorianRecord('-43-03-15', { title: 'Caesar falls' }) },
    { listKey: 'AM-0-Nisan-1', record: amRecord(0, 'Nisan', 1, { title: 'First day' }) },
  ];
}

/** Storage entries holding the items. */
export function storeEntries(items) {
  const entries = {};
  const repeating = [];
  for (const { listKey, record } of items) {
    if (listKey === null) repeating.push(record);
    else (entries[`am-events-${listKey}`] ??= []).push(record);
  }
  if (repeating.length) entries['am-repeating-events'] = repeating;
  return entries;
}
