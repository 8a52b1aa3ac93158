// The event editor's save, one transition a row: a one-off event moved between
// day keys (Gregorian days, an AM day), one-off ↔ repeating, a series edited
// from its first or a later occurrence, and the links that stay or go with it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { saveEventForm } from '../../page/events/dialog/eventSave.js';
import { setNow } from '../../page/platform/clock.js';
import { useStorage } from './storeFixture.js';

const TIME = '2026-04-18T10:00:00.000Z';
const CREATED = '2026-01-01T00:00:00.000Z';
const REPEATING = 'am-repeating-events';
const day = (key) => `am-events-${key}`;

// 20 April 2026 is 3 Iyar 5951 AM.
const LESSON = {
  id: 11,
  title: 'Lesson',
  eventDate: '2026-04-20',
  createdWithCalendarType: 'gregorian',
  anchorDate: '2026-04-20',
  linkedEvents: [{ id: 12, isRepeating: true }],
  createdAt: CREATED,
};
const WEEKLY = {
  id: 12,
  title: 'Weekly',
  eventDate: '2026-04-06',
  originalDate: '2026-04-06',
  anchorDate: '2026-04-06',
  amMonth: 'Nisan',
  amDay: 19,
  amYear: 5951,
  createdWithCalendarType: 'gregorian',
  isRepeating: true,
  repeatType: 'gregorian',
  repeatFrequency: 'weekly',
  createdAt: CREATED,
};
// Links to both; it is never edited itself.
const LINKER = {
  id: 13,
  title: 'Linker',
  eventDate: '2026-05-01',
  linkedEvents: [
    { id: 11, isRepeating: false },
    { id: 12, isRepeating: true },
  ],
  createdAt: CREATED,
};

const emptyDate = { year: '', month: '', day: '' };
const off = { on: false, days: '', startAtOne: false };
/** What the form holds, as readFormValues gives it: a one-off Gregorian event on 20 April 2026. */
const form = (changes) => ({
  title: 'Lesson',
  calendarType: 'gregorian',
  time: '',
  greg: { year: '2026', month: '4', day: '20' },
  am: emptyDate,
  endTime: '',
  endGreg: emptyDate,
  endAm: emptyDate,
  details: '',
  reminder: '',
  hideUntilReminder: false,
  repeat: false,
  frequency: 'weekly',
  customValue: '',
  customUnit: 'days',
  trackTime: false,
  countdownAfter: off,
  countdownBefore: off,
  links: [],
  linksStartAtOne: false,
  ...changes,
});
const dialogOn = (dateKey) => ({ dateKey, gregorianKey: dateKey, amDate: null });
const editOneOff = { id: '11', isRepeating: false, oldKey: '2026-04-20' };
const editSeries = { id: '12', isRepeating: true, oldKey: '2026-04-06' };

/**
 * The stored lists in short: "id title" per record (a new id reads "new"),
 * with "→ ids" for its links, and the fields a row asks about.
 */
function summary(storage, fields = []) {
  const lists = {};
  for (const [key, text] of [...storage.map].sort()) {
    if (key !== REPEATING && !key.startsWith('am-events-')) continue;
    const records = JSON.parse(text);
    if (!records.length) continue;
    lists[key] = records.map((r) => {
      const id = [11, 12, 13].includes(Number(r.id)) ? String(r.id) : 'new';
      const links = (r.linkedEvents ?? []).map((l) => l.id).join(',');
      const extra = fields.map((f) => ` ${f}=${r[f]}`).join('');
      return `${id} ${r.title}${links ? ` → ${links}` : ''}${extra}`;
    });
  }
  return lists;
}

const CASES = [
  {
    name: 'a one-off event edited on its day stays in its list, links from the form replace its own',
    edit: editOneOff,
    values: form({ title: 'Lesson 2', links: [{ id: 13, isRepeating: false }] }),
    fields: ['createdAt'],
    after: {
      [day('2026-04-20')]: [`11 Lesson 2 → 13 createdAt=${CREATED}`],
      [day('2026-05-01')]: ['13 Linker → 11,12 createdAt=2026-01-01T00:00:00.000Z'],
      [REPEATING]: [`12 Weekly createdAt=${CREATED}`],
    },
  },
  {
    name: 'a one-off event moved to another day keeps its id, so links to it stay',
    edit: editOneOff,
    values: form({ greg: { year: '2026', month: '4', day: '22' }, links: LESSON.linkedEvents }),
    fields: ['anchorDate'],
    after: {
      [day('2026-04-22')]: ['11 Lesson → 12 anchorDate=2026-04-22'],
      [day('2026-05-01')]: ['13 Linker → 11,12 anchorDate=undefined'],
      [REPEATING]: ['12 Weekly anchorDate=2026-04-06'],
    },
  },
  {
    name: 'a one-off event switched to the AM calendar moves to its AM day key',
    edit: editOneOff,
    values: form({ calendarType: 'am', am: { year: '5951', month: 'Iyar', day: '3' } }),
    fields: ['eventDate', 'createdWithCalendarType'],
    after: {
      [day('AM-5951-Iyar-3')]: ['11 Lesson eventDate=2026-04-20 createdWithCalendarType=am'],
      [day('2026-05-01')]: [
        '13 Linker → 11,12 eventDate=2026-05-01 createdWithCalendarType=undefined',
      ],
      [REPEATING]: ['12 Weekly eventDate=2026-04-06 createdWithCalendarType=gregorian'],
    },
  },
  {
    name: 'a one-off event made repeating becomes a new series; links to the one-off go',
    edit: editOneOff,
    values: form({ repeat: true, frequency: 'monthly' }),
    fields: ['repeatFrequency', 'anchorDate'],
    after: {
      [day('2026-05-01')]: ['13 Linker → 12 repeatFrequency=undefined anchorDate=undefined'],
      [REPEATING]: [
        '12 Weekly repeatFrequency=weekly anchorDate=2026-04-06',
        'new Lesson repeatFrequency=monthly anchorDate=2026-04-20',
      ],
    },
  },
  {
    name: 'a series made one-off leaves the repeating list for its day under a new id; links to it go',
    edit: editSeries,
    dialog: dialogOn('2026-04-06'),
    values: form({ title: 'Once', greg: { year: '2026', month: '4', day: '6' } }),
    fields: ['isRepeating'],
    after: {
      [day('2026-04-06')]: ['new Once isRepeating=undefined'],
      [day('2026-04-20')]: ['11 Lesson isRepeating=undefined'],
      [day('2026-05-01')]: ['13 Linker → 11 isRepeating=undefined'],
    },
  },
  {
    name: 'a series edited from its first occurrence moves its start',
    edit: editSeries,
    dialog: dialogOn('2026-04-06'),
    values: form({ title: 'Weekly', greg: { year: '2026', month: '4', day: '7' }, repeat: true }),
    fields: ['originalDate', 'anchorDate', 'amDay'],
    series: true,
    after: ['12 Weekly originalDate=2026-04-07 anchorDate=2026-04-07 amDay=20'],
  },
  {
    name: 'a series edited from a later occurrence keeps its start and changes the rest',
    edit: editSeries,
    dialog: dialogOn('2026-04-20'),
    values: form({ title: 'Weekly tea', repeat: true, frequency: 'monthly' }),
    fields: ['originalDate', 'anchorDate', 'amDay', 'repeatFrequency'],
    series: true,
    after: [
      '12 Weekly tea originalDate=2026-04-06 anchorDate=2026-04-06 amDay=19 repeatFrequency=monthly',
    ],
  },
];

for (const row of CASES) {
  test(`save: ${row.name}`, () => {
    setNow(new Date(TIME));
    const storage = useStorage({
      [day('2026-04-20')]: [LESSON],
      [day('2026-05-01')]: [LINKER],
      [REPEATING]: [WEEKLY],
    });
    const saved = saveEventForm(row.values, row.edit, row.dialog ?? dialogOn('2026-04-20'));
    assert.equal(saved.ok, true, saved.message);
    const after = summary(storage, row.fields);
    assert.deepEqual(row.series ? after[REPEATING] : after, row.after);
  });
}

test('save: new events go to their day or the repeating list; a vanished one changes nothing', () => {
  setNow(new Date(TIME));
  const storage = useStorage({ [day('2026-05-01')]: [LINKER] });
  const dialog = dialogOn('2026-04-20');
  assert.equal(saveEventForm(form({ title: 'Once' }), null, dialog).ok, true);
  assert.equal(saveEventForm(form({ title: 'Often', repeat: true }), null, dialog).ok, true);
  assert.deepEqual(summary(storage, ['anchorDate']), {
    [day('2026-04-20')]: ['new Once anchorDate=2026-04-20'],
    [day('2026-05-01')]: ['13 Linker → 11,12 anchorDate=undefined'],
    [REPEATING]: ['new Often anchorDate=2026-04-20'],
  });
  const before = new Map(storage.map);
  for (const edit of [editOneOff, editSeries]) {
    const refused = saveEventForm(form({ repeat: edit.isRepeating }), edit, dialog);
    assert.deepEqual(refused, {
      ok: false,
      message: '⚠️ The event could not be found (it may have been deleted); nothing was changed.',
      focus: null,
    });
  }
  assert.deepEqual(storage.map, before);
});
