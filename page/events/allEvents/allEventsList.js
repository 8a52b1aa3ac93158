// The scrolling list of the all-events dialog. Only the rows on screen (and a
// margin around them) exist as elements: every row has a height (estimated
// until it has been drawn once, then measured) and sits absolutely at the sum
// of the heights before it, so thousands of cards scroll like a few dozen.
// Focusing a card by id, the scroll buttons with hold-to-repeat and the
// inertial wheel work on the rows, not on the elements.
import { cardHtml, headingHtml } from './allEventsMarkup.js';

const OVERSCAN_PX = 800;
const PROGRAMMATIC_SCROLL_MS = 400;
const HOLD_DELAY_MS = 400;
const HOLD_REPEAT_MS = 120;
const HEADING_HEIGHT = { year: 44, month: 34, day: 26 };

const list = {
  scroller: null,
  container: null,
  rows: [],
  heights: new Float64Array(0),
  offsets: new Float64Array(1),
  drawn: new Map(), // row index → element
  cardRows: [], // row index of each card, in order
  cardState: () => ({}),
  frame: 0,
};

/** Module state of the browser that survives rebuilds (names as the page knows them). */
export const browserState = {
  _aeAnchorId: null,
  _aeScrollIdx: -1,
  pendingHighlightEventId: null,
};
let programmaticUntil = 0;

// Heights of rows drawn before, by card id and by heading text, so that a
// rebuild (a search keystroke) places the rows it has seen exactly.
const measured = { card: new Map(), year: new Map(), month: new Map(), day: new Map() };
const rowId = (row) => (row.kind === 'card' ? row.entry.idText : row.text);

function estimateHeight(row) {
  if (row.kind !== 'card') return HEADING_HEIGHT[row.kind];
  const entry = row.entry;
  let height = 150;
  if (entry.endEventDate || entry.endAMYear != null) height += 20;
  if (entry.details) height += 20 * Math.ceil(String(entry.details).length / 70);
  return height;
}

function recomputeOffsets(from = 0) {
  const { heights, offsets } = list;
  for (let i = from; i < heights.length; i++) offsets[i + 1] = offsets[i] + heights[i];
  list.container.style.height = `${offsets[heights.length]}px`;
}

/** First row whose bottom lies below y. */
function rowAt(y) {
  let lo = 0;
  let hi = list.rows.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (list.offsets[mid + 1] <= y) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** A row's element: a positioned wrapper around a heading or a card. */
function rowHtml(index) {
  const row = list.rows[index];
  const inner =
    row.kind === 'card'
      ? cardHtml(row.entry, row.colorIndex, list.cardState(row.entry))
      : headingHtml(row);
  return `<div class="ae-row" data-row="${index}" style="top:${list.offsets[index]}px">${inner}</div>`;
}

function elementsOf(indexes) {
  const template = document.createElement('template');
  template.innerHTML = indexes.map(rowHtml).join('');
  return [...template.content.children];
}

function placeRows() {
  for (const [index, element] of list.drawn) element.style.top = `${list.offsets[index]}px`;
}

/** Draws the rows between top and bottom (plus the margin); measures new ones. */
function drawRange(top, bottom, margin = OVERSCAN_PX) {
  if (!list.rows.length) return;
  const first = rowAt(Math.max(0, top - margin));
  let last = first;
  while (last < list.rows.length - 1 && list.offsets[last + 1] < bottom + margin) last++;
  for (const [index, element] of list.drawn) {
    if (index < first || index > last) {
      element.remove();
      list.drawn.delete(index);
    }
  }
  const missing = [];
  for (let i = first; i <= last; i++) if (!list.drawn.has(i)) missing.push(i);
  if (!missing.length) return;
  const elements = elementsOf(missing);
  missing.forEach((index, k) => list.drawn.set(index, elements[k]));
  list.container.append(...elements);
  measure(missing);
}

/** Replaces estimates by drawn heights, keeping the first visible row where it was. */
function measure(indexes) {
  const scrollTop = list.scroller.scrollTop;
  const anchor = rowAt(scrollTop);
  const anchorShift = scrollTop - list.offsets[anchor];
  let changedFrom = -1;
  for (const index of indexes) {
    const height = list.drawn.get(index).offsetHeight;
    const row = list.rows[index];
    if (height) measured[row.kind].set(rowId(row), height);
    if (height && height !== list.heights[index]) {
      list.heights[index] = height;
      if (changedFrom < 0 || index < changedFrom) changedFrom = index;
    }
  }
  if (changedFrom < 0) return;
  recomputeOffsets(changedFrom);
  placeRows();
  if (changedFrom < anchor && scrollTop > 0) {
    list.scroller.scrollTop = list.offsets[anchor] + anchorShift;
  }
}

function drawVisible() {
  list.frame = 0;
  const top = list.scroller.scrollTop;
  drawRange(top, top + list.scroller.clientHeight);
}

/**
 * A fresh list: the rows on screen now, the margin around them one display
 * frame later, so that a keystroke in the search shows its result sooner.
 */
function drawVisibleFirst() {
  const top = list.scroller.scrollTop;
  drawRange(top, top + list.scroller.clientHeight, 0);
  cancelAnimationFrame(list.frame);
  list.frame = requestAnimationFrame(() => {
    list.frame = requestAnimationFrame(drawVisible);
  });
}

function onScroll() {
  if (performance.now() > programmaticUntil) browserState._aeScrollIdx = -1;
  if (!list.frame) list.frame = requestAnimationFrame(drawVisible);
}

/**
 * Shows rows (headings and cards, see listRows) in the container; cardState(entry)
 * gives what a card shows besides its entry (focus, highlight, pending delete).
 * Rows drawn before keep their measured heights.
 */
export function showRows(rows, cardState) {
  list.rows = rows;
  list.cardState = cardState;
  list.heights = Float64Array.from(
    rows,
    (row) => measured[row.kind].get(rowId(row)) ?? estimateHeight(row),
  );
  list.offsets = new Float64Array(rows.length + 1);
  list.cardRows = [];
  rows.forEach((row, i) => row.kind === 'card' && list.cardRows.push(i));
  // Empties the list of drawn rows and of any message shown instead of them.
  list.container.replaceChildren();
  list.drawn.clear();
  recomputeOffsets();
  drawVisibleFirst();
}

/** Shows a message (no rows) in the container. */
export function showMessage(html) {
  showRows([], list.cardState);
  list.container.style.height = '';
  list.container.innerHTML = html;
}

/** Redraws the drawn cards (their state changed). */
export function refreshDrawnCards() {
  for (const [index, element] of list.drawn) {
    if (list.rows[index].kind !== 'card') continue;
    const [fresh] = elementsOf([index]);
    element.replaceWith(fresh);
    list.drawn.set(index, fresh);
  }
}

export const drawnCardElement = (id) =>
  list.container?.querySelector(`.event-item[data-event-id="${CSS.escape(String(id))}"]`) ?? null;

const cardRowOf = (id) => {
  const text = String(id);
  return list.cardRows.findIndex((r) => list.rows[r].entry.idText === text);
};

export const cardCount = () => list.cardRows.length;
export const rowEntry = (element) =>
  list.rows[Number(element?.closest('.ae-row')?.dataset.row)]?.entry;

/** Scrolls the card of an id to the top of the list; false when it is not listed. */
export function aeScrollToId(id, animate = false) {
  const position = cardRowOf(id);
  if (position < 0) return false;
  const row = list.cardRows[position];
  drawRange(list.offsets[row], list.offsets[row] + list.scroller.clientHeight);
  for (const element of list.container.querySelectorAll('.ae-focused')) {
    element.classList.remove('ae-focused');
  }
  drawnCardElement(id)?.classList.add('ae-focused');
  programmaticUntil = performance.now() + PROGRAMMATIC_SCROLL_MS;
  list.scroller.scrollTo({ top: list.offsets[row], behavior: animate ? 'smooth' : 'instant' });
  if (animate) {
    // Cards drawn on the way may differ from their estimates: land exactly.
    setTimeout(() => {
      const now = list.cardRows[cardRowOf(id)];
      if (now !== undefined && Math.abs(list.scroller.scrollTop - list.offsets[now]) > 1) {
        programmaticUntil = performance.now() + PROGRAMMATIC_SCROLL_MS;
        list.scroller.scrollTop = list.offsets[now];
      }
    }, PROGRAMMATIC_SCROLL_MS + 100);
  }
  return true;
}

/** Remembers a card (element or id) as the focused one. */
export function aeSetAnchor(card) {
  const id = typeof card === 'object' && card ? card.dataset.eventId : card;
  browserState._aeAnchorId = id == null ? null : String(id);
  browserState._aeScrollIdx = id == null ? -1 : cardRowOf(id);
}

export function aeRestoreScroll() {
  if (browserState._aeAnchorId == null) return;
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      if (!aeScrollToId(browserState._aeAnchorId, false)) browserState._aeScrollIdx = -1;
      else browserState._aeScrollIdx = cardRowOf(browserState._aeAnchorId);
    }),
  );
}

/** Card position nearest the top of the list. */
function nearestCardPosition() {
  const top = list.scroller.scrollTop;
  let best = 0;
  let bestDistance = Infinity;
  for (let p = 0; p < list.cardRows.length; p++) {
    const distance = Math.abs(list.offsets[list.cardRows[p]] - top);
    if (distance < bestDistance) {
      best = p;
      bestDistance = distance;
    } else if (list.offsets[list.cardRows[p]] > top) break;
  }
  return best;
}

/** Steps to the previous (-1) or next (+1) card and focuses it. */
export function aeScrollEvent(direction) {
  const total = list.cardRows.length;
  if (!total) return;
  const from = browserState._aeScrollIdx >= 0 ? browserState._aeScrollIdx : nearestCardPosition();
  const next = Math.min(total - 1, Math.max(0, from + direction));
  const entry = list.rows[list.cardRows[next]].entry;
  aeSetAnchor(entry.idText);
  aeScrollToId(entry.idText, true);
  browserState._aeScrollIdx = next;
  const label = `Event ${next + 1} of ${total}`;
  document.getElementById('ae-scroll-up-btn')?.setAttribute('title', `${label} — scroll up`);
  document.getElementById('ae-scroll-down-btn')?.setAttribute('title', `${label} — scroll down`);
}

let holdDelay = null;
let holdRepeat = null;

export function aeHoldStart(direction) {
  aeHoldStop();
  aeScrollEvent(direction);
  holdDelay = setTimeout(() => {
    holdRepeat = setInterval(() => aeScrollEvent(direction), HOLD_REPEAT_MS);
  }, HOLD_DELAY_MS);
}

export function aeHoldStop() {
  clearTimeout(holdDelay);
  clearInterval(holdRepeat);
  holdDelay = holdRepeat = null;
}

// ---- Inertial wheel ----

const stepFactor = (n) =>
  n <= 1
    ? 0.2
    : n <= 3
      ? 0.25
      : n <= 6
        ? 0.3
        : n <= 10
          ? 0.35
          : n <= 20
            ? 0.4
            : n <= 50
              ? 0.45
              : 0.5;
const decayOf = (n) => (n <= 3 ? 0.82 : n <= 10 ? 0.85 : n <= 30 ? 0.88 : 0.9);
const UNIT_PX = [1, 20, 400]; // deltaMode: pixels, lines, pages

let velocity = 0;
let glide = 0;

function glideFrame() {
  const n = list.cardRows.length;
  list.scroller.scrollTop += velocity;
  velocity *= decayOf(n);
  glide = Math.abs(velocity) >= 0.3 ? requestAnimationFrame(glideFrame) : 0;
}

function onWheel(event) {
  event.preventDefault();
  const n = list.cardRows.length;
  const cap = 20 + 0.3 * n;
  velocity += event.deltaY * (UNIT_PX[event.deltaMode] ?? 1) * stepFactor(n);
  velocity = Math.max(-cap, Math.min(cap, velocity));
  if (!glide) glide = requestAnimationFrame(glideFrame);
}

/** Wires the list once: scrolling draws rows, the wheel glides. */
export function installList(scroller, container) {
  list.scroller = scroller;
  list.container = container;
  scroller.addEventListener('scroll', onScroll, { passive: true });
  scroller.addEventListener('wheel', onWheel, { passive: false });
  for (const [id, direction, hold] of [
    ['ae-scroll-top-btn', -1, true],
    ['ae-scroll-up-btn', -1, false],
    ['ae-scroll-down-btn', 1, false],
    ['ae-scroll-bottom-btn', 1, true],
  ]) {
    const button = document.getElementById(id);
    if (!hold) {
      button.addEventListener('click', () => aeScrollEvent(direction));
      continue;
    }
    button.addEventListener('mousedown', (e) => e.button === 0 && aeHoldStart(direction));
    button.addEventListener('mouseleave', aeHoldStop);
    button.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        aeScrollEvent(direction);
      }
    });
  }
  document.addEventListener('mouseup', aeHoldStop);
}
