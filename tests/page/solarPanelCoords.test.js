import { test } from 'node:test';
import assert from 'node:assert/strict';
import { _parseDmStr, _ddToDmStr } from '../../page/views/solar/solarPanelCoords.js';

test('_parseDmStr reads the accepted forms and rejects the rest', () => {
  const cases = [
    ['49°56′9″ N', 49.935833],
    ['49°56\'9" N', 49.935833],
    ['49 56 9 N', 49.935833],
    ['49°56’9” n', 49.935833], // curly quotes and lower case
    ['97°2′49″ W', -97.046944],
    ['-97°2′49″', -97.046944],
    ['23°8′15.5″ S', -23.137639],
    ['22.37739° S', -22.37739],
    ['59.83667°W', -59.83667],
    ['49.8906 N', 49.8906],
    ['97.1474 W', -97.1474],
    ['-49.8906', -49.8906],
    ['  35.2359  ', 35.2359],
    ['+12.5', 12.5],
    ['49.8906N', null],
    ['', null],
    ['   ', null],
    ['north', null],
    ['49°56′ N', null],
    ['1.2.3', null],
    [null, null],
  ];
  for (const [text, want] of cases) assert.equal(_parseDmStr(text), want, String(text));
});

test('_ddToDmStr writes D°M′S″ with the hemisphere letter and carries rounded seconds', () => {
  assert.equal(_ddToDmStr(31.7781, 'N', 'S'), '31°46′41″ N');
  assert.equal(_ddToDmStr(-0.1278, 'E', 'W'), '0°7′40″ W');
  assert.equal(_ddToDmStr(0, 'N', 'S'), '0°0′0″ N');
  assert.equal(_ddToDmStr(31.99999, 'N', 'S'), '32°0′0″ N');
  // Round trip through the parser keeps the value to the second.
  const back = _parseDmStr(_ddToDmStr(-97.1474, 'E', 'W'));
  assert.ok(Math.abs(back - -97.1474) < 1 / 3600);
});
