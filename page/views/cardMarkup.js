// Markup of the month cards: headers, month-jump rows, week grids, day cells
// with their marks, and footers. Pure text builders over the day records of
// yearDays.js; the hooks add holiday lines and chips.
import {
  FULL_MONTH_NAMES,
  MONTHS,
  formatAMYear,
  getJulianDateString,
  leapdayLabel,
} from '../engine/index.js';
import { cycleOverlayHtml, moonMarkHtml, seasonalBadgesHtml } from './cellMarks.js';
import { escapeHtml } from './markup.js';
import { amKeyOf, shortAmDate, shortAmDateText, talvoCardTitle } from './yearDays.js';

const WEEKDAY_HEADERS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat']
  .map((d) => `<div class="day-header">${d}</div>`)
  .join('');

const INERT_TITLE = 'Anno Aeterno — beginning of the calendar';

/** The "Today" and "↑" buttons of a card header. */
export const HEADER_NAV_BUTTONS_HTML =
  '<button type="button" class="top-link" data-header-action="today" title="Jump to today">Today</button>' +
  '<button type="button" class="top-link" data-header-action="top" title="Scroll to top">↑</button>';

function headerHtml(title, extraClass = '') {
  return (
    `<div class="month-header${extraClass}"><span class="month-header-title">${escapeHtml(title)}</span>` +
    `<span class="month-header-buttons">${HEADER_NAV_BUTTONS_HTML}</span></div>`
  );
}

/**
 * The twelve month buttons of a row. own: index of the card's month or -1;
 * todayIndex: index of today's month or -1.
 */
export function monthJumpButtonsHtml(names, own, todayIndex) {
  return names
    .map((name, i) => {
      let cls = 'month-jump-btn';
      if (i === own) cls += ' active';
      if (i === todayIndex) cls += i === own ? ' active-today' : ' today-name-only';
      return `<button type="button" class="${cls}" data-jump="${i}">${escapeHtml(name)}</button>`;
    })
    .join('');
}

/**
 * A card's month-jump row. A collapsed row gets its buttons when it is first
 * opened (fillMonthJumpRow), which keeps every render of a year light.
 */
export function monthJumpRowHtml(names, own, todayIndex, hidden) {
  const data = `data-own="${own}" data-today="${todayIndex}"`;
  if (hidden) return `<div class="month-jump-buttons names-hidden" ${data}></div>`;
  return `<div class="month-jump-buttons" ${data}>${monthJumpButtonsHtml(names, own, todayIndex)}</div>`;
}

/** Footer of card `index` of `count`; `inertPrev` when the year is AM 0 or before. */
export function footerHtml(index, count, inertPrev) {
  const button = (nav, label, inert) =>
    inert
      ? `<button type="button" class="month-nav-btn inert" data-nav="${nav}" aria-disabled="true" title="${INERT_TITLE}"><span>${label}</span></button>`
      : `<button type="button" class="month-nav-btn" data-nav="${nav}"><span>${label}</span></button>`;
  let html = button('prev', '◀ Prev Year', inertPrev);
  if (index === 0) html += button('prev-last', '▲ Prev Year — Last Month', inertPrev);
  if (index === count - 1) html += button('next-first', '▼ Next Year — First Month', false);
  html += button('next', 'Next Year ▶', false);
  return `<div class="month-nav-footer">${html}</div>`;
}

function emptyCells(n) {
  return '<div class="day-cell empty"></div>'.repeat(n);
}

function cellContext(rec, layout) {
  const amDate = shortAmDate(rec);
  return {
    dateKey: rec.dateKey,
    gregorian: rec.gregorian,
    amDate,
    amKey: amKeyOf(rec),
    layout,
    rec,
  };
}

function cellAttributes(rec, amDateJson, extraClasses) {
  const amKey = amKeyOf(rec);
  return (
    `class="day-cell${extraClasses}" tabindex="0" data-date-key="${rec.dateKey}" data-display-date="${rec.gregorian}"` +
    ` data-am-date="${escapeHtml(amDateJson)}"${amKey ? ` data-am-key="${escapeHtml(amKey)}"` : ''}`
  );
}

function tekufahClasses(rec) {
  return rec.isTekufah ? ` tekufah tekufah-${rec.seasonName.toLowerCase()}` : '';
}

/** Date number: content, tooltip, then inside it badges, overlay and moon mark. */
function dateNumberHtml(rec, number, title, overlay, env, leapWeek = false) {
  const moon = moonMarkHtml(rec, { ...env.marks, leapWeek });
  const style = moon.dateStyle ? ` style="${moon.dateStyle}"` : '';
  return (
    `<div class="greg-date" tabindex="0" role="button" title="${escapeHtml(title)}"${style}><span class="date-num">${number}</span>` +
    `${seasonalBadgesHtml(rec, env.seasonCache)}${overlay}${moon.html}</div>`
  );
}

const julian = (rec) => getJulianDateString(rec.gYear, rec.gMonth, rec.gDay);

/** A dual cell; `prev` is the previous day drawn (for the boundary marks). */
export function dualCellHtml(rec, prev, env, firstInCard = true) {
  let cls = rec.isToday ? ' today' : '';
  cls += tekufahClasses(rec);
  if (rec.isLeapWeek) cls += ' leap-week';
  if (rec.isamMonthStart) cls += ' am-month-divider';
  if (prev && !prev.isTekufah) {
    if (prev.amMonth !== rec.amMonth) cls += ' am-month-boundary';
    if (prev.amYear !== rec.amYear) cls += ' am-year-boundary';
  }
  const ctx = cellContext(rec, 'dual');
  // Jubilee or Shemitah once per card: on its first day and where an AM year begins.
  const overlay =
    firstInCard || prev?.amYear !== rec.amYear ? cycleOverlayHtml(rec.amYear, { dual: true }) : '';
  const h = env.hooks;
  return (
    `<div ${cellAttributes(rec, JSON.stringify({ m: rec.amMonth, d: rec.amDay }), cls)}>` +
    dateNumberHtml(rec, rec.gDay, julian(rec), overlay, env) +
    `<div class="am-date" title="${escapeHtml(rec.amDate)}" data-short="${escapeHtml(shortAmDateText(rec.amDate))}">` +
    `${escapeHtml(rec.amDate)}</div>` +
    h.holidayLinesHtml(rec.holidays, ctx) +
    h.holidayLinesHtml(h.gregorianHolidays(rec.gYear, rec.gMonth, rec.gDay), ctx) +
    (rec.specialNote ? `<div class="special-note">${escapeHtml(rec.specialNote)}</div>` : '') +
    h.countdownChipsHtml(ctx) +
    h.eventChipsHtml(ctx) +
    '</div>'
  );
}

const ANCHOR_TEXT = 'Intercalary Day — Day the Sun was Created';

/** A cell of an AM month card. */
export function talvoCellHtml(rec, env, firstInCard = true) {
  let cls = rec.isToday ? ' today' : '';
  if (rec.isAnchor) cls += ' tekufah';
  cls += tekufahClasses(rec);
  const ctx = cellContext(rec, 'Talvo-only');
  let number = rec.amDay;
  let title = julian(rec);
  let note = '';
  if (rec.isAnchor) {
    number = 'A';
    title = `${ANCHOR_TEXT}\n${title}`;
    note = ANCHOR_TEXT;
  } else if (rec.isTekufah) {
    title = `${rec.specialNote}\n${title}`;
    note = rec.specialNote;
  }
  // A month card holds one AM year: Jubilee or Shemitah on its first day only.
  const overlay = rec.cycles && firstInCard ? cycleOverlayHtml(rec.amYear, { dual: false }) : '';
  const h = env.hooks;
  return (
    `<div ${cellAttributes(rec, JSON.stringify({ m: rec.amMonth, d: rec.amDay }), cls)}>` +
    dateNumberHtml(rec, number, title, overlay, env) +
    (note ? `<div class="special-note">${escapeHtml(note)}</div>` : '') +
    h.holidayLinesHtml(rec.holidays, ctx) +
    h.countdownChipsHtml(ctx) +
    h.eventChipsHtml(ctx) +
    '</div>'
  );
}

/** A cell of a Leap Week card; orphan cards carry the AM year in data-am-date. */
function leapCellHtml(rec, env, orphan) {
  const amDate = orphan
    ? { m: 'Leap Week', d: rec.amDay, amYear: rec.amYear }
    : { m: 'Leap Week', d: rec.amDay };
  const cls = ` leap-week${rec.isToday ? ' today' : ''}`;
  const ctx = cellContext(rec, orphan ? 'orphan-leap-week' : 'leap-week');
  const h = env.hooks;
  const number = orphan ? `${rec.gMonth}/${rec.gDay}` : leapdayLabel(rec.amDay, true);
  const body = orphan
    ? `<div class="greg-date" tabindex="0" role="button" title="${escapeHtml(julian(rec))}"><span class="date-num">${number}</span></div>`
    : dateNumberHtml(rec, number, julian(rec), '', env, true);
  return (
    `<div ${cellAttributes(rec, JSON.stringify(amDate), cls)}>` +
    body +
    h.holidayLinesHtml(rec.holidays, ctx) +
    h.countdownChipsHtml(ctx) +
    h.eventChipsHtml(ctx) +
    '</div>'
  );
}

function gridHtml(days, cellFn) {
  const lead = days.length ? days[0].wdayIndex : 0;
  const trail = days.length ? (7 - ((lead + days.length) % 7)) % 7 : 0;
  return `<div class="calendar-grid">${WEEKDAY_HEADERS}${emptyCells(lead)}${days.map(cellFn).join('')}${emptyCells(trail)}</div>`;
}

/** The last day record before month `index`, or null. */
function recordBefore(months, index) {
  for (let i = index - 1; i >= 0; i--) if (months[i].length) return months[i].at(-1);
  return null;
}

/**
 * The twelve Gregorian cards of the dual view: for each card a function that
 * makes its markup, so that cards below the window are made only when drawn.
 * env: { hooks, marks, seasonCache, todayMonth (1-12 or 0), hiddenRows, inertPrev }
 */
export function dualCardMakers(year, months, titles, env) {
  return months.map((days, i) => () => {
    let prev = recordBefore(months, i);
    const cells = gridHtml(days, (rec, index) => {
      const html = dualCellHtml(rec, prev, env, index === 0);
      prev = rec;
      return html;
    });
    const todayIndex = env.todayMonth - 1;
    return (
      `<div class="month-card" data-month="${i + 1}" data-year="${year}" data-card-index="${i}">` +
      headerHtml(titles[i]) +
      monthJumpRowHtml(FULL_MONTH_NAMES, i, todayIndex, env.hiddenRows) +
      cells +
      footerHtml(i, 12, env.inertPrev) +
      '</div>'
    );
  });
}

/**
 * The cards of one AM year, a function that makes its markup for each: its month groups, each
 * Adar followed by the year's Leap Week card; leap weeks without their Adar card come last.
 */
export function talvoCardMakers(groups, leapWeeks, env) {
  const cards = [];
  const drawnLeap = new Set();
  const todayGroup = groups.find((g) => g.days.some((r) => r.isToday));
  let todayName = todayGroup?.amMonth ?? null;
  for (const list of leapWeeks.values()) if (list.some((r) => r.isToday)) todayName = 'Leap Week';
  const todayIndex = MONTHS.indexOf(todayName);

  for (const group of groups) {
    cards.push({ kind: 'month', group });
    if (group.amMonth === 'Adar' && leapWeeks.has(group.amYear)) {
      cards.push({ kind: 'leap', amYear: group.amYear, days: leapWeeks.get(group.amYear) });
      drawnLeap.add(group.amYear);
    }
  }
  for (const [amYear, days] of leapWeeks) {
    if (drawnLeap.has(amYear)) continue;
    console.log(`Rendering orphaned Leap Week for AM year ${amYear}`);
    cards.push({ kind: 'leap', amYear, days, orphan: true });
  }

  return cards.map((card, i) => () => {
    const footer = footerHtml(i, cards.length, env.inertPrev);
    if (card.kind === 'month') {
      const own = card.group.amMonthNum - 1;
      return (
        `<div class="month-card" data-am-month="${card.group.amMonth}" data-am-year="${card.group.amYear}" data-card-index="${i}">` +
        headerHtml(talvoCardTitle(card.group)) +
        monthJumpRowHtml(MONTHS, own, todayIndex, env.hiddenRows) +
        gridHtml(card.group.days, (rec, index) => talvoCellHtml(rec, env, index === 0)) +
        footer +
        '</div>'
      );
    }
    return (
      `<div class="month-card leap-week-card" data-am-month="Leap Week" data-am-year="${card.amYear}" data-card-index="${i}">` +
      headerHtml(`Leap Week, ${formatAMYear(card.amYear)}`, ' leap-week-header') +
      monthJumpRowHtml(MONTHS, -1, todayIndex, env.hiddenRows) +
      gridHtml(card.days, (rec) => leapCellHtml(rec, env, !!card.orphan)) +
      footer +
      '</div>'
    );
  });
}
