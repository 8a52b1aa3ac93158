// Extension points of the year cards for the subsystems that add holiday
// lines, chips and per-render caches. Until a subsystem registers its part
// (from its install()) each hook adds nothing; a misspelt name fails loudly.
//
// Cell context passed to the cell hooks:
//   { dateKey, gregorian, amDate: {m, d, y} | null, amKey, layout, rec }
// where layout is "dual", "Talvo-only", "leap-week" or "orphan-leap-week".
export const cardHooks = Object.seal({
  /** AM-calendar holiday entries of "<Month>,<d>". */
  amHolidays: () => [],
  /** Gregorian-date holiday entries of a day. */
  gregorianHolidays: () => [],
  /** Start of a render: drop per-render caches, switch the storage read cache on. */
  beforeRender: () => {},
  /** End of a render (also after a failure): switch the read cache off. */
  afterRender: () => {},
  /** Markup of the holiday lines of a list of entries. */
  holidayLinesHtml: () => '',
  /** Markup of the countdown chips of a cell. */
  countdownChipsHtml: () => '',
  /** Markup of the event chips of a cell. */
  eventChipsHtml: () => '',
  /** A year was drawn: the Talvo view's days [{dateKey, amDate}], or null for the dual view. */
  yearDrawn: () => {},
  /** The observer location {lat, lon} for eclipse visibility, or null. */
  observerLocation: () => null,
});

// Several subsystems keep per-render caches: their start and end hooks all run.
const LIFECYCLE_HOOKS = new Set(['beforeRender', 'afterRender']);

/** Merges a subsystem's hooks into the card hooks; an unknown name or a non-function is a programming error. */
export function registerCardHooks(partial) {
  for (const [name, fn] of Object.entries(partial ?? {})) {
    if (!(name in cardHooks)) throw new Error(`unknown card hook "${name}"`);
    if (typeof fn !== 'function') throw new TypeError(`card hook "${name}" must be a function`);
    const previous = cardHooks[name];
    cardHooks[name] = LIFECYCLE_HOOKS.has(name)
      ? () => {
          previous();
          fn();
        }
      : fn;
  }
}
