// The all-events dialog in Chromium with a pinned clock and zone: search and
// empty texts, quick-add, the confirming deletions, Take me there, the master
// timeline's clicks, drags, zoom zones and preview, the backup buttons, Undo
// after Delete All and the Restore… panel over the host's kept snapshots.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { holdClock, launch, nextFrames, waitForReady } from './harness.js';
import { am, gregorian, storageOf, thirtyEvents } from './allEventsFixture.js';

const NOW = new Date('2026-03-14T10:00:00Z');
let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function openWith(storage, options = {}) {
  const page = await env.newPage({ now: NOW, storage, ...options });
  await waitForReady(page);
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');
  return page;
}

const cardTitles = (page) =>
  page.$$eval('#all-events-container .event-item .ae-card-title', (titles) =>
    titles.map((t) => t.firstChild.textContent.trim()),
  );
const listText = (page) => page.$eval('#all-events-container', (c) => c.textContent);
const timelineHidden = (page) => page.$eval('#ae-master-timeline-wrap', (w) => w.hidden);
/** Id of the stored event with a title. */
const idOf = (page, title) =>
  page.evaluate(
    (t) =>
      Object.values(localStorage)
        .flatMap((v) => {
          try {
            return JSON.parse(v);
          } catch {
            return [];
          }
        })
        .find((e) => e?.title === t)?.id,
    title,
  );
/** Centre of an event's mark on the master timeline, in page coordinates. */
async function markCentre(page, title) {
  const box = await page.evaluate(
    (id) => window.masterTimelineMarkBox(id),
    await idOf(page, title),
  );
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
const storedKeys = (page) =>
  page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('am-events-')));

test('search: AND terms over AM and Gregorian dates; empty store and no match hide the timeline', async () => {
  const page = await openWith(thirtyEvents());
  assert.equal(await timelineHidden(page), false);
  await page.fill('#all-events-search', 'nisan 5784');
  assert.deepEqual(await cardTitles(page), ['New Year 5784', 'Passover 5784']);
  await page.fill('#all-events-search', 'march 2024 ad');
  assert.deepEqual(await cardTitles(page), [
    'Spring planting',
    'Equinox picnic',
    'Equinox prayers',
    'Day after equinox',
  ]);
  // Escaped details are searched and shown as text.
  await page.fill('#all-events-search', '<peppers>');
  assert.match(await listText(page), /Tomatoes & <peppers>/);
  await page.fill('#all-events-search', 'zebra');
  assert.equal(await listText(page), 'No events match your search.');
  assert.equal(await timelineHidden(page), true);
  // Matches again: the message goes and only the cards are listed.
  await page.fill('#all-events-search', 'nisan 5784');
  assert.doesNotMatch(await listText(page), /No events match/);
  assert.deepEqual(await cardTitles(page), ['New Year 5784', 'Passover 5784']);

  const empty = await openWith({});
  assert.equal(await listText(empty), 'No events found. Add some events to get started!');
  assert.equal(await timelineHidden(empty), true);
  assert.deepEqual([...page.consoleErrors, ...empty.consoleErrors], []);
});

test('quick-add files under the right keys, refuses bad days, highlights the new card', async () => {
  const page = await openWith({});
  const add = async ({ title = 'Quick', era, year, month, day }) => {
    await page.selectOption('#quick-add-era', era);
    await page.fill('#quick-add-title', title);
    await page.fill('#quick-add-year', year);
    await page.selectOption('#quick-add-month', month);
    await page.fill('#quick-add-day', day);
    await page.click('#quick-add-btn');
    return page.$eval('#quick-add-status', (s) => s.textContent);
  };
  assert.equal(await add({ era: 'BC', year: '1', month: '3', day: '18' }), '✓ Event added.');
  assert.deepEqual(await storedKeys(page), ['am-events-0-03-18']);
  // The era choice is kept and the new card is highlighted and focused.
  assert.equal(await page.evaluate(() => localStorage.getItem('quickAddLastEra')), 'BC');
  assert.equal(await page.$eval('#quick-add-year-label', (l) => l.textContent), 'Year');
  assert.ok(await page.$eval('.event-item', (c) => c.classList.contains('ae-new')));

  assert.equal(await add({ era: 'AM', year: '5784', month: 'Adar', day: '30' }), '✓ Event added.');
  assert.ok((await storedKeys(page)).includes('am-events-AM-5784-Adar-30'));
  assert.equal(await page.$eval('#quick-add-year-label', (l) => l.textContent), 'AM Yr');
  assert.equal(
    await add({ era: 'AM', year: '5784', month: 'Adar', day: '31' }),
    'AM day must be 0–30.',
  );
  assert.equal(
    await add({ era: 'AD', year: '2025', month: '2', day: '31' }),
    'February 2025 AD has only 28 days.',
  );
  assert.equal(await storedKeys(page).then((k) => k.length), 2);
  // Enter in the title box adds too.
  await page.selectOption('#quick-add-era', 'AD');
  await page.fill('#quick-add-year', '2024');
  await page.selectOption('#quick-add-month', '2');
  await page.fill('#quick-add-day', '29');
  await page.fill('#quick-add-title', 'Leap day');
  await page.press('#quick-add-title', 'Enter');
  assert.ok((await storedKeys(page)).includes('am-events-2024-02-29'));
  assert.ok((await cardTitles(page)).includes('Leap day'));
});

test('Delete needs two presses within 3 s; Delete All three; custom holidays stay after a reload', async () => {
  const storage = storageOf(
    { '2024-03-20': [gregorian('2024-03-20', 'One'), gregorian('2024-03-20', 'Two')] },
    [am(5780, 'Nisan', 15, 'Series', { isRepeating: true, repeatType: 'am' })],
  );
  storage['am-custom-holidays'] = JSON.stringify([{ id: 1, name: 'Mine', isCustom: true }]);
  const page = await openWith(storage);
  const deleteButton = (title) =>
    page.locator('.event-item', { hasText: title }).locator('button[data-action="delete"]');

  await holdClock(page);
  await deleteButton('One').click();
  assert.equal(await deleteButton('One').textContent(), 'Confirm?');
  await page.clock.fastForward(3100);
  assert.equal(await deleteButton('One').textContent(), 'Delete');
  await deleteButton('One').click();
  await deleteButton('One').click();
  assert.deepEqual(await cardTitles(page), ['Series', 'Two']);

  const all = page.locator('#delete-all-events-btn');
  await all.click();
  assert.equal(await all.textContent(), '⚠️ Are you sure?');
  await page.clock.fastForward(3100);
  assert.equal(await all.textContent(), '🗑 Delete All');
  await all.click();
  await all.click();
  assert.equal(await all.textContent(), '🚨 Delete ALL events?');
  await all.click();
  await page.clock.resume();
  await page.waitForFunction(() => document.querySelector('.no-events'));
  assert.equal(await all.textContent(), '🗑 Delete All');

  await page.reload();
  await waitForReady(page);
  const left = await page.evaluate(() => ({
    events: Object.keys(localStorage).filter((k) => k.startsWith('am-events-')),
    repeating: localStorage.getItem('am-repeating-events'),
    holidays: JSON.parse(localStorage.getItem('am-custom-holidays')).map((h) => h.name),
  }));
  assert.deepEqual(left, { events: [], repeating: null, holidays: ['Mine'] });
});

test('Take me there on an AM series switches to the Talvo view and tints its first day', async () => {
  const page = await openWith(
    storageOf({}, [am(5780, 'Nisan', 15, 'Series', { isRepeating: true, repeatType: 'am' })]),
  );
  await page.click('.event-item button[data-action="goto"]');
  assert.equal(await page.$eval('#all-events-modal', (m) => m.classList.contains('show')), false);
  const cell = await page.waitForFunction(() => {
    const c = document.querySelector('.day-cell[data-am-key="AM-5780-Nisan-15"]');
    return c && c.style.boxShadow.includes('rgba(20, 184, 166, 0.2)') ? c : null;
  });
  assert.ok(cell);
  assert.ok(await page.$eval('#Talvo-only-btn', (b) => b.classList.contains('active')));
  assert.equal(await page.evaluate(() => localStorage.getItem('calendarViewMode')), null);
  assert.equal(await page.evaluate(() => window.navigationHistory.length), 1);
});

test('timeline: a 3 px wiggle clicks, 4 px pans; zones stop at the limits; a hidden event previews', async () => {
  const page = await openWith(thirtyEvents());
  await page.fill('#all-events-search', 'moon landing');
  const mark = (title) => markCentre(page, title);
  // Click on a filtered-out event: the preview, the search kept.
  const hidden = await mark('Battle of Hastings');
  await page.mouse.move(hidden.x, hidden.y);
  await page.mouse.down();
  await page.mouse.move(hidden.x + 3, hidden.y);
  await page.mouse.up();
  assert.match(
    await page.$eval('#ae-preview-slot', (s) => s.textContent),
    /📌 Outside current search.*Battle of Hastings.*📅 October 14, 1066 AD/,
  );
  assert.equal(await page.inputValue('#all-events-search'), 'moon landing');
  await page.clock.fastForward(4100);
  assert.equal(await page.$eval('#ae-preview-slot', (s) => s.textContent), '');

  // A 4 px movement pans (at zoom 2) and selects nothing.
  await page.click('#ae-tl-zone-in');
  const pan = () => page.$eval('#ae-master-tl-track', (t) => t.style.transform);
  await nextFrames(page);
  const before = await pan();
  const visible = await mark('Moon landing');
  await page.mouse.move(visible.x, visible.y);
  await page.mouse.down();
  await page.mouse.move(visible.x + 4, visible.y);
  await page.mouse.up();
  await nextFrames(page);
  assert.notEqual(await pan(), before);
  assert.equal(await page.$eval('#ae-preview-slot', (s) => s.textContent), '');

  // Zones: the lower one is dimmed at 1×, the upper one at 7000×.
  await page.click('#ae-tl-zoom-reset');
  await nextFrames(page);
  assert.equal(await page.textContent('#ae-tl-zoom-label'), '1×');
  const dimmed = (id) => page.$eval(id, (z) => getComputedStyle(z).opacity);
  assert.equal(await dimmed('#ae-tl-zone-out'), '0.35');
  await page.click('#ae-tl-zone-out');
  assert.equal(await page.textContent('#ae-tl-zoom-label'), '1×');
  const box = await page.$eval('#ae-master-tl-viewport', (v) => {
    const r = v.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await page.mouse.move(box.x, box.y);
  for (let i = 0; i < 120; i++) await page.mouse.wheel(0, -200);
  await page.waitForFunction(
    () => document.getElementById('ae-tl-zoom-label').textContent === '7000×',
  );
  assert.equal(await dimmed('#ae-tl-zone-in'), '0.35');
  assert.equal(await dimmed('#ae-tl-zone-out'), '1');
});

test('timeline: marks outside the search are faint; a rest of 200 ms shows the tooltip', async () => {
  const page = await openWith(thirtyEvents());
  await page.fill('#all-events-search', 'columbus');
  await nextFrames(page);
  // The opacity a mark is drawn with, read from the canvas at its centre.
  const alphaAt = async (title) => {
    const at = await markCentre(page, title);
    return page.evaluate(({ x, y }) => {
      const canvas = document.getElementById('ae-master-tl-canvas');
      const r = canvas.getBoundingClientRect();
      const ratio = canvas.width / r.width;
      const pixel = canvas
        .getContext('2d')
        .getImageData(Math.floor((x - r.left) * ratio), Math.floor((y - r.top) * ratio), 1, 1);
      return pixel.data[3] / 255;
    }, at);
  };
  assert.ok(Math.abs((await alphaAt('Columbus lands')) - 0.85) < 0.02);
  assert.ok(Math.abs((await alphaAt('Moon landing')) - 0.12) < 0.02);

  const bar = await markCentre(page, 'Columbus lands');
  await page.mouse.move(bar.x, bar.y);
  const tip = await page.waitForSelector('.ae-tl-tooltip');
  assert.equal(await tip.textContent(), 'Columbus lands — 5 months');
  await nextFrames(page);
  assert.equal(await alphaAt('Columbus lands'), 1);
  await page.mouse.move(bar.x + 1, bar.y + 30);
  assert.equal(await page.$('.ae-tl-tooltip'), null);
});

test('clicking a listed mark focuses its card; the focus survives closing and reopening', async () => {
  const page = await openWith(thirtyEvents());
  const id = String(await idOf(page, 'Moon landing'));
  const at = await markCentre(page, 'Moon landing');
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction(
    (i) =>
      document.querySelector(`.event-item[data-event-id="${i}"]`)?.classList.contains('ae-focused'),
    id,
  );
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#all-events-modal', (m) => m.classList.contains('show')), false);
  await page.click('#view-all-events-btn');
  await page.waitForFunction((i) => {
    const card = document.querySelector(`.event-item[data-event-id="${i}"]`);
    const list = document.querySelector('#all-events-modal .ae-modal-scroll');
    return (
      card && Math.abs(card.getBoundingClientRect().top - list.getBoundingClientRect().top) < 40
    );
  }, id);
});

test('backup buttons: export downloads the document, import merges a chosen file', async () => {
  const page = await openWith(storageOf({ '2024-03-20': [gregorian('2024-03-20', 'Kept')] }));
  const alerts = [];
  page.on('dialog', (dialog) => {
    alerts.push(dialog.message());
    dialog.accept();
  });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-btn')]);
  assert.match(download.suggestedFilename(), /^talvo-calendar-backup-2026-03-14\.json$/);
  const doc = JSON.parse(
    await (await download.createReadStream()).toArray().then((c) => Buffer.concat(c).toString()),
  );
  assert.deepEqual(Object.keys(doc.events), ['2024-03-20']);
  await page.waitForFunction(() =>
    document.getElementById('export-btn').textContent.includes('Backed Up'),
  );

  doc.events['2030-01-01'] = [gregorian('2030-01-01', 'Imported')];
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.click('#import-btn'),
  ]);
  await chooser.setFiles({
    name: 'b.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(doc)),
  });
  await page.waitForFunction(() => document.body.textContent.includes('Imported'));
  assert.deepEqual(await cardTitles(page), ['Kept', 'Imported']);
  assert.ok(alerts.some((a) => a.startsWith('✅ Events imported successfully!')));
  assert.match(await page.textContent('#export-btn'), /Create Backup/);
});

test('the dialog keeps Tab inside and gives focus back on close', async () => {
  const page = await openWith(thirtyEvents());
  assert.equal(await page.evaluate(() => document.activeElement.id), 'all-events-search');
  await page.keyboard.press('Shift+Tab');
  const inside = await page.evaluate(() =>
    document.getElementById('all-events-modal').contains(document.activeElement),
  );
  assert.ok(inside);
  await page.click('#all-events-modal-close-btn');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'view-all-events-btn');
});

// ---- A way back: Undo after Delete All, Restore…, the backup button ----

const STORE = {
  'am-events-2024-05-01': JSON.stringify([{ title: 'Tea party', id: 1, eventDate: '2024-05-01' }]),
  'am-events-1066-10-14': JSON.stringify([{ title: 'Hastings', id: 2, eventDate: '1066-10-14' }]),
};

const buttonText = (page) => page.$eval('#export-btn', (b) => b.textContent.trim());
const noticeText = (page) => page.$eval('#ae-notice', (n) => n.textContent);

async function deleteAll(page) {
  for (let i = 0; i < 3; i++) await page.click('#delete-all-events-btn');
  await page.waitForSelector('#ae-notice:not([hidden]) .ae-notice-undo');
}

test('Undo after Delete All brings the events back while the dialog is open', async () => {
  const page = await openWith(STORE);
  assert.equal(await buttonText(page), '⚠️ Create Backup');
  await deleteAll(page);
  assert.equal(
    await noticeText(page),
    '🗑 2 events deleted. A copy of them is kept in this window until it is closed or reloaded; ' +
      '“Restore…” lists it.↶ Undo',
  );
  // Nothing is stored, nothing was backed up: neither the warning nor "Backed Up".
  assert.equal(await buttonText(page), '💾 Create Backup');
  await page.waitForSelector('#all-events-container .no-events');

  await page.click('.ae-notice-undo');
  await page.waitForFunction(() => /Undone/.test(document.getElementById('ae-notice').textContent));
  assert.equal(await noticeText(page), '↶ Undone: 2 events are back.');
  assert.deepEqual((await cardTitles(page)).sort(), ['Hastings', 'Tea party']);
  assert.equal(await buttonText(page), '⚠️ Create Backup');

  // Undo is offered for as long as the dialog is open, no longer.
  await deleteAll(page);
  await page.keyboard.press('Escape');
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');
  assert.equal(await page.$eval('#ae-notice', (n) => n.hidden), true);
  assert.deepEqual(page.consoleErrors, []);
});

/**
 * A stand-in for the host's profile calls (the host is not reachable from
 * Chromium): three kept files, one of them damaged and one unreadable; kept
 * copies made by the page are recorded in window.keptByPage.
 */
function installHostProfile() {
  const snapshot = (events, holidays = []) =>
    JSON.stringify({
      timestamp: '2026-03-10T08:00:00.000Z',
      events,
      repeatingEvents: [],
      customHolidays: holidays,
    });
  const files = {
    'latest.json': snapshot({ '2024-05-01': [{ title: 'Tea party', id: 1 }] }),
    'snapshot-2026-03-10.json': snapshot(
      {
        '2020-02-02': [
          { title: '<img src=x onerror="window.pwned=1">', id: 5 },
          { title: 'Old walk', id: 6 },
        ],
      },
      [{ id: 'h1', name: 'Old feast' }],
    ),
    'snapshot-2026-03-09.json': '{"events":{"2020-01-01":[{"title":"cut sho',
    'snapshot-kept-2026-03-08T09-00-00.json': null, // read rejects
  };
  window.keptByPage = [];
  window.__SOLLUM__ = {
    profile: {
      writeSnapshot: async () => {},
      readSnapshot: async (name = 'latest.json') => {
        if (files[name] === null) throw new Error('the file is not UTF-8 text');
        return files[name] ?? null;
      },
      listSnapshots: async () =>
        Object.keys(files).map((name, i) => ({
          name,
          date: new Date(Date.UTC(2026, 2, 10 - i, 8, 0)).toISOString(),
          size: 100,
        })),
      preserveSnapshot: async (text) => {
        const name = `snapshot-kept-2026-03-14T10-00-0${window.keptByPage.length}.json`;
        window.keptByPage.push({ name, text });
        files[name] = text;
        return name;
      },
    },
  };
}

test('Restore… lists the kept snapshots, previews one and restores it after keeping the current data', async () => {
  const page = await env.newPage({ now: NOW, storage: STORE, goto: false });
  await page.addInitScript(installHostProfile);
  await page.goto(env.url);
  await waitForReady(page);
  await page.click('#view-all-events-btn');
  await page.waitForSelector('#all-events-modal.show');

  await page.click('#restore-btn');
  await page.waitForSelector('#restore-panel .restore-list');
  const rows = await page.$$eval('#restore-panel .restore-row', (items) =>
    items.map((row) => row.innerText.replace(/\s+/g, ' ').trim()),
  );
  assert.deepEqual(rows, [
    'Latest snapshot Mar 10, 2026, 08:00 1 event and 0 custom holidays Preview',
    'Daily copy Mar 9, 2026, 08:00 2 events and 1 custom holiday Preview',
    'Daily copy Mar 8, 2026, 08:00 ⚠️ Damaged: the file is not complete JSON: it is cut short or damaged. It cannot be restored.',
    'Kept copy Mar 7, 2026, 08:00 ⚠️ Damaged: it could not be read (the file is not UTF-8 text). It cannot be restored.',
  ]);
  // Keyboard: Tab stays inside the panel.
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press('Tab');
    assert.ok(
      await page.evaluate(() =>
        document.getElementById('restore-panel').contains(document.activeElement),
      ),
    );
  }

  await page.click('#restore-panel .restore-row:nth-child(2) .restore-preview-btn');
  const compare = await page.$eval('#restore-panel .restore-compare', (c) =>
    c.innerText.replace(/\s+/g, ' ').trim(),
  );
  // The current events come in the order storage lists them.
  assert.match(
    compare,
    /^Daily copy of Mar 9, 2026, 08:00 2 events and 1 custom holiday <img src=x onerror="window\.pwned=1"> Old walk Now 2 events and 0 custom holidays (Tea party Hastings|Hastings Tea party)$/,
  );
  await page.click('#restore-panel .restore-apply-btn');
  await page.waitForSelector('#restore-panel', { state: 'hidden' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restore-btn');
  assert.deepEqual((await cardTitles(page)).sort(), [
    '<img src=x onerror="window.pwned=1">',
    'Old walk',
  ]);
  assert.equal(await page.evaluate(() => window.pwned), undefined);

  // The data before the restore were handed to the host as the kept copy.
  const kept = await page.evaluate(() => window.keptByPage);
  assert.equal(kept.length, 1);
  assert.deepEqual(
    Object.values(JSON.parse(kept[0].text).events)
      .flat()
      .map((e) => e.title)
      .sort(),
    ['Hastings', 'Tea party'],
  );
  assert.equal(
    await noticeText(page),
    '↶ Restored the daily copy of Mar 9, 2026, 08:00: 2 events and 1 custom holiday. ' +
      `A copy of your data from before is kept in the profile folder as snapshots/${kept[0].name}; ` +
      '“Restore…” lists it.↶ Undo',
  );

  // The restore is undone from the same notice.
  await page.click('.ae-notice-undo');
  await page.waitForFunction(() => /Undone/.test(document.getElementById('ae-notice').textContent));
  assert.deepEqual((await cardTitles(page)).sort(), ['Hastings', 'Tea party']);
  assert.deepEqual(await page.evaluate(() => window.EventStorage.getCustomHolidays()), []);

  // Escape closes the panel only, and a damaged copy offers no way to apply it.
  await page.click('#restore-btn');
  await page.waitForSelector('#restore-panel .restore-list');
  assert.equal(await page.$$eval('#restore-panel .damaged button', (b) => b.length), 0);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#restore-panel', (p) => p.hidden), true);
  assert.equal(await page.$eval('#all-events-modal', (m) => m.classList.contains('show')), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restore-btn');
  assert.deepEqual(page.consoleErrors, []);
});
