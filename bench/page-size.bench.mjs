// Size of the single-file page, raw and brotli-compressed (as embedded).
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';
import { row } from './lib.mjs';

const html = readFileSync(new URL('../build/page/index.html', import.meta.url));
const compressed = brotliCompressSync(html, {
  params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
});
row('page', 'build/page/index.html raw', html.length / 1024, 'KiB');
row('page', 'build/page/index.html brotli (q11)', compressed.length / 1024, 'KiB');

// The reference sections' web fonts, served beside the page and fetched only
// when a section opens.
const fontsDir = new URL('../build/page/fonts/', import.meta.url);
const fonts = readdirSync(fontsDir);
const fontBytes = fonts.reduce((sum, name) => sum + statSync(new URL(name, fontsDir)).size, 0);
row('page', `build/page/fonts (${fonts.length} woff2, on demand)`, fontBytes / 1024, 'KiB');
