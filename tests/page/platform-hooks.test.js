// The page hooks registry: fixed names, no-ops until filled, loud on typos.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pageHooks, registerPageHooks } from '../../page/platform/index.js';

test('page hooks: unfilled hooks do nothing, filled ones are called, unknown names fail', () => {
  assert.equal(pageHooks.openEventModal('2026-03-19'), undefined);
  let seen = null;
  registerPageHooks({ openEventModal: (key) => (seen = key) });
  pageHooks.openEventModal('AM-0-Nisan-1');
  assert.equal(seen, 'AM-0-Nisan-1');
  assert.throws(() => registerPageHooks({ openEvnetModal: () => {} }), /unknown page hook/);
  assert.throws(() => registerPageHooks({ closeEventModal: 'x' }), TypeError);
  assert.throws(() => pageHooks.openEvnetModal(), TypeError);
  assert.throws(() => {
    pageHooks.somethingNew = () => {};
  }, TypeError);
});
