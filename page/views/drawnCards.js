// Puts the year's cards into the calendar container.
//
// Only the cards the window shows are made and drawn at once; the cards above
// and below it follow once that frame has been painted. A year step then waits for
// three or four cards instead of twelve (markup, parsing, style, layout),
// and the cards drawn at once are the same that a whole drawing would put
// there, so nothing in view moves when the rest arrives.
//
// Drawing what is already there (the same year after a save, an Apply or a
// refresh) replaces only the cards whose markup changed, and focus inside an
// unchanged card stays where it is.
import { afterNextPaint } from '../platform/afterNextPaint.js';

// container → { markup: the markup each child was drawn from (a hole when
// unknown), waiting: the cards not drawn yet, or null }
const drawings = new WeakMap();

function drawingOf(container) {
  let drawing = drawings.get(container);
  if (!drawing) drawings.set(container, (drawing = { markup: [], waiting: null }));
  return drawing;
}

/**
 * Which cards to draw at once, as { from, to } (card indices, `to` not
 * included): those of the drawn cards that reach into the window, and one
 * more on either side in case the new ones are shorter. Read before the
 * render changes anything, so that it costs no extra layout. Every card when
 * nothing is drawn yet or the page is hidden.
 */
export function cardsInView(container) {
  const children = container?.children;
  const all = { from: 0, to: Infinity };
  if (!children?.length || document.visibilityState === 'hidden') return all;
  const bottom = window.innerHeight;
  let from = 0;
  while (from < children.length && children[from].getBoundingClientRect().bottom <= 0) from++;
  let to = from;
  while (to < children.length && children[to].getBoundingClientRect().top < bottom) to++;
  return {
    from: Math.max(0, from - 1),
    to: to < children.length ? to + 1 : Infinity,
  };
}

/** Draws cards from..to-1 (`makers[i]()` makes card i's markup), parsing each run of changed cards in one go. */
function drawRange(container, makers, markup, from, to) {
  const cards = [];
  for (let i = from; i < to; i++) cards[i] = makers[i]();
  const isDrawn = (i) => markup[i] === cards[i] && container.children[i] !== undefined;
  let start = from;
  while (start < to) {
    if (isDrawn(start)) {
      start++;
      continue;
    }
    let end = start + 1;
    while (end < to && !isDrawn(end)) end++;
    const range = document.createRange();
    range.selectNodeContents(container);
    const fresh = range.createContextualFragment(cards.slice(start, end).join(''));
    const stale = [...container.children].slice(start, end);
    if (stale.length) stale[0].before(fresh);
    else container.append(fresh);
    for (const card of stale) card.remove();
    for (let i = start; i < end; i++) markup[i] = cards[i];
    start = end;
  }
}

function removeExtraCards(container, count, markup) {
  while (container.children.length > count) container.lastElementChild.remove();
  markup.length = count;
}

/**
 * Draws cards 0..from-1 above the window without moving what the window
 * shows: the first card drawn at once keeps its place on the screen, whatever
 * the heights of the new cards above it (not every engine anchors the scroll).
 */
function drawAbove(container, makers, markup, from) {
  const anchor = container.children[from];
  const before = anchor?.getBoundingClientRect().top;
  drawRange(container, makers, markup, 0, from);
  if (anchor?.isConnected) {
    const shift = anchor.getBoundingClientRect().top - before;
    if (shift) window.scrollBy({ top: shift, behavior: 'instant' });
  }
}

/**
 * Draws the cards that `makers` make (one function per card, returning the
 * card's markup: one element) into `container`: cards `inView.from` to
 * `inView.to - 1` now, the rest once that has been painted, inside `session`
 * (a function that runs what it is given with the render's caches on).
 * Until then the cards above keep the old drawing, so the cards in view stay
 * where they were. `onComplete(error)` runs once every card is drawn, at once
 * when nothing waits, with the error when making or drawing the late cards
 * failed. A newer drawing takes the place of cards still waiting (their
 * `onComplete` runs, as they are done with); `finishDrawingCards` and
 * `forgetDrawnCards` draw them at once.
 */
export function drawCards(
  container,
  makers,
  { inView = { from: 0, to: Infinity }, onComplete = () => {}, session = (fn) => fn() } = {},
) {
  const drawing = drawingOf(container);
  drawing.waiting?.supersede();
  const { markup } = drawing;
  const to = Math.min(inView.to, makers.length);
  // Cards are drawn in place of old ones: none can start past the old drawing.
  const from = Math.min(inView.from, container.children.length, to);
  drawRange(container, makers, markup, from, to);
  if (from === 0 && to === makers.length) {
    removeExtraCards(container, makers.length, markup);
    onComplete();
    return;
  }
  const waiting = {
    // Two frames: the frame that shows the new cards is on screen, and the
    // cards below it do not hold up the frame after. A frame of the desktop
    // window can take more than 100 ms, hence the longer wait.
    cancel: afterNextPaint(() => waiting.draw(), { frames: 2, longestWaitMs: 1000 }),
    draw() {
      waiting.end();
      let failure;
      try {
        session(() => {
          if (from > 0) drawAbove(container, makers, markup, from);
          drawRange(container, makers, markup, to, makers.length);
        });
        removeExtraCards(container, makers.length, markup);
      } catch (err) {
        failure = err;
      }
      onComplete(failure);
    },
    supersede() {
      waiting.end();
      onComplete();
    },
    end() {
      waiting.cancel();
      drawing.waiting = null;
    },
  };
  drawing.waiting = waiting;
}

/** Draws the cards that still wait, now (before printing, or reading every cell). */
export function finishDrawingCards(container) {
  drawings.get(container)?.waiting?.draw();
}

/** The next drawing replaces every card (cells were changed in place, or the drawing failed). */
export function forgetDrawnCards(container) {
  finishDrawingCards(container);
  drawings.delete(container);
}

/** Forgets the drawing without drawing what waits (the container is about to be emptied). */
export function discardDrawnCards(container) {
  drawings.get(container)?.waiting?.supersede();
  drawings.delete(container);
}
