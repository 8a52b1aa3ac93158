// Puts the year's cards into the calendar container. Drawing what is already
// there (the same year after a save, an Apply or a refresh) replaces only the
// cards whose markup changed: parsing, style, layout and paint then cost the
// changed cards instead of the whole year, and focus inside an unchanged card
// stays where it is.
const drawnMarkup = new WeakMap(); // container → the markup of each drawn card

/** Draws `cards` (the markup of one card each, one element per card) into `container`. */
export function drawCards(container, cards) {
  const previous = drawnMarkup.get(container);
  const children = container.children;
  if (previous?.length === cards.length && children.length === cards.length) {
    for (let i = 0; i < cards.length; i++) {
      if (cards[i] !== previous[i]) children[i].outerHTML = cards[i];
    }
  } else {
    container.innerHTML = cards.join('');
  }
  drawnMarkup.set(container, cards);
}

/** The next drawing replaces every card (cells were changed in place, or the drawing failed). */
export function forgetDrawnCards(container) {
  drawnMarkup.delete(container);
}
