// A drawing of the year's cards first and their event chips after (at
// start-up, for a store that a great many events would make slow; see
// safeStart.js): the watched drawing leaves the chips out, and once every
// card is in, the chips are filled a card at a time, with the page answering
// input in between.
import { afterNextPaint } from '../../platform/afterNextPaint.js';
import { createSlicer } from '../../platform/slices.js';
import { pageState } from '../../views/pageState.js';
import { updateChipsIn } from './chipsDom.js';

let deferred = false;
// Who waits for the next drawing of the cards: {cardsDrawn: [fn] (once its
// cards are in), complete: [fn] (once its chips are in too)}, or null.
let nextDrawing = null;

const watchNextDrawing = () => (nextDrawing ??= { cardsDrawn: [], complete: [] });

/** True while the drawings of the cards leave the chips out. */
export const chipsDeferred = () => deferred;

/**
 * Fills the chips of every drawn cell, one card per slice, from the frame
 * after the one that shows the cards; drawings include chips again from then.
 */
async function fillChipsInSlices() {
  await new Promise((resolve) => afterNextPaint(resolve));
  deferred = false;
  const pauseIfDue = createSlicer();
  const calendar = document.getElementById('calendar');
  for (const card of [...(calendar?.children ?? [])]) {
    // A newer drawing replaced the card, chips and all.
    if (!card.isConnected) continue;
    updateChipsIn(card);
    await pauseIfDue();
  }
}

/** Runs fn once the next drawing of the cards is complete, its chips included. */
export function afterNextDrawing(fn) {
  watchNextDrawing().complete.push(fn);
}

/**
 * Call before a drawing of the cards (at start-up: before the first): that
 * drawing leaves the event and countdown chips out; once all its cards are in
 * ("ready") afterCardsDrawn runs, then the chips follow a card at a time.
 * Resolves when every chip is drawn.
 */
export function startEventsInSlices({ afterCardsDrawn } = {}) {
  deferred = true;
  const watch = watchNextDrawing();
  if (afterCardsDrawn) watch.cardsDrawn.push(afterCardsDrawn);
  return new Promise((resolve) => watch.complete.push(resolve));
}

/** At the start of every drawing of the cards: a watched one is followed to its end. */
export function onCardsDrawingStart() {
  if (!nextDrawing) return;
  const watch = nextDrawing;
  nextDrawing = null;
  // The drawing has set its promise by now; it resolves once every card is in.
  Promise.resolve(pageState.renderingCompletePromise)
    .then(async () => {
      for (const fn of watch.cardsDrawn) fn();
      if (deferred) await fillChipsInSlices();
    })
    .catch((error) => console.error('Event chips could not be drawn:', error))
    .finally(() => {
      for (const fn of watch.complete) fn();
    });
}
