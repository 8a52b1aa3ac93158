// A country search widget: a text input that filters a drop-down list of
// countries, a badge with the chosen one and a clear button. The form's
// country field and the country panel each own one; they differ only in the
// countries offered and whether a remembered country is starred at the top.
import { escapeHtml } from '../../views/markup.js';
import { countryLabel } from './holidayManagerMarkup.js';

const BLUR_CLOSE_MS = 150;

/**
 * ids: {input, badge, clear, list}; countries(): keys in list order;
 * starred(): a key to offer first with "⭐ " ("" for none);
 * onTake(key), onClear(): what choosing and clearing do.
 * Answers {show(key)} to make the badge follow a value set by the page.
 */
export function installCountrySearch(
  root,
  ids,
  { countries, starred = () => '', onTake, onClear },
) {
  const $ = (id) => root.querySelector(`#${id}`);
  const input = $(ids.input);
  const badge = $(ids.badge);
  const clear = $(ids.clear);
  const list = $(ids.list);
  let highlighted = -1;
  let blurTimer = null;

  const items = () => [...list.querySelectorAll('.csw-item')];

  function setHighlight(index) {
    const all = items();
    highlighted = Math.max(0, Math.min(index, all.length - 1));
    all.forEach((item, i) => {
      item.classList.toggle('highlighted', i === highlighted);
      item.setAttribute('aria-selected', String(i === highlighted));
    });
    all[highlighted]?.scrollIntoView({ block: 'nearest' });
  }

  function close() {
    list.hidden = true;
    input.setAttribute('aria-expanded', 'false');
    highlighted = -1;
  }

  const itemHtml = (key, label) =>
    `<div class="csw-item" role="option" data-key="${escapeHtml(key)}">${escapeHtml(label)}</div>`;

  function open() {
    clearTimeout(blurTimer); // back in the input before the list closed: it stays open
    const query = input.value.trim().toLowerCase();
    const matches = countries().filter((key) => countryLabel(key).toLowerCase().includes(query));
    const star = query ? '' : starred();
    let html = '';
    if (star && countries().includes(star)) {
      html += itemHtml(star, `⭐ ${countryLabel(star)}`) + '<div class="csw-separator"></div>';
    }
    html += matches.map((key) => itemHtml(key, countryLabel(key))).join('');
    list.innerHTML = html || '<div class="csw-empty">No countries found</div>';
    list.hidden = false;
    input.setAttribute('aria-expanded', 'true');
    highlighted = -1;
  }

  /** Shows the badge for a key (hidden for none) and empties the input. */
  function show(key) {
    badge.textContent = key ? countryLabel(key) : '';
    badge.hidden = !key;
    clear.hidden = !key;
    input.value = '';
  }

  function take(key) {
    close();
    show(key);
    onTake(key);
  }

  input.addEventListener('focus', open);
  input.addEventListener('input', open);
  input.addEventListener('blur', () => {
    blurTimer = setTimeout(close, BLUR_CLOSE_MS);
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (list.hidden) open();
      setHighlight(highlighted + (event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault(); // never submits the form around it
      const item = items()[highlighted];
      if (item) take(item.dataset.key);
    } else if (event.key === 'Escape' && !list.hidden) {
      // Closes the list only; the dialog stays open and keeps the focus.
      event.preventDefault();
      event.stopPropagation();
      close();
      input.closest('[role="dialog"]')?.focus();
    }
  });
  // mousedown (not click): it comes before the input's blur closes the list.
  list.addEventListener('mousedown', (event) => {
    const item = event.target.closest('.csw-item');
    if (!item) return;
    event.preventDefault();
    take(item.dataset.key);
  });
  clear.addEventListener('click', () => {
    show('');
    onClear();
  });
  return { show, close };
}
