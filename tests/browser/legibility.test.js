// What a new user must be able to read: the main timeline's labels neither
// overlap nor show cut in half, and small texts reach 4.5:1 against what
// lies behind them (computed from the page's computed styles).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, nextFrames, waitForReady } from './harness.js';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

/** The shown year labels of the main timeline and the viewing label, as boxes in the window. */
function timelineLabelBoxes(page) {
  return page.evaluate(() => {
    const wrapper = document.getElementById('timeline-wrapper');
    const view = wrapper.getBoundingClientRect();
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return { text: el.textContent, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const shown = [...wrapper.querySelectorAll('.timeline-label, .viewing-label-dynamic')]
      .filter((el) => getComputedStyle(el).visibility !== 'hidden')
      .map(box)
      .filter((b) => b.right > view.left && b.left < view.right);
    return { shown, view: { left: view.left, right: view.left + wrapper.clientWidth } };
  });
}

test('timeline labels: none lies on another, none is cut by the edges, wherever it scrolls', async () => {
  const page = await env.newPage({ timezoneId: 'UTC', now: new Date('2026-06-10T10:00:00Z') });
  await waitForReady(page);
  // Today's year (the viewing label sits on the tick labels of 5950 AM and 2025 AD),
  // a viewing year away from today, then scroll offsets that cut labels at both edges.
  for (let step = 0; step < 5; step++) {
    // Makes the move, then waits until the labels have settled: a render
    // scrolls in the next frame, and the labels settle in the frame after the
    // scroll event.
    await page.evaluate(async (step) => {
      const wrapper = document.getElementById('timeline-wrapper');
      const moves = [
        () => window.renderTimeline(2026),
        () => window.renderTimeline(-3000),
        () => (wrapper.scrollLeft = 1234),
        () => (wrapper.scrollLeft = 99999),
        () => (wrapper.scrollLeft = 0),
      ];
      const scrolled = new Promise((r) => wrapper.addEventListener('scroll', r, { once: true }));
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const before = wrapper.scrollLeft;
      moves[step]();
      await frame();
      if (wrapper.scrollLeft !== before) await scrolled;
      await frame();
      await frame();
    }, step);
    const { shown, view } = await timelineLabelBoxes(page);
    assert.ok(shown.length >= 8, `step ${step}: ${shown.length} labels shown`);
    for (const b of shown) {
      assert.ok(
        b.left >= view.left - 0.5 && b.right <= view.right + 0.5,
        `step ${step}: "${b.text}" cut`,
      );
    }
    for (let i = 0; i < shown.length; i++) {
      for (let j = i + 1; j < shown.length; j++) {
        const [a, b] = [shown[i], shown[j]];
        const meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        assert.ok(!meet, `step ${step}: "${a.text}" lies on "${b.text}"`);
      }
    }
  }
});

test('contrast: footer, card-footer buttons, timeline letters and labels, band labels', async () => {
  const page = await env.newPage({ timezoneId: 'UTC', now: new Date('2026-06-10T10:00:00Z') });
  await waitForReady(page);
  await page.evaluate(() => window.renderTimeline(2026));
  await nextFrames(page);
  const samples = await page.evaluate(() => {
    const style = (sel, pseudo) => getComputedStyle(document.querySelector(sel), pseudo);
    // The letter of a timeline mark is drawn in its background picture.
    const letterFill = (sel) => {
      const url = decodeURIComponent(style(sel).backgroundImage);
      return {
        fill: url.match(/fill='(#[0-9a-f]{6})'/i)[1],
        size: Number(url.match(/font-size='(\d+)'/)[1]),
      };
    };
    const bodyBg = style('body').backgroundColor;
    const footerButton = style('.month-nav-footer > button');
    // The middle of each band segment's gradient, behind its centred label.
    const segments = [...document.querySelectorAll('#talvo-weeks-band .age-segment')].map((el) => {
      const [a, b] = el.style.background.match(/rgb\([^)]*\)/g);
      return { name: el.textContent, fg: getComputedStyle(el).color, a, b };
    });
    return {
      texts: [
        {
          name: 'page footer',
          fg: style('.page-footer').color,
          bg: bodyBg,
          px: parseFloat(style('.page-footer').fontSize),
        },
        {
          name: 'card footer button',
          fg: footerButton.color,
          bg: footerButton.backgroundColor,
          px: parseFloat(footerButton.fontSize),
        },
        {
          name: 'S',
          fg: letterFill('.shemitah-marker-timeline').fill,
          bg: '#ffffff',
          px: letterFill('.shemitah-marker-timeline').size,
        },
        {
          name: 'J',
          fg: letterFill('.jubilee-marker-timeline').fill,
          bg: '#ffffff',
          px: letterFill('.jubilee-marker-timeline').size,
        },
        {
          name: 'Today',
          fg: style('.today-marker-timeline', '::after').color,
          bg: '#ffffff',
          px: 10,
        },
        { name: 'viewing label', fg: style('.viewing-label-dynamic').color, bg: '#ffffff', px: 12 },
      ],
      segments,
    };
  });
  const rgb = (c) =>
    c.startsWith('#')
      ? [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16))
      : c
          .match(/\d+(\.\d+)?/g)
          .slice(0, 3)
          .map(Number);
  const luminance = (c) => {
    const [r, g, b] = rgb(c).map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (fg, bg) => {
    const [hi, lo] = [luminance(fg), luminance(bg)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  for (const t of samples.texts) {
    assert.ok(ratio(t.fg, t.bg) >= 4.5, `${t.name}: ${ratio(t.fg, t.bg).toFixed(2)}:1`);
    assert.ok(t.px >= 10, `${t.name}: ${t.px} px`);
  }
  assert.ok(samples.texts[1].px >= 11, 'card footer buttons are at least 11 px');
  assert.equal(samples.segments.length, 10);
  for (const s of samples.segments) {
    const mid = rgb(s.a).map((v, i) => `${(v + rgb(s.b)[i]) / 2}`);
    const bg = `rgb(${mid.join(', ')})`;
    assert.ok(ratio(s.fg, bg) >= 4.5, `${s.name}: ${ratio(s.fg, bg).toFixed(2)}:1`);
  }
});
