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

const LONDON = JSON.stringify({ lat: 51.5074, lon: -0.1278, locName: '' });

/** A page 800 px high in UTC, with London as the stored place. */
async function shortWindowAtLondon() {
  const page = await env.newPage({
    timezoneId: 'UTC',
    now: new Date('2026-07-01T12:00:00Z'),
    viewport: { width: 1080, height: 800 },
    storage: { solarLocation: LONDON },
  });
  await waitForReady(page);
  return page;
}

/** Draws a Gregorian year in the dual view and clicks the date number of a day. */
async function openDay(page, key, year) {
  await page.evaluate(async (y) => {
    window.renderCardCalendar(y);
  }, year);
  const number = page.locator(`.day-cell[data-date-key="${key}"] .greg-date`).first();
  await number.waitFor();
  await number.dispatchEvent('click');
  await page.waitForSelector('#date-info-modal.show');
}

async function dialogTexts(page) {
  return page.evaluate(() =>
    [
      'modal-am-date',
      'modal-gregorian-date',
      'modal-gregorian-date-alt',
      'modal-julian-date',
      'modal-julian-date-alt',
      'modal-view-switch',
    ].map((id) => document.getElementById(id).textContent),
  );
}

/** The highlighted cell once its colour transition has ended. */
async function highlighted(page, expectedBg) {
  await page.waitForFunction((bg) => {
    const cell = document.querySelector('.day-cell.date-highlight');
    return cell && getComputedStyle(cell).backgroundColor === bg;
  }, expectedBg);
  return page.evaluate(() => {
    const cell = document.querySelector('.day-cell.date-highlight');
    return { amKey: cell.dataset.amKey, dateKey: cell.dataset.dateKey, text: cell.textContent };
  });
}

test('date texts of the anchor day, year 0 and a Julian date before 1 AD', async () => {
  const page = await env.newPage({ now: new Date('2026-07-01T12:00:00Z') });
  await waitForReady(page);
  await openDay(page, '-3925-03-20', -3925);
  assert.deepEqual(await dialogTexts(page), [
    'Anchor Nisan, Anno Aeterno',
    'March 20, 3926 BC',
    '(Astronomical Year -3925)',
    'April 21, 3926 BC',
    '(Astronomical Year -3925)',
    'Switch to Talvo Calendar',
  ]);
  await page.click('.date-modal-close');
  assert.equal(await page.locator('#date-info-modal.show').count(), 0);
  await openDay(page, '0-01-01', 0);
  const texts = await dialogTexts(page);
  assert.deepEqual(texts.slice(0, 3), [
    '10 Tevet, 3924 AM',
    'January 1, 1 BC',
    '(Astronomical Year 0)',
  ]);
  assert.equal(texts[3], 'January 3, 1 BC');
  // A click on the backdrop closes; a click on the moon mark does not open the dialog.
  await page.mouse.click(5, 5);
  assert.equal(await page.locator('#date-info-modal.show').count(), 0);
  await page
    .locator('.day-cell[data-date-key="0-01-02"] .moon-phase')
    .first()
    .dispatchEvent('click');
  assert.equal(await page.locator('#date-info-modal.show').count(), 0);
  assert.deepEqual(page.consoleErrors, []);
});

test('spring Tekufah: the switch draws AM 5950 and highlights 31 Adar in spring colours', async () => {
  const page = await env.newPage({ now: new Date('2026-07-01T12:00:00Z') });
  await waitForReady(page);
  await openDay(page, '2026-03-18', 2026);
  assert.equal((await dialogTexts(page))[0], '31 Adar, 5950 AM');
  await page.click('#modal-view-switch');
  const cell = await highlighted(page, 'rgb(237, 246, 225)');
  assert.equal(cell.dateKey, '2026-03-18');
  assert.equal(cell.amKey, 'AM-5950-Adar-31');
  assert.equal(await page.locator('#Talvo-only-btn.active').count(), 1);
  // The highlight survives a re-render and ends on a click on another day.
  await page.evaluate(() => {
    window.useModalAMYearForNextRender = true;
    window.renderCardCalendar(2026);
  });
  await highlighted(page, 'rgb(237, 246, 225)');
  await page.locator('.day-cell[data-date-key="2026-03-10"]').first().dispatchEvent('click');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('.day-cell.date-highlight').count(), 0);
  assert.equal(await page.evaluate(() => typeof window._reapplyDateHighlight), 'undefined');
});

test('leap-week day: AM 5951 with the Leap Week card and "3rd Leapday" in winter colours', async () => {
  const page = await env.newPage({ now: new Date('2026-07-01T12:00:00Z') });
  await waitForReady(page);
  await openDay(page, '2027-03-20', 2027);
  assert.equal((await dialogTexts(page))[0], '3rd Leapday, 5951 AM');
  await page.click('#modal-view-switch');
  const cell = await highlighted(page, 'rgb(234, 242, 255)');
  assert.equal(cell.dateKey, '2027-03-20');
  assert.match(cell.text, /3\s*rd\s*Leapday/);
  // Switching back from the Talvo view highlights the same day in the dual view.
  await page
    .locator(`.day-cell[data-date-key="2027-03-20"] .greg-date`)
    .first()
    .dispatchEvent('click');
  assert.equal((await dialogTexts(page))[5], 'Switch to Gregorian + Talvo Calendar');
  await page.click('#modal-view-switch');
  await highlighted(page, 'rgb(234, 242, 255)');
  assert.equal(await page.locator('#dual-view-btn.active').count(), 1);
});

test('today: now markers and sky-now charts, refreshed every minute until midnight', async () => {
  const page = await env.newPage({
    timezoneId: 'Europe/London',
    now: new Date('2026-12-16T23:58:30Z'),
    storage: { solarLocation: LONDON },
  });
  await waitForReady(page);
  await openDay(page, '2026-12-16', 2026);
  await page.waitForSelector('#solar-display .solar-coord-note');
  const today = await page.evaluate(() => ({
    titles: [...document.querySelectorAll('#solar-display .solar-chart-title')].map(
      (e) => e.textContent,
    ),
    outlined: document.querySelectorAll('#solar-display .solar-cell-now').length,
    hours: [...document.querySelector('#solar-display .solar-grid').children].map(
      (cell) => cell.querySelector('.solar-cell-hour').textContent,
    ),
    timer: window._solarLiveInterval != null,
    note: document.querySelector('.solar-coord-note').textContent,
  }));
  assert.ok(today.titles.includes('🌐 Sky Now — Sun & Moon'));
  assert.ok(today.titles.includes('🌐 Sky Now — Planets'));
  assert.ok(today.outlined > 0);
  // One day of hours: midnight once, at the start.
  assert.equal(today.hours.length, 24);
  assert.deepEqual([today.hours[0], today.hours.at(-1)], ['12 AM', '11 PM']);
  assert.ok(today.timer);
  assert.equal(today.note, '📍 +51.5074°, -0.1278°');
  await page.evaluate(() => {
    document.querySelector('#solar-display .solar-keybar').dataset.stale = '1';
  });
  await page.clock.runFor(60000);
  await page.waitForFunction(() => {
    const bar = document.querySelector('#solar-display .solar-keybar');
    return bar && !bar.dataset.stale;
  });
  // After midnight the day is no longer today: the refresh stops itself.
  await page.clock.runFor(60000);
  assert.equal(await page.evaluate(() => window._solarLiveInterval), null);

  await page.click('.date-modal-close');
  await openDay(page, '2026-12-10', 2026);
  await page.waitForSelector('#solar-display .solar-coord-note');
  const other = await page.evaluate(() => ({
    titles: [...document.querySelectorAll('#solar-display .solar-chart-title')].map(
      (e) => e.textContent,
    ),
    outlined: document.querySelectorAll('#solar-display .solar-cell-now').length,
    nowLabels: document.querySelectorAll('#solar-display svg text').length,
    timer: window._solarLiveInterval,
  }));
  assert.ok(!other.titles.some((t) => t.includes('Sky Now')));
  assert.equal(other.outlined, 0);
  assert.equal(other.timer, null);
  assert.deepEqual(page.consoleErrors, []);
});

test('eclipse day: coloured title, top rule and eclipse item in the key-times bar', async () => {
  const page = await env.newPage({
    timezoneId: 'UTC',
    now: new Date('2026-07-01T12:00:00Z'),
    storage: { solarLocation: LONDON },
  });
  await waitForReady(page);
  await openDay(page, '2026-03-03', 2026);
  const info = await page.evaluate(() => ({
    title: document.getElementById('date-modal-title').textContent,
    rule: document.querySelector('.date-modal-content').style.borderTop,
  }));
  assert.equal(info.title, 'Date Information 🌑 Total Lunar Eclipse — Blood Moon');
  assert.match(info.rule, /3px solid/);
  await page.waitForSelector('#solar-display .solar-key-eclipse');
  assert.match(await page.textContent('.solar-key-eclipse'), /TOTAL LUNAR ECLIPSE\s*BLOOD MOON/);
});

test('keyboard: a date number opens the dialog with Enter; focus stays inside and comes back after Escape', async () => {
  const page = await env.newPage({ timezoneId: 'UTC', now: new Date('2026-07-01T12:00:00Z') });
  await waitForReady(page);
  await page.evaluate(() => {
    window.renderCardCalendar(2026);
    return window.renderingCompletePromise;
  });
  // Tab from the cell reaches its date number next.
  await page.focus('.day-cell[data-date-key="2026-03-10"]');
  await page.keyboard.press('Tab');
  const focused = () =>
    page.evaluate(() => {
      const el = document.activeElement;
      return {
        cls: el.className,
        key: el.closest('.day-cell')?.dataset.dateKey ?? null,
        inDialog: !!el.closest('#date-info-modal'),
      };
    });
  assert.deepEqual(await focused(), { cls: 'greg-date', key: '2026-03-10', inDialog: false });
  await page.keyboard.press('Enter');
  await page.waitForSelector('#date-info-modal.show');
  const dialog = await page.evaluate(() => {
    const panel = document.querySelector('#date-info-modal [role="dialog"]');
    return {
      modal: panel.getAttribute('aria-modal'),
      label: document.getElementById(panel.getAttribute('aria-labelledby')).textContent,
      focused: document.activeElement === panel,
      date: document.getElementById('modal-gregorian-date').textContent,
    };
  });
  assert.deepEqual(dialog, {
    modal: 'true',
    label: 'Date Information',
    focused: true,
    date: 'March 10, 2026 AD',
  });
  // Forwards and backwards, Tab never leaves the dialog.
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press(i % 3 ? 'Tab' : 'Shift+Tab');
    assert.equal((await focused()).inDialog, true, `step ${i}`);
  }
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#date-info-modal.show').count(), 0);
  assert.deepEqual(await focused(), { cls: 'greg-date', key: '2026-03-10', inDialog: false });
  // A focused cell still opens the event dialog, not the day dialog.
  await page.focus('.day-cell[data-date-key="2026-03-11"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#event-modal.show');
  assert.equal(await page.locator('#date-info-modal.show').count(), 0);
});

test('the panel keeps its top while its content changes; the hourly grids collapse and stay so', async () => {
  const page = await shortWindowAtLondon();
  await openDay(page, '2026-03-10', 2026);
  await page.waitForSelector('#solar-display .solar-coord-note');
  const top = () =>
    page.evaluate(() => document.querySelector('.date-modal-content').getBoundingClientRect().top);
  const grids = () =>
    page.evaluate(() => ({
      shown: [...document.querySelectorAll('#solar-display .solar-grid')].filter(
        (g) => g.getClientRects().length,
      ).length,
      expanded: [...document.querySelectorAll('.solar-grids-toggle')].map((b) =>
        b.getAttribute('aria-expanded'),
      ),
    }));
  const start = await top();
  assert.deepEqual(await grids(), { shown: 9, expanded: ['true', 'true'] });

  await page.click('.solar-grids-toggle');
  assert.deepEqual(await grids(), { shown: 0, expanded: ['false', 'false'] });
  assert.equal(await top(), start);
  assert.equal(await page.evaluate(() => localStorage.getItem('solarHourlyGrids')), 'collapsed');
  // A redraw (another place) and the next opening keep the choice and the top.
  await page.click('#solar-btn-jerusalem');
  await page.waitForSelector('#solar-display .solar-coord-note');
  assert.equal(await top(), start);
  assert.equal((await grids()).shown, 0);
  await page.keyboard.press('Escape');
  await page.reload();
  await waitForReady(page);
  await openDay(page, '2026-03-11', 2026);
  await page.waitForSelector('#solar-display .solar-coord-note');
  assert.deepEqual(await grids(), { shown: 0, expanded: ['false', 'false'] });
});

test('a full storage: the grids still collapse for the session and nothing is thrown', async () => {
  const page = await env.newPage({
    timezoneId: 'UTC',
    now: new Date('2026-07-01T12:00:00Z'),
    storage: { solarLocation: LONDON },
  });
  await waitForReady(page);
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await openDay(page, '2026-03-10', 2026);
  await page.waitForSelector('#solar-display .solar-coord-note');
  await page.click('.solar-grids-toggle');
  const shown = await page.evaluate(
    () =>
      [...document.querySelectorAll('#solar-display .solar-grid')].filter(
        (g) => g.getClientRects().length,
      ).length,
  );
  assert.equal(shown, 0);
  assert.deepEqual(page.consoleErrors, []);
});

test('opening the dialog puts away a tooltip that was showing and leaves the page where it was', async () => {
  const page = await env.newPage({ timezoneId: 'UTC', now: new Date('2026-07-01T12:00:00Z') });
  await waitForReady(page);
  await page.evaluate(() => {
    window.renderCardCalendar(2026);
    return window.renderingCompletePromise;
  });
  await page.hover('#timeline-wrapper');
  assert.equal(await page.isVisible('#timeline-tooltip'), true);
  await page.focus('.day-cell[data-date-key="2026-03-10"] .greg-date');
  const scrolled = await page.evaluate(() => scrollY);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#date-info-modal.show');
  assert.equal(await page.isVisible('#timeline-tooltip'), false);
  // The one-pixel nudge that makes the web view drop a native tooltip is undone.
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  await page.waitForTimeout(50);
  assert.equal(await page.evaluate(() => scrollY), scrolled);
});

test('sky now and the dome: planet badges never overlap, below the horizon or above it', async () => {
  // London on 16 December 2026: at noon Mars and Jupiter, Saturn and Neptune
  // are a few degrees apart below the horizon; at 18:00 Saturn and Neptune
  // stand together in the south, a degree apart.
  for (const [now, above] of [
    ['2026-12-16T12:00:00Z', false],
    ['2026-12-16T18:00:00Z', true],
  ]) {
    const page = await env.newPage({
      timezoneId: 'Europe/London',
      now: new Date(now),
      storage: { solarLocation: LONDON },
    });
    await waitForReady(page);
    await openDay(page, '2026-12-16', 2026);
    await page.waitForSelector('#solar-display .solar-coord-note');
    const strips = await page.evaluate(() =>
      ['sunmoonsnap', 'planetsnap', 'planetdome'].map((id) => {
        const svg = document.getElementById(`${id}-sky`).ownerSVGElement;
        // Badges (radius 6 to 9), and the dots that mark the true places of
        // badges moved aside (the dome's rings are larger).
        const circles = [...svg.querySelectorAll('circle')];
        const badges = circles.filter((c) => Math.abs(Number(c.getAttribute('r')) - 7.5) <= 1.5);
        return {
          dots: circles.filter((c) => Number(c.getAttribute('r')) < 5).length,
          badges: badges.map((c) => {
            const b = c.getBoundingClientRect();
            return { left: b.left, right: b.right, top: b.top, bottom: b.bottom };
          }),
        };
      }),
    );
    assert.ok(strips[1].badges.length >= 6, `${now}: planet badges: ${strips[1].badges.length}`);
    assert.equal(strips[1].dots > 0, above, `${now}: dots at true places: ${strips[1].dots}`);
    for (const { badges } of strips) {
      for (let i = 0; i < badges.length; i++) {
        for (let j = i + 1; j < badges.length; j++) {
          const [a, b] = [badges[i], badges[j]];
          const overlap =
            a.left < b.right - 0.5 &&
            b.left < a.right - 0.5 &&
            a.top < b.bottom - 0.5 &&
            b.top < a.bottom - 0.5;
          assert.ok(!overlap, `${now}: badges ${i} and ${j} overlap`);
        }
      }
    }
    await page.close();
  }
});

test('while the dialog is open the page behind stays still; its own panel scrolls', async () => {
  const page = await shortWindowAtLondon();
  await page.evaluate(() => window.renderCardCalendar(2026));
  await page.locator('.day-cell[data-date-key="2026-03-10"] .greg-date').focus();
  const pageTop = await page.evaluate(() => scrollY);
  assert.ok(pageTop > 0, 'the page is scrolled');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#solar-display .solar-coord-note');
  const settled = () => page.waitForTimeout(300);

  await page.mouse.move(8, 400);
  await page.mouse.wheel(0, 500);
  const box = await page.locator('.date-modal-content').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + 200);
  await page.mouse.wheel(0, 400);
  await page.waitForFunction(() => document.querySelector('.date-modal-content').scrollTop > 0);
  // At the panel's end neither the wheel nor the keys reach the page.
  await page.keyboard.press('End');
  await settled();
  await page.mouse.wheel(0, 800);
  await page.keyboard.press('PageDown');
  await page.keyboard.press('ArrowDown');
  await settled();
  assert.equal(await page.evaluate(() => scrollY), pageTop);

  await page.keyboard.press('Escape');
  await page.mouse.wheel(0, -300);
  await page.waitForFunction((y) => scrollY < y, pageTop);
  assert.deepEqual(page.consoleErrors, []);
});

test('the request to enter coordinates shows until they are entered', async () => {
  const page = await env.newPage({ now: new Date('2026-06-10T12:00:00Z') });
  await waitForReady(page);
  await openDay(page, '2026-06-10', 2026);
  const hintShown = () => page.isVisible('#solar-coord-hint');
  assert.equal(await hintShown(), true);
  await page.fill('#solar-lat', '51.5');
  await page.fill('#solar-lon', '-0.12');
  await page.press('#solar-lon', 'Tab');
  await page.waitForSelector('#solar-display .solar-coord-note');
  assert.equal(await hintShown(), false);
});
