// The four timelines above the cards: the Ages band, the Talvo weeks and days
// bands and the scrolling Shemitah-Jubilee timeline, with their tooltips,
// clicks, scroll guard and repaint after the web view drops their content.
// Also the navigation to an AM year and to today that they and the card
// headers share.
import {
  formatAMYear,
  getCalendarArrays,
  getTalvoWeekAndDay,
  getTodayInUserTimeZone,
  DEFAULT_CALENDAR_UPPER_YEAR,
  formatBcYear,
  gregorianYearOfAmStart,
  amYearOfJuneFirst,
  todayAmYear,
} from '../engine/index.js';
import { renderCardCalendar, scrollToTodayCell } from './cardCalendar.js';
import { HEADER_NAV_BUTTONS_HTML } from './cardMarkup.js';
import { pageState, setViewedGregorianYear } from './pageState.js';
import { updateYearBoxSuffix } from './shell.js';
import {
  TIMELINE_CONTENT_WIDTH,
  TIMELINE_PADDING,
  TIMELINE_STRIP_WIDTH,
  TIMELINE_YEARS,
  amLabelsHtml,
  gregorianLabelsHtml,
  segmentHtml,
  staticMarksHtml,
} from './timelineMarks.js';
import { AGES, ageOfYear } from './yearInsights.js';
import { scheduleLabelSettle } from './timelineLabels.js';

const YEARS_PER_WEEK = 700;
const YEARS_PER_DAY = 100;
const $ = (id) => document.getElementById(id);

function calendarArrays() {
  return getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
}

function safeTodayAmYear() {
  try {
    return todayAmYear(calendarArrays());
  } catch {
    return null;
  }
}

/** Sets the scroll guard and clears it after `ms`. */
function holdScrollGuard(ms) {
  pageState.isManualTimelineScroll = true;
  clearTimeout(pageState.timelineScrollTimeout);
  pageState.timelineScrollTimeout = setTimeout(() => {
    pageState.isManualTimelineScroll = false;
  }, ms);
}

const START_SCROLL_GUARD_MS = 300;

/**
 * At start-up: scrolls the main timeline so that AM year y sits in the middle,
 * measured on the drawn content, with the scroll guard held for a moment.
 */
export function centreTimelineOnYear(y) {
  const wrapper = $('timeline-wrapper');
  const content = $('timeline-content');
  if (!wrapper || !content) return;
  pageState.isManualTimelineScroll = true;
  const strip = content.offsetWidth - 2 * TIMELINE_PADDING;
  const left = (y / TIMELINE_YEARS) * strip + TIMELINE_PADDING - wrapper.clientWidth / 2;
  wrapper.scrollLeft = Math.max(0, left);
  setTimeout(() => {
    pageState.isManualTimelineScroll = false;
  }, START_SCROLL_GUARD_MS);
}

/** scrollLeft that centres AM year y (a fraction p = y / 7000) in the main timeline. */
function centredScrollLeft(wrapper, y) {
  const max = Math.max(0, wrapper.scrollWidth - wrapper.clientWidth);
  const left =
    (y / TIMELINE_YEARS) * TIMELINE_STRIP_WIDTH + TIMELINE_PADDING - wrapper.clientWidth / 2;
  return Math.min(max, Math.max(0, left));
}

// ---------- tooltip shared by the band and the main timeline ----------

function tooltip() {
  let tip = $('timeline-tooltip');
  if (!tip) {
    tip = document.createElement('div');
    tip.id = 'timeline-tooltip';
    tip.className = 'timeline-tooltip';
    document.body.appendChild(tip);
  }
  return tip;
}

function showTooltip(event, lines, above) {
  const tip = tooltip();
  tip.innerHTML = lines.map((l, i) => (i === 0 ? `<b>${l}</b>` : `<div>${l}</div>`)).join('');
  tip.style.display = 'block';
  const x = Math.min(
    Math.max(8, event.clientX - tip.offsetWidth / 2),
    window.innerWidth - tip.offsetWidth - 8,
  );
  tip.style.left = `${x}px`;
  tip.style.top = `${Math.max(4, event.clientY - above)}px`;
}

function hideTooltip() {
  const tip = $('timeline-tooltip');
  if (tip) tip.style.display = 'none';
}

// ---------- Ages band ----------

const SLICES = TIMELINE_YEARS / YEARS_PER_DAY; // 70 slices of 100 years

function installAgesClickLayer(content, band) {
  if (content.querySelector('.ages-click-layer')) return;
  const layer = document.createElement('div');
  layer.className = 'ages-click-layer';
  layer.innerHTML = '<div class="ages-slice"></div>'.repeat(SLICES);
  content.appendChild(layer);
  const sliceOf = (event) => Array.prototype.indexOf.call(layer.children, event.target);
  layer.addEventListener('click', (event) => {
    const i = sliceOf(event);
    if (i >= 0) updateAllTimelinesFromAMYear(i * YEARS_PER_DAY + 50);
  });
  layer.addEventListener('mousemove', (event) => {
    const i = sliceOf(event);
    if (i < 0) return;
    const c = i * YEARS_PER_DAY + 50;
    showTooltip(
      event,
      [
        ageOfYear(c)?.name ?? 'Unknown Age',
        `~${c} AM (${formatBcYear(gregorianYearOfAmStart(c))})`,
      ],
      60,
    );
  });
  layer.addEventListener('mouseleave', hideTooltip);
  band.dataset.layer = 'ready';
}

export function renderAgesTimeline(viewingamYear = null) {
  const band = $('ages-band');
  const marker = $('ages-marker');
  const content = $('ages-timeline-content');
  if (!band || !marker || !content) return;
  if (!band.children.length) {
    band.innerHTML = AGES.map((age, i) =>
      segmentHtml({
        position: i,
        widthPct: ((age.end - age.start + 1) / TIMELINE_YEARS) * 100,
        label: age.name,
        attrs: `data-age="${i}"`,
      }),
    ).join('');
  }
  installAgesClickLayer(content, band);
  if (viewingamYear == null) return;
  for (const seg of band.children) seg.classList.remove('active');
  if (viewingamYear === 0) {
    marker.style.display = 'none';
    return;
  }
  marker.style.display = 'block';
  marker.style.left = `${((viewingamYear - 1) / TIMELINE_YEARS) * 100}%`;
  const index = AGES.indexOf(ageOfYear(viewingamYear));
  if (index >= 0) band.children[index].classList.add('active');
}

// ---------- Talvo weeks and days bands ----------

function weeksBandHtml() {
  let html = '';
  for (let w = 1; w <= 10; w++) {
    const first = (w - 1) * YEARS_PER_WEEK + 1;
    html += segmentHtml({
      position: w - 1,
      widthPct: 10,
      label: `Week ${w}`,
      title: `${first}-${w * YEARS_PER_WEEK} AM`,
      attrs: `data-jump-am="${(w - 1) * YEARS_PER_WEEK + 350}"`,
    });
  }
  return html;
}

function daysBandHtml(week) {
  let html = '';
  for (let d = 1; d <= 7; d++) {
    const base = (week - 1) * YEARS_PER_WEEK + (d - 1) * YEARS_PER_DAY;
    html += segmentHtml({
      position: d - 1,
      widthPct: 100 / 7,
      label: `Day ${d}`,
      title: `Week ${week}, Day ${d}: ${base + 1}-${base + YEARS_PER_DAY} AM`,
      attrs: `data-jump-am="${base + 50}"`,
    });
  }
  return html;
}

function installBandClicks(band) {
  if (band.dataset.clicks) return;
  band.dataset.clicks = 'ready';
  band.addEventListener('click', (event) => {
    const seg = event.target.closest('[data-jump-am]');
    if (seg) jumpToTalvoPeriod(Number(seg.dataset.jumpAm));
  });
}

export function renderTalvoBands(viewingamYear = null) {
  const weeks = $('talvo-weeks-band');
  const days = $('talvo-days-band');
  const weeksMarker = $('talvo-weeks-marker');
  const daysMarker = $('talvo-days-marker');
  if (!weeks || !days || !weeksMarker || !daysMarker) return;
  const y = viewingamYear ?? safeTodayAmYear();
  if (!weeks.children.length) weeks.innerHTML = weeksBandHtml();
  installBandClicks(weeks);
  installBandClicks(days);
  if (y == null) return;
  for (const seg of [...weeks.children, ...days.children]) seg.classList.remove('active');
  if (y === 0) {
    weeksMarker.style.display = 'none';
    daysMarker.style.display = 'none';
    return;
  }
  const { week, day } = getTalvoWeekAndDay(y);
  weeksMarker.style.display = 'block';
  weeksMarker.style.left = `${((y - 1) / TIMELINE_YEARS) * 100}%`;
  weeks.children[week - 1]?.classList.add('active');
  days.innerHTML = daysBandHtml(week);
  daysMarker.style.display = 'block';
  daysMarker.style.left = `${((y - (week - 1) * YEARS_PER_WEEK) / YEARS_PER_WEEK) * 100}%`;
  days.children[day - 1]?.classList.add('active');
}

// ---------- main Shemitah-Jubilee timeline ----------

function timelineElements() {
  const wrapper = $('timeline-wrapper');
  const content = $('timeline-content');
  const markers = $('timeline-markers');
  const labels = $('timeline-labels');
  return wrapper && content && markers && labels ? { wrapper, content, markers, labels } : null;
}

/** Builds the 7,000 years of fixed marks once (or again after a repaint). */
export function buildTimelineStaticMarks() {
  const els = timelineElements();
  if (!els) return;
  els.markers.innerHTML = staticMarksHtml(calendarArrays().leapFlags, safeTodayAmYear());
  els.labels.innerHTML = '';
  pageState.timelineStaticMarkersBuilt = true;
}

function scrollTimelineTo(wrapper, y, behavior = 'instant') {
  wrapper.scrollTo({ left: centredScrollLeft(wrapper, y), behavior });
}

function viewingMarkHtml(effective, todayAm, gregorianLine) {
  const left = `${(effective / TIMELINE_YEARS) * 100}%`;
  const near = todayAm != null && Math.abs(effective - todayAm) <= 14;
  return (
    `<div class="viewing-marker-timeline" style="left:${left}" title="Viewing - ${formatAMYear(effective)}"></div>` +
    `<div class="viewing-label-dynamic${near ? ' near-today' : ''}" style="left:${left}">` +
    `<div>${formatAMYear(effective)}</div><div>${gregorianLine}</div></div>`
  );
}

export function renderTimeline(viewingGregorianYear = null) {
  const els = timelineElements();
  if (!els) {
    console.error('Timeline elements not found');
    return;
  }
  const { wrapper, content, markers, labels } = els;
  if (viewingGregorianYear != null) pageState.currentViewingGregorianYear = viewingGregorianYear;
  const cal = calendarArrays();
  const todayAm = safeTodayAmYear();
  const v = viewingGregorianYear == null ? null : amYearOfJuneFirst(viewingGregorianYear, cal);
  content.style.width = `${TIMELINE_CONTENT_WIDTH}px`;
  if (!pageState.timelineStaticMarkersBuilt) buildTimelineStaticMarks();

  markers.querySelector('.viewing-marker-timeline')?.remove();
  markers.querySelector('.viewing-label-dynamic')?.remove();
  if (v != null && v >= 0 && v <= TIMELINE_YEARS) {
    const currentGregorian = todayGregorianYear();
    const dual = pageState.calendarViewMode === 'dual';
    const beforeTekufah =
      dual && viewingGregorianYear === currentGregorian && v !== todayAm && todayAm != null;
    const effective = beforeTekufah ? todayAm : v;
    const useCurrent = beforeTekufah || (!dual && effective === todayAm);
    const gregorianLine = formatBcYear(
      useCurrent ? currentGregorian : gregorianYearOfAmStart(effective),
    );
    markers.insertAdjacentHTML('beforeend', viewingMarkHtml(effective, todayAm, gregorianLine));
    if (!pageState.isManualTimelineScroll) {
      requestAnimationFrame(() => {
        holdScrollGuard(300);
        scrollTimelineTo(wrapper, effective);
      });
    }
  } else if (viewingGregorianYear == null && todayAm != null && !pageState.isManualTimelineScroll) {
    requestAnimationFrame(() => {
      holdScrollGuard(300);
      scrollTimelineTo(wrapper, todayAm);
    });
  }
  if (!labels.children.length) labels.innerHTML = amLabelsHtml();
  renderAgesTimeline(v);
  renderTalvoBands(v);
  if (!labels.querySelector('.jubilee-greg-label'))
    labels.insertAdjacentHTML('beforeend', gregorianLabelsHtml());
  scheduleLabelSettle(wrapper);
}

function todayGregorianYear() {
  return getTodayInUserTimeZone().y;
}

/** AM year under the pointer on the main timeline. */
function yearAtPointer(wrapper, event) {
  const x =
    event.clientX -
    wrapper.getBoundingClientRect().left +
    wrapper.scrollLeft -
    (TIMELINE_PADDING + 1);
  return Math.min(
    TIMELINE_YEARS,
    Math.max(0, Math.round((x / TIMELINE_STRIP_WIDTH) * TIMELINE_YEARS)),
  );
}

function onTimelineClick(wrapper, event) {
  const y = yearAtPointer(wrapper, event);
  const g = gregorianYearOfAmStart(y);
  setViewedGregorianYear(g);
  renderTimeline(g);
  renderCardCalendar(g);
  updateYearBoxSuffix();
  renderAgesTimeline(y);
  holdScrollGuard(200);
  const left =
    event.clientX -
    wrapper.getBoundingClientRect().left +
    wrapper.scrollLeft -
    wrapper.clientWidth / 2;
  const max = Math.max(0, wrapper.scrollWidth - wrapper.clientWidth);
  wrapper.scrollTo({ left: Math.min(max, Math.max(0, left)), behavior: 'smooth' });
}

// ---------- navigation shared with the bands and the card headers ----------

/** Navigates the whole page to AM year `amYear`. */
export function updateAllTimelinesFromAMYear(amYear) {
  try {
    renderAgesTimeline(amYear);
    const g = gregorianYearOfAmStart(amYear);
    setViewedGregorianYear(g);
    holdScrollGuard(500);
    renderTimeline(g);
    renderCardCalendar(g);
    updateYearBoxSuffix();
    const wrapper = $('timeline-wrapper');
    if (wrapper && wrapper.scrollWidth) {
      requestAnimationFrame(() => scrollTimelineTo(wrapper, amYear, 'smooth'));
    }
  } catch (err) {
    console.error('Error updating timelines:', err);
    pageState.isManualTimelineScroll = false;
  }
}
export const jumpToTalvoPeriod = updateAllTimelinesFromAMYear;

/** The card header's "Today": draws the year (Talvo-only: the AM year) that holds today. */
export function goToToday() {
  const todayAm = safeTodayAmYear();
  const target =
    pageState.calendarViewMode === 'Talvo-only' && todayAm != null
      ? gregorianYearOfAmStart(todayAm)
      : todayGregorianYear();
  pageState.currentEra = 'ad';
  pageState.currentYear = target;
  holdScrollGuard(300);
  renderTimeline(target);
  renderCardCalendar(target);
  updateYearBoxSuffix();
  const wrapper = $('timeline-wrapper');
  if (wrapper && todayAm != null) scrollTimelineTo(wrapper, todayAm);
  scrollToTodayCell();
}

/** Scrolls the window smoothly to the top (the header's "↑"). */
export function scrollPageToTop() {
  window.scrollTo({ top: 0, behavior: 'smooth' });
}

/** The "Today" and "↑" header buttons as elements (the cards use the same markup). */
export function makeHeaderNavButtons() {
  const holder = document.createElement('div');
  holder.innerHTML = HEADER_NAV_BUTTONS_HTML;
  const [today, top] = holder.children;
  for (const [button, action] of [
    [today, goToToday],
    [top, scrollPageToTop],
  ]) {
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      action();
    });
  }
  return [today, top];
}

// ---------- repaint after the web view drops content ----------

export function _checkTimelineIntegrity() {
  const markers = $('timeline-markers');
  if (pageState.timelineStaticMarkersBuilt && markers && !markers.children.length) {
    pageState.timelineStaticMarkersBuilt = false;
  }
}

export function _forceFullTimelineRepaint() {
  if (pageState.isManualTimelineScroll) return;
  _checkTimelineIntegrity();
  pageState.timelineStaticMarkersBuilt = false;
  for (const id of ['ages-band', 'talvo-weeks-band', 'talvo-days-band']) {
    const band = $(id);
    if (band) band.innerHTML = '';
  }
  document.querySelector('.ages-click-layer')?.remove();
  const wrapper = $('timeline-wrapper');
  const previousLeft = wrapper?.scrollLeft ?? 0;
  requestAnimationFrame(() => {
    renderTimeline(pageState.currentViewingGregorianYear);
    if (wrapper && previousLeft) {
      holdScrollGuard(300);
      wrapper.scrollLeft = previousLeft;
    }
  });
}

/** Pointer handling, scroll guard and repaint triggers; installed once at start-up. */
export function installTimelineEvents() {
  const wrapper = $('timeline-wrapper');
  if (!wrapper) return;
  wrapper.addEventListener('click', (event) => onTimelineClick(wrapper, event));
  wrapper.addEventListener('mousemove', (event) => {
    const y = yearAtPointer(wrapper, event);
    const { week, day } = getTalvoWeekAndDay(y);
    showTooltip(
      event,
      [
        `${formatAMYear(y)} (${formatBcYear(gregorianYearOfAmStart(y))})`,
        `Week ${week}, Day ${day}`,
      ],
      95,
    );
  });
  wrapper.addEventListener('mouseleave', hideTooltip);
  wrapper.addEventListener('scroll', () => {
    scheduleLabelSettle(wrapper);
    clearTimeout(pageState.timelineScrollTimeout);
    pageState.timelineScrollTimeout = setTimeout(() => {
      pageState.isManualTimelineScroll = false;
    }, 300);
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') _forceFullTimelineRepaint();
  });
  window.addEventListener('focus', _forceFullTimelineRepaint);
  if ('IntersectionObserver' in window) {
    let first = true;
    let wasHidden = false;
    new IntersectionObserver(
      ([entry]) => {
        if (first) {
          first = false;
          return;
        }
        if (!entry.isIntersecting) wasHidden = true;
        else if (wasHidden) {
          wasHidden = false;
          _forceFullTimelineRepaint();
        }
      },
      { threshold: 0.01 },
    ).observe(wrapper);
  }
}
