// Size of the single-file page, raw and brotli-compressed (as embedded).
import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';
import { row } from './lib.mjs';

const html = readFileSync(new URL('../build/page/index.html', import.meta.url));
const compressed = brotliCompressSync(html, {
  params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
});
row('page', 'build/page/index.html raw', html.length / 1024, 'KiB');
row('page', 'build/page/index.html brotli (q11)', compressed.length / 1024, 'KiB');
