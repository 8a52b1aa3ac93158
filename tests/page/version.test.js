// The page's About line takes its version from package.json; the executable
// carries its own. They must name the same release.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { buildDateText } from '../../scripts/build-page.mjs';

const read = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), 'utf8');

test('package.json, CMakeLists.txt and the host configuration name one version', () => {
  const { version } = JSON.parse(read('package.json'));
  assert.equal(read('CMakeLists.txt').match(/project\(\w+ VERSION ([\d.]+)/)[1], version);
  assert.equal(read('host/core/app_config.h').match(/"([\d.]+)",\s*\/\/ version/)[1], version);
});

test('the build date is pinned by SOURCE_DATE_EPOCH and falls back to today', () => {
  assert.equal(buildDateText({ SOURCE_DATE_EPOCH: '1798761600' }), 'Jan 1, 2027');
  const today = new Date().toLocaleDateString('en-US', {
    timeZone: 'UTC',
    month: 'short',
    day: 'numeric',
    year: 'numeric',
  });
  for (const unset of [{}, { SOURCE_DATE_EPOCH: '' }, { SOURCE_DATE_EPOCH: 'soon' }]) {
    assert.equal(buildDateText(unset), today);
  }
});
