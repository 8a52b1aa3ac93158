// Printing the viewed year: the print stylesheet leaves only the month cards;
// the browser (or the desktop host, through GTK's print dialog) does the rest.
export function printYear() {
  window.print();
}
