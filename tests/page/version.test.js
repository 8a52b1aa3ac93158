// The host's version is CMakeLists.txt's project(VERSION ...), which the build
// writes into a generated header; the page's About line takes its version from
// package.json, which npm needs as well. They must name the same release.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { buildDateText } from '../../scripts/build-page.mjs';

const read = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), 'utf8');

test('package.json names the version of CMakeLists.txt, the only one the host carries', () => {
  const { version } = JSON.parse(read('package.json'));
  assert.equal(read('CMakeLists.txt').match(/project\(\w+ VERSION ([\d.]+)/)[1], version);
  // The host takes it from the header CMake generates, never from a copy of its own.
  assert.match(read('host/core/version.h.in'), /kVersion\[\] = "@PROJECT_VERSION@"/);
  assert.match(read('host/core/app_config.h'), /^\s*kVersion,\s*\/\/ version$/m);
  assert.doesNotMatch(read('host/core/app_config.h'), /"\d+\.\d+\.\d+"/);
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
