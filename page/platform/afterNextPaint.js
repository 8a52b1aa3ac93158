// Work that must not delay what the user sees: runs once the next frame has
// been painted. Frames stop in a hidden window, so 100 ms is the longest wait.

/** Calls `fn` after the next painted frame (at most 100 ms later); returns a function that cancels it. */
export function afterNextPaint(fn) {
  const frames = typeof requestAnimationFrame === 'function';
  const timers = [setTimeout(run, frames ? 100 : 0)];
  const frame = frames ? requestAnimationFrame(() => timers.push(setTimeout(run, 0))) : null;
  let done = false;
  function cancel() {
    done = true;
    timers.forEach(clearTimeout);
    if (frame != null) cancelAnimationFrame(frame);
  }
  function run() {
    if (done) return;
    cancel();
    fn();
  }
  return cancel;
}
