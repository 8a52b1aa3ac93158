// The all-events browser's logic: entries, search, order, headings, colours,
// the link text of Copy, quick-add's checks and records, and the master
// timeline's lanes, zoom and axis.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  linkPickerText,
  matchesTerms,
  searchTerms,
  sequenceColorIndexes,
  sortedEntries,
} from '../../page/events/allEvents/allEventsEntries.js';
import { listRows } from '../../page/events/allEvents/allEventsMarkup.js';
import { buildQuickAddEntry } from '../../page/events/allEvents/quickAddRecord.js';
import {
  axisLabels,
  layoutMarks,
  markAtPoint,
  trackHeight,
  zoomAt,
  zoomLabel,
} from '../../page/events/allEvents/masterTimelineLayout.js';
import { getCalendarArrays } from '../../page/engine/index.js';
import { RANGE_SPAN, RANGE_START } from '../../page/events/allEvents/allEventsEntries.js';
import { useStorage } from './storeFixture.js';

const greg = (key, title, extra = {}) => ({
  title,
  id: extra.id ?? Math.random() * 1e12,
  eventDate: key,
  gregorianDate: key,
  createdWithCalendarType: 'gregorian',
  ...extra,
});
const am = (y, m, d, title, extra = {}) => ({
  title,
  id: extra.id ?? Math.random() * 1e12,
  eventDate: `AM-${y}-${m}-${d}`,
  gregorianDate: '',
  createdWithCalendarType: 'am',
  calendarScope: 'Talvo-only',
  amYear: y,
  amMonth: m,
  amDay: d,
  ...extra,
});

function seed() {
  useStorage({
    'am-events-2024-03-15': [greg('2024-03-15', 'Ides 2024', { details: 'march meeting' })],
    'am-events--43-03-15': [greg('-43-03-15', 'Caesar')],
    'am-events-0-12-25': [greg('0-12-25', 'Year zero')],
    'am-events-AM-5784-Nisan-14': [am(5784, 'Nisan', 14, 'Passover')],
    'am-events-AM-5784-Sivan-31': [am(5784, 'Sivan', 31, 'Summer Tekufah')],
    'am-events-broken': [{ title: 'No date', id: 5 }],
    'am-repeating-events': [
      am(5784, 'Nisan', 1, 'New year series', { isRepeating: true, repeatType: 'am' }),
      greg('2024-03-02', 'Weekly', { isRepeating: true, repeatType: 'gregorian' }),
    ],
  });
  return sortedEntries();
}

test('entries: order by the sort tuples, AND search over the haystack, headings', () => {
  const entries = seed();
  assert.deepEqual(
    entries.map((e) => e.title),
    [
      'No date',
      'Caesar',
      'Year zero',
      // AM 5784 began in the spring of 1859 AD.
      'New year series',
      'Passover',
      'Summer Tekufah',
      'Weekly',
      'Ides 2024',
    ],
  );
  const find = (query) =>
    entries.filter((e) => matchesTerms(e, searchTerms(query))).map((e) => e.title);
  assert.deepEqual(find('nisan 5784'), ['New year series', 'Passover']);
  assert.deepEqual(find('march 2024 ad'), ['Weekly', 'Ides 2024']);
  assert.deepEqual(find('  MARCH   meeting '), ['Ides 2024']);
  assert.deepEqual(find('44 bc'), ['Caesar']);
  assert.deepEqual(find('tekufah'), ['Summer Tekufah']);

  const rows = listRows(entries, sequenceColorIndexes(entries));
  const headings = rows.filter((r) => r.kind !== 'card').map((r) => `${r.kind}:${r.text}`);
  assert.deepEqual(headings.slice(0, 6), [
    'year:Unknown',
    'month:Unknown',
    'year:44 BC',
    'month:March',
    'day:15',
    'year:1 BC',
  ]);
  assert.ok(headings.includes('day:Tekufah'));
  assert.ok(headings.includes('day:Day 14'));
  assert.ok(headings.includes('year:5784 AM'));
});

test('colours: base index from the id, stepped past the previous one', () => {
  // 15 → 0; 30 → 0 taken → 1; 31 → 1 taken → 2; 46 → 1; -1 → 1 taken → 2; no number → 0.
  const ids = [15, 30, 31, 46, -1, 'x'];
  assert.deepEqual(sequenceColorIndexes(ids.map((id) => ({ id }))), [0, 1, 2, 1, 2, 0]);
});

test('Copy gives the link picker text of an entry', () => {
  const entries = seed();
  const text = (title) => linkPickerText(entries.find((e) => e.title === title));
  assert.equal(text('Passover'), '📅 Passover (14 Nisan, 5784 AM)');
  assert.equal(text('Caesar'), '📅 Caesar (Mar 15, 44 BC)');
  assert.equal(text('Weekly'), '🔄 Weekly (Mar 2, 2024 AD)');
});

function leapYears() {
  const { leapFlags } = getCalendarArrays(-3925 + 7002);
  const withWeek = leapFlags.findIndex((flag, i) => i > 5700 && flag) - 1;
  return { withWeek, without: leapFlags[5785] ? 5785 : 5784 };
}

test('quick-add: checks in order, keys and records of both calendars', () => {
  const base = { title: ' Feast ', era: 'AM', year: '5784', month: 'Adar', day: '30' };
  const error = (changes) => buildQuickAddEntry({ ...base, ...changes }).error;
  const cases = [
    [{ title: '  ' }, 'Title is required.'],
    [{ year: 'x' }, 'Enter a valid year (≥ 0).'],
    [{ era: 'AD', year: '0', month: '2' }, 'Enter a valid year (≥ 1).'],
    [{ month: '' }, 'Select a month.'],
    [{ day: '' }, 'Enter a day.'],
    [{ day: '31' }, 'AM day must be 0–30.'],
    [{ era: 'AD', month: '2', day: '32' }, 'Day must be 1–31.'],
    [{ era: 'AD', year: '2023', month: '2', day: '31' }, 'February 2023 AD has only 28 days.'],
    [{ era: 'BC', year: '1', month: '2', day: '30' }, 'February 1 BC has only 29 days.'],
    [{ month: 'Adar II', day: '8' }, 'Adar II (the leap week) has days 1–7.'],
  ];
  for (const [changes, message] of cases)
    assert.equal(error(changes), message, JSON.stringify(changes));

  const amAdded = buildQuickAddEntry(base);
  assert.equal(amAdded.key, 'AM-5784-Adar-30');
  assert.equal(amAdded.record.title, 'Feast');
  assert.equal(amAdded.record.calendarScope, 'am');
  assert.match(amAdded.record.gregorianDate, /^1860-03-\d\d$/);
  assert.equal(amAdded.record.eventDate, amAdded.record.gregorianDate);
  assert.equal('anchorDate' in amAdded.record, false);

  const bc = buildQuickAddEntry({ ...base, era: 'BC', year: '1', month: '3', day: '18' });
  assert.equal(bc.key, '0-03-18');
  assert.equal(bc.record.createdWithCalendarType, 'gregorian');
  assert.equal(bc.record.originalDate, '0-03-18');
  assert.equal(typeof bc.record.amYear, 'number');

  // "Adar II" is the leap week: filed under its key where the year has one, refused elsewhere.
  const { withWeek, without } = leapYears();
  const leap = buildQuickAddEntry({ ...base, year: String(withWeek), month: 'Adar II', day: '3' });
  assert.equal(leap.key, `AM-${withWeek}-Leap Week-3`);
  assert.equal(leap.record.amMonth, 'Leap Week');
  assert.notEqual(leap.record.gregorianDate, '');
  assert.equal(
    error({ year: String(without), month: 'Adar II', day: '3' }),
    `${without} AM has no leap week, so it has no Adar II.`,
  );

  // Beyond the built years the AM key stands in for the Gregorian one.
  const far = buildQuickAddEntry({ ...base, year: '9000' });
  assert.deepEqual([far.record.gregorianDate, far.record.eventDate], ['', 'AM-9000-Adar-30']);
});

const entryAt = (startDay, endDay = null) => ({ id: startDay, startDay, endDay, title: '' });

test('timeline lanes: same day apart, the day after shares, ten on a day make 122 px', () => {
  const { marks, lanes } = layoutMarks([
    entryAt(100, 110),
    entryAt(100),
    entryAt(111),
    entryAt(110),
    { id: 9, startDay: null, endDay: null },
  ]);
  assert.deepEqual(
    marks.map((m) => [m.start, m.lane]),
    [
      [100, 0],
      [100, 1],
      [110, 1],
      [111, 0],
    ],
  );
  assert.equal(lanes, 2);
  const ten = layoutMarks(Array.from({ length: 10 }, () => entryAt(5000)));
  assert.equal(trackHeight(ten.lanes), 122);
  // An end that is not after the start is a point.
  assert.equal(layoutMarks([entryAt(5, 5)]).marks[0].end, 5);
});

test('the mark under a point is found from the layout: 4 px points, bars at least 3 px, lanes', () => {
  const dayAt = (frac) => RANGE_START + frac * RANGE_SPAN;
  const layout = layoutMarks([
    { ...entryAt(dayAt(0.5)), title: 'point' },
    { ...entryAt(dayAt(0.5)), title: 'second lane' },
    { ...entryAt(dayAt(0.25), dayAt(0.25) + 1), title: 'short bar' },
    { ...entryAt(dayAt(0.1), dayAt(0.2)), title: 'long bar' },
    { ...entryAt(dayAt(0.1) + 1), title: 'beside the long bar' },
    { ...entryAt(dayAt(0.7)), title: 'day before' },
    { ...entryAt(dayAt(0.7) + 1), title: 'day after' },
  ]);
  const view = { zoom: 1, pan: 0 };
  const at = (x, y, v = view) => markAtPoint(layout, v, 1000, x, y)?.entry.title ?? null;
  const cases = [
    [500, 7, 'point'],
    [502, 7, 'point'],
    [502.5, 7, null], // a point is 4 px wide, centred on its day
    [500, 1.5, null], // above the first lane
    [500, 12.5, null], // the 2 px gap between lanes
    [500, 19, 'second lane'],
    [252.9, 7, 'short bar'], // a one-day bar is drawn 3 px wide
    [253.5, 7, null],
    [150, 7, 'long bar'],
    [100, 19, 'beside the long bar'],
    // A day apart the two points share a lane and overlap: the later is drawn on top.
    [699, 7, 'day after'],
  ];
  for (const [x, y, title] of cases) assert.equal(at(x, y), title, `at ${x}, ${y}`);
  // Zoomed in 4× around the middle, the point sits at the viewport's centre.
  assert.equal(at(500, 7, { zoom: 4, pan: 0.375 }), 'point');
  assert.equal(at(510, 7, { zoom: 4, pan: 0.375 }), null);
});

test('zoom keeps the pointed year, stops at 1 and 7000; axis every 1000 then 50 years', () => {
  let view = { zoom: 1, pan: 0 };
  view = zoomAt(view, 2, 0.5);
  assert.deepEqual(view, { zoom: 2, pan: 0.25 });
  assert.equal(zoomAt(view, 1e9, 0.5).zoom, 7000);
  assert.deepEqual(zoomAt(view, 1e-9, 0.3), { zoom: 1, pan: 0 });
  assert.deepEqual([1, 2.5, 2.04, 12.4].map(zoomLabel), ['1×', '2.5×', '2×', '12×']);
  assert.deepEqual(
    axisLabels({ zoom: 1, pan: 0 }).map((l) => l.text),
    ['AM 1', 'AM 1000', 'AM 2000', 'AM 3000', 'AM 4000', 'AM 5000', 'AM 6000', 'AM 7000'],
  );
  // The end labels are drawn inside the view, the others centred on their year.
  assert.deepEqual(
    axisLabels({ zoom: 1, pan: 0 }).map((l) => l.align),
    ['start', 'centre', 'centre', 'centre', 'centre', 'centre', 'centre', 'end'],
  );
  const at20 = axisLabels({ zoom: 20, pan: 0.5 });
  assert.deepEqual(
    at20.map((l) => l.text),
    ['AM 3500', 'AM 3550', 'AM 3600', 'AM 3650', 'AM 3700', 'AM 3750', 'AM 3800', 'AM 3850'],
  );
  assert.equal(at20[1].frac, (3550 / 7000 - 0.5) * 20);
});
