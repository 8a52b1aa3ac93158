// Year cards in both layouts, the insights panel and the day-cell marks, on
// the built page in Chromium with a pinned clock and zone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const TODAY = new Date('2026-06-10T12:00:00Z');
// Ends the wait for a render that never settles: a guard against a hang, not a measurement.
const HANG_GUARD_MS = 60000;

async function openAt(year, { mode = 'dual', timezoneId = 'UTC', viewport, now = TODAY } = {}) {
  const page = await env.newPage({
    now,
    timezoneId,
    viewport,
    storage: { calendarViewMode: mode },
  });
  await waitForReady(page);
  if (year !== undefined) await showYear(page, year);
  return page;
}

/** Navigates the year controls to Gregorian year g, as the page's own controls do. */
function showYear(page, g) {
  return page.evaluate((y) => {
    window.currentEra = y < 1 ? 'bc' : 'ad';
    window.currentYear = y < 1 ? 1 - y : y;
    window.updateCalendarFromInputs();
    return window.renderingCompletePromise;
  }, g);
}

const cardTitles = (page) =>
  page.$$eval('#calendar .month-card .month-header-title', (els) => els.map((e) => e.textContent));

/** Weekday column (0 = Sun) of a cell: its index in the grid after the seven headers. */
function weekdayColumnOf(page, selector) {
  return page.$eval(selector, (cell) => {
    const cells = [...cell.parentElement.querySelectorAll('.day-cell')];
    return cells.indexOf(cell) % 7;
  });
}

test('dual view of 3926 BC: empty January and February, the Anchor day, inert prev buttons', async () => {
  const page = await openAt(-3925);
  const titles = await cardTitles(page);
  assert.equal(titles[0], 'January (1) 3926 BC');
  assert.equal(titles[1], 'February (2) 3926 BC');
  const counts = await page.$$eval('#calendar .month-card', (cards) =>
    cards.map((c) => c.querySelectorAll('.day-cell:not(.empty)').length),
  );
  assert.deepEqual(counts.slice(0, 3), [0, 0, 12]);
  const anchor = await page.$eval(
    '#calendar .month-card[data-month="3"] .day-cell:not(.empty)',
    (cell) => ({
      key: cell.dataset.dateKey,
      am: cell.querySelector('.am-date').textContent,
      note: cell.querySelector('.special-note')?.textContent,
      amKey: cell.dataset.amKey,
    }),
  );
  assert.deepEqual(anchor, {
    key: '-3925-03-20',
    am: '0 Nisan, Anno Aeterno',
    note: 'Anchor',
    amKey: 'AM-0-Nisan-0',
  });
  const inert = await page.$$eval('#calendar .month-card[data-month="1"] .month-nav-btn', (bs) =>
    bs.map((b) => [b.dataset.nav, b.classList.contains('inert'), b.title]),
  );
  assert.deepEqual(
    inert.filter(([, isInert]) => isInert).map(([nav]) => nav),
    ['prev', 'prev-last'],
  );
  assert.equal(inert[0][2], 'Anno Aeterno — beginning of the calendar');
  // An inert button does nothing.
  await page.click('#calendar .month-card[data-month="1"] [data-nav="prev"]', { force: true });
  assert.equal((await cardTitles(page))[0], 'January (1) 3926 BC');
});

test('spring equinox badge of 3926 BC sits on 21 March at 87.5 % with its tooltip', async () => {
  const page = await openAt(-3925);
  const badges = await page.$$eval('#calendar .astro-spring-sun', (els) =>
    els.map((b) => ({
      key: b.closest('.day-cell').dataset.dateKey,
      left: b.style.left,
      title: b.title,
    })),
  );
  assert.equal(badges.length, 1);
  assert.equal(badges[0].key, '-3925-03-21');
  assert.equal(badges[0].left, '87.5%');
  assert.match(badges[0].title, /^Astronomical Spring Equinox\n/);
  assert.match(badges[0].title, /UTC: Mar 21, 3926 BC 9:06:15 PM/);
});

test('Talvo-only AM year 0: Anchor day "A" on Wednesday, Leap Week card, insights lines', async () => {
  const page = await openAt(-3925, { mode: 'Talvo-only' });
  const titles = await cardTitles(page);
  assert.equal(titles[0], 'Nisan (1), Anno Aeterno');
  assert.equal(titles.at(-1), 'Leap Week, Anno Aeterno');
  const first = '#calendar .month-card[data-am-month="Nisan"] .day-cell:not(.empty)';
  assert.equal(await page.$eval(first, (c) => c.querySelector('.date-num').textContent), 'A');
  assert.equal(await weekdayColumnOf(page, first), 3);
  assert.equal(
    await page.$eval(first, (c) => c.querySelector('.special-note').textContent),
    'Intercalary Day — Day the Sun was Created',
  );
  const lastAdar = await page.$eval(
    '#calendar .month-card[data-am-month="Adar"] .day-cell.tekufah-spring',
    (c) => [c.dataset.dateKey, c.className],
  );
  assert.equal(lastAdar[0], '-3924-03-18');
  assert.match(lastAdar[1], /tekufah-spring/);
  const insight = await page.$eval('#year-insights pre.insight-block', (p) =>
    p.textContent.split('\n'),
  );
  assert.deepEqual(insight, [
    'Viewing Anno Aeterno',
    "Talvo's Timeline: Week 0, Day 0",
    'Shemitah #0 after Jubilee #0',
    'Gregorian Span: 3926 BC to 3925 BC',
  ]);
});

test('Talvo-only AM 5951: thirteen cards ending with the Leap Week, 1st to 7th Leapday', async () => {
  const page = await openAt(2026, { mode: 'Talvo-only' });
  const titles = await cardTitles(page);
  assert.equal(titles.length, 13);
  assert.equal(titles[6], 'Tishri (7), 5951 AM');
  assert.equal(titles[12], 'Leap Week, 5951 AM');
  const leap = await page.$$eval(
    '#calendar .month-card[data-am-month="Leap Week"] .day-cell:not(.empty)',
    (cells) =>
      cells.map((c) => [
        c.querySelector('.date-num').textContent,
        c.classList.contains('leap-week'),
        c.dataset.amKey,
      ]),
  );
  assert.deepEqual(
    leap.map(([label]) => label),
    [
      '1st Leapday',
      '2nd Leapday',
      '3rd Leapday',
      '4th Leapday',
      '5th Leapday',
      '6th Leapday',
      '7th Leapday',
    ],
  );
  assert.ok(leap.every(([, isLeap]) => isLeap));
  assert.equal(leap[2][2], 'AM-5951-Leap Week-3');
  const headerColour = await page.$eval(
    '#calendar .month-card[data-am-month="Leap Week"] .month-header',
    (h) => getComputedStyle(h).backgroundColor,
  );
  assert.equal(headerColour, 'rgb(76, 175, 80)');
});

test('Nisan 1 is a Thursday and 31 Adar a Wednesday in every Talvo-only year', async () => {
  const page = await openAt(undefined, { mode: 'Talvo-only' });
  for (const year of [-3900, -1000, 1, 1582, 2027, 3000]) {
    await showYear(page, year);
    const nisan1 = '#calendar .month-card[data-am-month="Nisan"] .day-cell:not(.empty)';
    const adar31 = '#calendar .month-card[data-am-month="Adar"] .day-cell.tekufah-spring';
    assert.equal(await weekdayColumnOf(page, nisan1), 4, `Nisan 1 of ${year}`);
    assert.equal(await weekdayColumnOf(page, adar31), 3, `31 Adar of ${year}`);
  }
});

test('card titles list each AM month with its own year, leaving the leap week out', async () => {
  const page = await openAt(2026);
  assert.equal(
    (await cardTitles(page))[2],
    'March (3) 2026 AD · Adar (12), 5950 AM / Nisan (1), 5951 AM',
  );
  assert.equal((await cardTitles(page))[3], 'April (4) 2026 AD · Nisan (1) / Iyar (2), 5951 AM');
  await page.evaluate(() => {
    window.renderCardCalendar(2027);
    return window.renderingCompletePromise;
  });
  assert.equal(
    (await cardTitles(page))[2],
    'March (3) 2027 AD · Adar (12), 5951 AM / Nisan (1), 5952 AM',
  );
  const march = await page.$$eval(
    '#calendar .month-card[data-month="3"] .day-cell:not(.empty)',
    (cells) =>
      cells.map((c) => ({
        cls: c.className,
        am: c.querySelector('.am-date').textContent,
        note: c.querySelector('.special-note')?.textContent,
      })),
  );
  assert.equal(march[16].note, 'Tekufah (Spring)');
  assert.deepEqual(
    march.slice(17, 24).map((d) => d.am),
    [1, 2, 3, 4, 5, 6, 7].map((n) => `${n}${['st', 'nd', 'rd'][n - 1] ?? 'th'} Leapday, 5951 AM`),
  );
  assert.ok(march.slice(17, 24).every((d) => d.cls.includes('leap-week')));
  assert.match(march[24].cls, /am-month-divider/);
  assert.equal(march[24].am, '1 Nisan, 5952 AM');
});

test('insights of AM 50 and 51 in the Talvo-only view, and no Age line above AM 7000', async () => {
  const page = await openAt(undefined, { mode: 'Talvo-only' });
  const lines = async (g) => {
    await page.evaluate((y) => {
      window.renderCardCalendar(y);
      return window.renderingCompletePromise;
    }, g);
    return page.$eval('#year-insights pre.insight-block', (p) => p.textContent.split('\n'));
  };
  assert.deepEqual(await lines(-3925 + 50), [
    'Viewing 50 AM',
    "Talvo's Timeline: Week 1, Day 1",
    'in Jubilee #1, in Shemitah #0, in Year #0',
    'In the Age of Creation, in Jubilee #1, in Shemitah #0, in Year #0',
    'Gregorian Span: 3876 BC to 3875 BC',
  ]);
  assert.equal((await lines(-3925 + 51))[2], 'in Jubilee #2, in Shemitah #1, in Year #1');
  const beyond = await lines(-3925 + 7001);
  assert.ok(!beyond.some((l) => l.startsWith('In the ')));
  // The dual view has no AM year block but both reference sections, closed.
  await page.click('#dual-view-btn');
  await page.waitForFunction(() => !document.querySelector('#year-insights pre.insight-block'));
  const sections = await page.$$eval('#year-insights .Talvo-collapsible', (els) =>
    els.map((e) => [e.id, e.classList.contains('open')]),
  );
  assert.deepEqual(sections, [
    ['Talvo-collapsible', false],
    ['Talvo-tekufah-collapsible', false],
  ]);
});

test('reference sections open on a click and start closed again after the next render', async () => {
  const page = await openAt(2026);
  await page.click('#Talvo-tekufah-collapsible .Talvo-toggle');
  assert.equal(
    await page.$eval('#Talvo-tekufah-collapsible', (e) => e.classList.contains('open')),
    true,
  );
  await page.evaluate(() => {
    window.renderCardCalendar(2025);
    return window.renderingCompletePromise;
  });
  assert.equal(
    await page.$eval('#Talvo-tekufah-collapsible', (e) => e.classList.contains('open')),
    false,
  );
  assert.match(await page.$eval('.tekufah-wrap', (e) => getComputedStyle(e).fontFamily), /serif/);
});

test('the AM date line is never cut: the day and month whole where the full text would not fit', async () => {
  for (const width of [1080, 800]) {
    const page = await openAt(2026, { viewport: { width, height: 900 } });
    const lines = await page.$$eval('#calendar .month-card', (cards) => {
      for (const card of cards) card.style.contentVisibility = 'visible';
      return [...document.querySelectorAll('#calendar .am-date')].map((line) => {
        const short = getComputedStyle(line, '::before').content;
        const shown = short === 'none' ? line.textContent : JSON.parse(short);
        const probe = document.createElement('span');
        probe.style.cssText = 'font-size:0.72rem;white-space:nowrap;position:absolute';
        probe.textContent = shown;
        line.parentElement.append(probe);
        const fits = probe.offsetWidth <= line.clientWidth;
        probe.remove();
        return { key: line.closest('.day-cell').dataset.dateKey, shown, fits };
      });
    });
    assert.equal(lines.length, 365);
    assert.deepEqual(
      lines.filter((l) => !l.fits),
      [],
      `cut at ${width} px`,
    );
    assert.equal(lines.find((l) => l.key === '2026-04-15').shown, '28 Nisan');
  }
});

test('a full moon at 23:18 UT is drawn on the next day for a user at UTC+2, with its times', async () => {
  const page = await openAt(2031, { timezoneId: 'Etc/GMT-2' });
  const full = await page.$$eval('#calendar .month-card[data-month="11"] .moon-phase', (marks) =>
    marks
      .filter((m) => m.title.startsWith('Moon Phase: Full Moon'))
      .map((m) => [m.closest('.day-cell').dataset.dateKey, m.title.split('\n')]),
  );
  assert.equal(full.length, 1);
  const [key, lines] = full[0];
  assert.equal(key, '2031-11-29');
  assert.match(lines[1], /^UTC: {3}November 28 11:\d\d PM$/);
  assert.match(lines[2], /^Local: November 29 1:\d\d AM \(UTC\+2\)$/);
  assert.match(lines[3], /^Local Talvo: \d+ \w+, 5956 AM 1:\d\d AM$/);
});

test('an eclipse day shows the eclipse symbol and tooltip, with visibility only once a location is known', async () => {
  const page = await openAt(2025);
  const read = () =>
    page.$eval('#calendar .day-cell[data-date-key="2025-03-14"]', (cell) => {
      const mark = cell.querySelector('.moon-phase');
      return {
        text: mark.textContent,
        ring: mark.classList.contains('eclipse-visible-ring'),
        lines: mark.title.split('\n'),
        tinted: cell.querySelector('.greg-date').style.background !== '',
      };
    });
  const plain = await read();
  assert.equal(plain.text, '🌑');
  assert.ok(plain.tinted);
  assert.equal(plain.lines[0], '🌑 Total Lunar Eclipse — Blood Moon');
  assert.match(plain.lines[1], /^Magnitude: 1\.\d{3} \(total\)$/);
  assert.match(plain.lines[2], /^γ = 0\.\d{3} Earth-radii from shadow axis$/);
  assert.ok(!plain.lines.some((l) => /location/.test(l)));
  assert.ok(!plain.lines.includes('Moon Phase: Full Moon'));

  const withLocation = async (lat, lon) => {
    await page.evaluate(
      ([la, lo]) => {
        window.SOLAR_STATE.lat = la;
        window.SOLAR_STATE.lon = lo;
        window.renderCardCalendar(2025);
        return window.renderingCompletePromise;
      },
      [lat, lon],
    );
    return read();
  };
  const americas = await withLocation(40, -100); // greatest eclipse near 1 a.m. local time
  assert.ok(americas.ring);
  assert.ok(americas.lines.includes('🟢 Potentially visible from your location'));
  const europe = await withLocation(50, 10); // full moon after sunrise, Moon set
  assert.ok(!europe.ring);
  assert.ok(europe.lines.includes('⚫ Below horizon at your location'));
});

test('a failing lookup midway through a render still clears the flag and resolves the promise', async () => {
  const page = await openAt(2026, { mode: 'Talvo-only' });
  const result = await page.evaluate(async (hangGuardMs) => {
    // The observer's location is looked up while the cards are built.
    Object.defineProperty(window.SOLAR_STATE, 'lat', {
      get() {
        throw new Error('lookup failed');
      },
      configurable: true,
    });
    window.renderCardCalendar(2020);
    const flagAfter = window.isCurrentlyRendering;
    const settled = await Promise.race([
      window.renderingCompletePromise.then(() => 'resolved'),
      new Promise((r) => setTimeout(() => r('pending'), hangGuardMs)),
    ]);
    return {
      flagAfter,
      settled,
      status: document.getElementById('status-msg').textContent,
      cards: document.querySelectorAll('#calendar .month-card').length,
    };
  }, HANG_GUARD_MS);
  // The cards of the year drawn before are gone, not left under the failure.
  assert.deepEqual(result, {
    flagAfter: false,
    settled: 'resolved',
    status: 'Calendar could not be drawn for year 2020.',
    cards: 0,
  });
});

test('drawing the same year again replaces only the changed cards, and matches a full drawing', async () => {
  for (const mode of ['dual', 'Talvo-only']) {
    const page = await openAt(2026, { mode });
    const result = await page.evaluate(async () => {
      const cards = () => [...document.querySelectorAll('#calendar > .month-card')];
      cards().forEach((card, i) => (card.drawnAs = i));
      const cell = document.querySelector('.day-cell[data-date-key="2026-08-12"]');
      const index = cards().indexOf(cell.closest('.month-card'));
      window.EventStorage.addEvent('2026-08-12', {
        title: 'Dentist <3pm>',
        createdWithCalendarType: 'am',
      });
      window.updateCalendarFromInputs();
      await window.renderingCompletePromise;
      const kept = cards().map((card) => card.drawnAs ?? null);
      const partial = document.getElementById('calendar').innerHTML;
      // Another year and back draws every card afresh.
      window.currentYear = 2030;
      window.updateCalendarFromInputs();
      await window.renderingCompletePromise;
      window.currentYear = 2026;
      window.updateCalendarFromInputs();
      await window.renderingCompletePromise;
      return {
        index,
        kept,
        same: partial === document.getElementById('calendar').innerHTML,
        chip: document.querySelector('.day-cell[data-date-key="2026-08-12"] .event-chip-text')
          ?.textContent,
      };
    });
    assert.ok(result.index >= 0, mode);
    assert.deepEqual(
      result.kept,
      result.kept.map((_, i) => (i === result.index ? null : i)),
      `${mode}: only the card of 12 August is new`,
    );
    assert.equal(result.same, true, `${mode}: the partial drawing equals a full one`);
    assert.equal(result.chip, 'Dentist <3pm>');
    await page.context().close();
  }
});

test('a year step draws the cards in view at once and the rest after the next frames, as a whole drawing would', async () => {
  const page = await openAt(2026);
  const result = await page.evaluate(async () => {
    const container = document.getElementById('calendar');
    const cards = () => [...container.children];
    const years = () => cards().map((card) => card.dataset.year);
    window.renderCardCalendar(2027);
    const atOnce = years();
    const renderingWhileWaiting = window.isCurrentlyRendering;
    // A newer step while cards wait: its cards win, and the older render still completes.
    const older = window.renderingCompletePromise;
    window.renderCardCalendar(2028);
    await older;
    await window.renderingCompletePromise;
    const stepped = container.innerHTML;
    const final = years();
    container.replaceChildren();
    window.renderCardCalendar(2028);
    const whole = container.innerHTML;
    await window.renderingCompletePromise;
    // Scrolled down to December (as on a December day's first screen): only the
    // cards reaching into the window are new at once, and they keep their place
    // on the screen when the cards above them arrive.
    cards()[11].scrollIntoView();
    const inViewNow = () =>
      cards().filter((card) => {
        const { top, bottom } = card.getBoundingClientRect();
        return top < window.innerHeight && bottom > 0;
      });
    window.renderCardCalendar(2029);
    const inView = inViewNow().map((card) => card.dataset.year);
    const newAtOnce = years().filter((y) => y === '2029').length;
    const december = cards()[11];
    const decemberTop = december.getBoundingClientRect().top;
    await window.renderingCompletePromise;
    const afterAll = {
      years: years(),
      sameCard: cards()[11] === december,
      shift: december.getBoundingClientRect().top - decemberTop,
    };
    return {
      atOnce,
      renderingWhileWaiting,
      final,
      same: stepped === whole,
      inView,
      newAtOnce,
      afterAll,
    };
  });
  const drawnAtOnce = result.atOnce.filter((y) => y === '2027').length;
  assert.ok(drawnAtOnce >= 1 && drawnAtOnce < 12, `${drawnAtOnce} cards drawn at once`);
  // One run of new cards (those reaching into the window at today's month), the old ones around it.
  const first = result.atOnce.indexOf('2027');
  assert.deepEqual(result.atOnce, [
    ...Array(first).fill('2026'),
    ...Array(drawnAtOnce).fill('2027'),
    ...Array(12 - first - drawnAtOnce).fill('2026'),
  ]);
  assert.equal(result.renderingWhileWaiting, true);
  assert.deepEqual(result.final, Array(12).fill('2028'));
  assert.equal(result.same, true, 'the stepped drawing equals a whole one');
  assert.ok(result.inView.length >= 1);
  assert.deepEqual(result.inView, Array(result.inView.length).fill('2029'));
  assert.ok(result.newAtOnce < 12, `${result.newAtOnce} cards drawn at once from December`);
  assert.deepEqual(result.afterAll, { years: Array(12).fill('2029'), sameCard: true, shift: 0 });
});

test('a card below the window that fails to draw ends the render like any failure', async () => {
  const page = await openAt(2026);
  const result = await page.evaluate(async (hangGuardMs) => {
    const read = Storage.prototype.getItem;
    window.renderCardCalendar(2027);
    // December's day lists can no longer be read once the cards in view are drawn.
    Storage.prototype.getItem = function (key) {
      if (String(key).includes('2027-12-')) throw new Error('storage gone');
      return read.call(this, key);
    };
    const settled = await Promise.race([
      window.renderingCompletePromise.then(() => 'resolved'),
      new Promise((r) => setTimeout(() => r('pending'), hangGuardMs)),
    ]);
    Storage.prototype.getItem = read;
    return {
      settled,
      flag: window.isCurrentlyRendering,
      status: document.getElementById('status-msg').textContent,
      cards: document.querySelectorAll('#calendar .month-card').length,
    };
  }, HANG_GUARD_MS);
  assert.deepEqual(result, {
    settled: 'resolved',
    flag: false,
    status: 'Calendar could not be drawn for year 2027.',
    cards: 0,
  });
});

test('Jubilee is written once per card, not in every cell, in both views', async () => {
  for (const [mode, year] of [
    ['dual', 2026],
    ['Talvo-only', 2025],
  ]) {
    const page = await openAt(year, { mode });
    const perCard = await page.$$eval('#calendar > .month-card', (cards) =>
      cards.map((card) => card.querySelectorAll('.jubilee-shemitah-overlay').length),
    );
    assert.ok(
      perCard.every((n) => n <= 1),
      `${mode}: ${perCard}`,
    );
    assert.ok(perCard.includes(1), `${mode}: the Jubilee year is named`);
    await page.context().close();
  }
});
