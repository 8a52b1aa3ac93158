// Puts the year's cards into the calendar container.
//
// Only the cards the window shows are drawn at once; the cards below it
// follow right after that frame has been painted. A year step then waits for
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
 * How many cards to draw at once: those of the drawn cards that reach into
 * the window, and one more in case the new ones are shorter. Read before the
 * render changes anything, so that it costs no extra layout. Every card when
 * nothing is drawn yet or the page is hidden.
 */
export function cardsInView(container) {
  const children = container?.children;
  if (!children?.length || document.visibilityState === 'hidden') return Infinity;
  const bottom = window.innerHeight;
  let count = 0;
  while (count < children.length && children[count].getBoundingClientRect().top < bottom) count++;
  return count < children.length ? count + 1 : Infinity;
}

function drawRange(container, cards, markup, from, to) {
  for (let i = from; i < to; i++) {
    const child = container.children[i];
    if (!child) container.insertAdjacentHTML('beforeend', cards[i]);
    else if (markup[i] !== cards[i]) child.outerHTML = cards[i];
    markup[i] = cards[i];
  }
}

function removeExtraCards(container, count, markup) {
  while (container.children.length > count) container.lastElementChild.remove();
  markup.length = count;
}

/**
 * Draws `cards` (the markup of one card each, one element per card) into
 * `container`: the first `firstCount` now, the rest after the next painted
 * frame. `onComplete` runs once every card is drawn (at once when nothing
 * waits). A newer drawing takes the place of cards still waiting (their
 * `onComplete` runs, as they are done with); `finishDrawingCards` and
 * `forgetDrawnCards` draw them at once.
 */
export function drawCards(container, cards, { firstCount = Infinity, onComplete = () => {} } = {}) {
  const drawing = drawingOf(container);
  drawing.waiting?.supersede();
  const { markup } = drawing;
  const now = Math.min(firstCount, cards.length);
  drawRange(container, cards, markup, 0, now);
  if (now === cards.length) {
    removeExtraCards(container, cards.length, markup);
    onComplete();
    return;
  }
  const waiting = {
    cancel: afterNextPaint(() => waiting.draw()),
    draw() {
      waiting.end();
      drawRange(container, cards, markup, now, cards.length);
      removeExtraCards(container, cards.length, markup);
      onComplete();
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
