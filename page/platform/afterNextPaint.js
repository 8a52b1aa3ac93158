// Work that must not delay what the user sees: runs once the next frame (or
// the next few) has been painted. Frames stop in a hidden window, so a
// longest wait (100 ms unless told) runs it anyway.

/**
 * Calls `fn` after the next `frames` painted frames, or after `longestWaitMs`
 * if they do not come; returns a function that cancels the call.
 */
export function afterNextPaint(fn, { frames = 1, longestWaitMs = 100 } = {}) {
  const animated = typeof requestAnimationFrame === 'function';
  const timers = [setTimeout(run, animated ? longestWaitMs : 0)];
  let frame = null;
  const waitFrames = (left) => {
    frame = requestAnimationFrame(() => {
      if (left > 1) waitFrames(left - 1);
      else timers.push(setTimeout(run, 0));
    });
  };
  if (animated) waitFrames(frames);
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

/**
 * A function that runs `fn` once after the next painted frame however often it
 * is called before then: feedback on what is being typed follows the typing
 * instead of costing every key.
 */
export function oncePainted(fn) {
  let pending = false;
  return () => {
    if (pending) return;
    pending = true;
    afterNextPaint(() => {
      pending = false;
      fn();
    });
  };
}
