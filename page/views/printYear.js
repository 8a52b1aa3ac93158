// Printing the viewed year: the print stylesheet leaves only the month cards;
// the browser (or the desktop host, through GTK's print dialog) does the rest.
import { finishDrawingCards } from './drawnCards.js';

export function printYear() {
  // Cards below the window may still wait for the next frame: print them all.
  finishDrawingCards(document.getElementById('calendar'));
  window.print();
}
