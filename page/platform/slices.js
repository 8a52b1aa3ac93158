// Long work in slices: a loop awaits pauseIfDue() between its items, and the
// pause (a macrotask) comes only once the current slice has run its time, so
// input and painting get their turn while a big file is read.
const SLICE_MS = 12;

/** A fresh pauseIfDue for one piece of long work. */
export function createSlicer(sliceMs = SLICE_MS) {
  let sliceStart = performance.now();
  return async function pauseIfDue() {
    if (performance.now() - sliceStart < sliceMs) return;
    await new Promise((resolve) => setTimeout(resolve, 0));
    sliceStart = performance.now();
  };
}
