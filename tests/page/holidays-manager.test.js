// The holiday manager's logic without a page: the record a form makes, the
// country panel's checklist and Apply, the list's order and lines, and a
// refused write that changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { COUNTRY_HOLIDAYS_DB } from '../../page/holidays/index.js';
import { holidayRecordFromForm } from '../../page/holidays/manager/holidayRecord.js';
import {
  applyReport,
  checklistRows,
  panelHolidaysOf,
  planCountryApply,
} from '../../page/holidays/manager/countryApply.js';
import {
  holidayDateLine,
  holidayRulesLine,
  sortHolidaysForList,
} from '../../page/holidays/manager/holidayListText.js';
import { changeHolidays, readHolidays } from '../../page/holidays/manager/holidayChanges.js';
import {
  getGregorianHolidaysForDate,
  invalidateHolidaysCache,
} from '../../page/holidays/lookups.js';
import { useStorage } from './storeFixture.js';

const base = { name: 'Day', color: 'teal', description: '', startYear: '', country: '' };

test('a form makes a record of its kind, and refuses missing or out-of-range required fields', () => {
  const cases = [
    [
      { calendarType: 'am', month: 'Adar', day: '31' },
      { month: 'Adar', day: 31 },
    ],
    [{ calendarType: 'am', month: 'Nisan', day: '31' }, 'day is out of range'],
    [{ calendarType: 'am', month: 'Nisan', day: '' }, 'day is required'],
    [
      { calendarType: 'gregorian', gregMonth: '12', gregDay: '26', moveNextFreeWeekday: true },
      { gregMonth: 12, gregDay: 26, moveNextFreeWeekday: true, moveWeekend: false },
    ],
    [
      { calendarType: 'gregorian', gregMonth: '6', gregDay: '17', moveToMonday: 'wed' },
      { moveToMonday: 'wed' },
    ],
    [
      { calendarType: 'gregorian', gregMonth: '6', gregDay: '17', moveToMonday: 'fri' },
      { moveToMonday: null },
    ],
    [
      { calendarType: 'gregorian-nth', nth: '-1', weekday: '1', nthMonth: '5' },
      { goodFridayRule: false, nth: '-1', weekday: '1', nthMonth: 5 },
    ],
    // Good Friday needs none of the three selectors and clears them.
    [
      { calendarType: 'gregorian-nth', goodFridayRule: true, nth: '2', weekday: '', nthMonth: '' },
      { goodFridayRule: true, nth: null, weekday: null, nthMonth: null },
    ],
    [
      { calendarType: 'gregorian-nth', nth: '1', weekday: '1', nthMonth: '' },
      'nthMonth is required',
    ],
    [
      {
        calendarType: 'gregorian-closest',
        closestWeekday: '1',
        closestToMonth: '5',
        closestToDay: '24',
        closestPreference: 'before',
      },
      { closestWeekday: '1', closestToMonth: 5, closestToDay: 24, closestPreference: 'before' },
    ],
    [{ calendarType: 'orthodox-easter-offset', easterOffset: '-48' }, { easterOffset: -48 }],
    [{ calendarType: 'easter-offset', easterOffset: '' }, 'easterOffset is required'],
    [
      { calendarType: 'hebrew', hebrewMonth: 'Tishrei', hebrewDay: '10' },
      { hebrewMonth: 'Tishrei', hebrewDay: 10 },
    ],
    [
      { calendarType: 'hebrew', hebrewMonth: 'Nisan', hebrewDay: '31' },
      'hebrewDay is out of range',
    ],
    [{ calendarType: 'weekly', gregMonth: '1' }, 'Calendar Type is not a known kind'],
    // The lunar and solar kinds, their offset and the substitute law (written even when none).
    [
      { calendarType: 'hijri', hijriMonth: '10', hijriDay: '1', dayOffset: '', substitute: '' },
      { hijriMonth: 10, hijriDay: 1, dayOffset: 0, substitute: null, substituteForHoliday: false },
    ],
    [{ calendarType: 'hijri', hijriMonth: '13', hijriDay: '1' }, 'hijriMonth is out of range'],
    [
      {
        calendarType: 'solar-hijri',
        solarHijriMonth: '3',
        solarHijriDay: '31',
        substitute: 'nearest',
      },
      { solarHijriMonth: 3, solarHijriDay: 31, substitute: 'nearest' },
    ],
    [
      { calendarType: 'solar-hijri', solarHijriMonth: '11', solarHijriDay: '31' },
      'solarHijriDay is out of range',
    ],
    [
      {
        calendarType: 'chinese',
        chineseMonth: '8',
        chineseFullMoon: true,
        chineseDay: '',
        utcOffset: '9',
        dayOffset: '-1',
        substitute: 'sunday',
        substituteForHoliday: true,
      },
      {
        lunarMonth: 8,
        lunarLeap: false,
        lunarDay: 'full',
        utcOffset: 9,
        dayOffset: -1,
        substitute: 'sunday',
        substituteForHoliday: true,
      },
    ],
    [
      { calendarType: 'chinese', chineseMonth: '8', chineseDay: '15', utcOffset: '' },
      'utcOffset is required',
    ],
    [
      { calendarType: 'indian-lunar', indianMonth: '0', moonPhase: 'poya', utcOffset: '5.5' },
      { lunarMonth: 0, lunarLeap: true, moonPhase: 'poya', utcOffset: 5.5 },
    ],
    [
      { calendarType: 'solar-term', solarLongitude: '45', utcOffset: '9' },
      'solarLongitude is not offered',
    ],
  ];
  for (const [values, want] of cases) {
    const { record, error } = holidayRecordFromForm({ ...base, ...values });
    if (typeof want === 'string') assert.equal(error, want, JSON.stringify(values));
    else assert.deepEqual({ ...record, ...want }, record, JSON.stringify(values));
  }
  const { record } = holidayRecordFromForm({
    ...base,
    calendarType: 'gregorian',
    gregMonth: '1',
    gregDay: '1',
    startYear: '2030',
  });
  assert.equal(record.startYear, 2030);
  assert.equal(
    holidayRecordFromForm({ ...base, name: '  ', calendarType: 'am' }).error,
    'Holiday Name is required',
  );
});

const CANADA = '🇨🇦|Canada';
const ROWS = COUNTRY_HOLIDAYS_DB[CANADA];
let nextId = 1;
const newRecord = (fields) => ({ ...fields, id: nextId++, isCustom: true });
const apply = (records, tickedNames, visibility = 'both') =>
  planCountryApply({
    records,
    countryKey: CANADA,
    catalogueRows: ROWS,
    tickedNames,
    visibility,
    newRecord,
  });
const tickedOf = (records) =>
  checklistRows(ROWS, panelHolidaysOf(records, CANADA))
    .filter((line) => line.ticked)
    .map((line) => line.row.name);

test('country Apply: add, no change, remove one, visibility updates, and what it leaves alone', () => {
  const formMade = { id: 'f', name: 'Canada Day', country: CANADA, calendarType: 'gregorian' };
  const renamed = { id: 'r', name: 'Our Day', countryBulkSource: CANADA, visibility: 'both' };
  const other = { id: 'o', name: 'Boxing Day', countryBulkSource: '🇬🇧|United Kingdom' };

  // Before anything is added every row but the optional Easter Monday is ticked.
  const first = apply([formMade, renamed, other], tickedOf([]));
  assert.deepEqual([first.added, first.updated, first.removed], [10, 0, 0]);
  assert.equal(applyReport(first), '✅ 10 added');
  const added = first.list.filter((r) => r.countryBulkSource === CANADA && r !== renamed);
  assert.ok(added.every((r) => r.country === CANADA && r.visibility === 'both'));
  assert.ok(!added.some((r) => r.name === 'Easter Monday'));

  const again = apply(first.list, tickedOf(first.list));
  assert.equal(applyReport(again), 'No changes.');

  const withoutBoxing = tickedOf(first.list).filter((name) => name !== 'Boxing Day');
  const removal = apply(first.list, withoutBoxing);
  assert.equal(applyReport(removal), '🗑 1 removed');
  // The removed row stays unticked afterwards, so the next Apply does not bring it back.
  assert.ok(!tickedOf(removal.list).includes('Boxing Day'));
  const views = apply(removal.list, tickedOf(removal.list), 'Talvo-only');
  assert.equal(applyReport(views), '🔄 9 updated');

  // The form-made holiday, the renamed panel holiday and another country's stay as they were.
  for (const kept of [formMade, renamed, other]) assert.ok(views.list.includes(kept));
});

test('removing every holiday of a country leaves every box unticked after the Apply', () => {
  const first = apply([], tickedOf([]));
  const none = apply(first.list, []);
  assert.equal(applyReport(none), `🗑 ${first.added} removed`);
  const boxes = checklistRows(ROWS, panelHolidaysOf(none.list, CANADA), true);
  assert.deepEqual(
    boxes.filter((line) => line.ticked),
    [],
  );
  // A country never applied is still offered with its usual rows ticked.
  assert.ok(checklistRows(ROWS, [], false).some((line) => line.ticked));
});

test('country Apply keeps one copy of a name stored twice', () => {
  const copy = { name: "New Year's Day", countryBulkSource: CANADA, visibility: 'both' };
  const records = [
    { ...copy, id: 1 },
    { ...copy, id: 2 },
  ];
  const plan = apply(records, ["New Year's Day"]);
  assert.deepEqual([plan.added, plan.updated, plan.removed], [0, 0, 1]);
  assert.deepEqual(
    plan.list.map((r) => r.id),
    [1],
  );
});

test('the list sorts by kind and date, and writes each rule out', () => {
  const records = [
    {
      name: 'c',
      calendarType: 'gregorian-closest',
      closestWeekday: '1',
      closestToMonth: 5,
      closestToDay: 24,
      closestPreference: 'before',
    },
    { name: 'n', calendarType: 'gregorian-nth', nth: '-1', weekday: '1', nthMonth: 5 },
    { name: 'gf', calendarType: 'gregorian-nth', goodFridayRule: true },
    { name: 'g2', calendarType: 'gregorian', gregMonth: 12, gregDay: 26, moveWeekend: true },
    {
      name: 'g1',
      calendarType: 'gregorian',
      gregMonth: 1,
      gregDay: 1,
      moveSunday: true,
      moveSaturday: true,
    },
    { name: 'a2', calendarType: 'am', month: 'Kislev', day: 31 },
    { name: 'a1', calendarType: 'am', month: 'Nisan', day: 14 },
    { name: 'e', calendarType: 'orthodox-easter-offset', easterOffset: -2 },
    { name: 'h', calendarType: 'hebrew', hebrewMonth: 'Tishrei', hebrewDay: 1 },
  ];
  const sorted = sortHolidaysForList(records);
  assert.deepEqual(
    sorted.map((r) => r.name),
    ['a1', 'a2', 'g1', 'g2', 'gf', 'n', 'c', 'e', 'h'],
  );
  assert.deepEqual(
    sorted.map((r) => [holidayDateLine(r), holidayRulesLine(r)]),
    [
      [' AM: 14 Nisan', ''],
      [' AM: 31 Kislev (Tekufah)', ''],
      [' Gregorian: January 1', 'Rules: Sun → Mon, Sat → Fri'],
      [' Gregorian: December 26', 'Rules: Weekend → Weekday'],
      [' Good Friday (Friday before Easter)', 'Calculated using Computus algorithm'],
      [' Last Monday of May', ''],
      [' Monday closest to May 24', 'Prefer before if tied'],
      [' Orthodox Easter -2 days', ''],
      [' Hebrew: 1 Tishrei', ''],
    ],
  );
  assert.equal(records[0].name, 'c', 'the stored order is left alone');
});

test('a write refused by a full storage reports failure and leaves the stored list as it was', () => {
  const stored = [{ id: 1, name: 'Kept', calendarType: 'am', month: 'Nisan', day: 1 }];
  const storage = useStorage({ 'am-custom-holidays': stored }, { capacity: 200 });
  const before = storage.getItem('am-custom-holidays');
  const big = Array.from({ length: 20 }, (_, i) => ({ id: i + 2, name: `Holiday ${i}` }));
  assert.equal(
    changeHolidays((store) => store.saveCustomHolidays([...stored, ...big])),
    false,
  );
  assert.equal(storage.getItem('am-custom-holidays'), before);
  assert.deepEqual(readHolidays(), stored);
  assert.equal(
    changeHolidays((store) => store.deleteCustomHoliday(1)),
    true,
  );
  assert.deepEqual(readHolidays(), []);
});

test('a stored row the catalogue no longer has keeps its rule and survives Apply', () => {
  const SINGAPORE = '🇸🇬|Singapore';
  const youthDay = {
    id: 'y',
    name: 'Youth Day',
    calendarType: 'gregorian',
    gregMonth: 7,
    gregDay: 1,
    country: SINGAPORE,
    countryBulkSource: SINGAPORE,
    visibility: 'both',
  };
  const rows = COUNTRY_HOLIDAYS_DB[SINGAPORE];
  assert.ok(!rows.some((r) => r.name === 'Youth Day'));
  const plan = planCountryApply({
    records: [youthDay],
    countryKey: SINGAPORE,
    catalogueRows: rows,
    tickedNames: [],
    visibility: 'both',
    newRecord: (fields) => fields,
  });
  assert.deepEqual([plan.list, plan.removed], [[youthDay], 0]);
  invalidateHolidaysCache();
  assert.deepEqual(
    getGregorianHolidaysForDate(2026, 7, 1, plan.list).map((e) => e.name),
    ['Youth Day'],
  );
});

test('a stored row whose catalogue rule has since changed keeps its old rule through Apply', () => {
  const UK = '🇬🇧|United Kingdom';
  const rows = COUNTRY_HOLIDAYS_DB[UK];
  // Stored from an earlier catalogue: Christmas moved to the next free weekday,
  // where the catalogue now keeps the day and adds a substitute.
  const oldChristmas = {
    id: 'c',
    name: 'Christmas Day',
    calendarType: 'gregorian',
    gregMonth: 12,
    gregDay: 25,
    moveNextFreeWeekday: true,
    country: UK,
    countryBulkSource: UK,
    visibility: 'both',
  };
  const handMade = { id: 'h', name: 'Christmas Day', calendarType: 'gregorian', country: UK };
  assert.equal(rows.find((r) => r.name === 'Christmas Day').substitute, 'weekend');
  const plan = planCountryApply({
    records: [oldChristmas, handMade],
    countryKey: UK,
    catalogueRows: rows,
    tickedNames: rows.map((r) => r.name),
    visibility: 'both',
    newRecord: (fields) => fields,
  });
  assert.equal(plan.removed, 0);
  assert.equal(plan.added, rows.length - 1);
  assert.deepEqual(plan.list.slice(0, 2), [oldChristmas, handMade]);
  invalidateHolidaysCache();
  const on = (m, d) => getGregorianHolidaysForDate(2027, m, d, [oldChristmas]).map((e) => e.name);
  assert.deepEqual([on(12, 25), on(12, 27)], [[], ['Christmas Day']]);
});
