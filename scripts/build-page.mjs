// Bundles the page into one self-contained file, build/page/index.html:
// page/main.js (with every module, data table and imported stylesheet) is
// bundled by esbuild, then the script and the styles are inlined into
// page/index.html in place of its two placeholders, and the version and build
// date fill the About line and the footer. The reference sections' web fonts
// are copied from their npm packages into build/page/fonts/, beside the page.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { REFERENCE_FONT_FACES } from '../page/views/referenceFonts.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const STYLE_PLACEHOLDER = '<!-- @inline-styles -->';
const SCRIPT_PLACEHOLDER = '<!-- @inline-script -->';
const VERSION_TOKEN = '@app-version@';
const BUILD_DATE_TOKEN = '@build-date@';

/** The build date as the footer shows it ("Dec 16, 2026"); SOURCE_DATE_EPOCH pins it. */
export function buildDateText(env = process.env) {
  const epoch = Number(env.SOURCE_DATE_EPOCH || NaN);
  const date = Number.isFinite(epoch) ? new Date(epoch * 1000) : new Date();
  return date.toLocaleDateString('en-US', {
    timeZone: 'UTC',
    month: 'short',
    day: 'numeric',
    year: 'numeric',
  });
}

async function appVersion() {
  return JSON.parse(await readFile(join(root, 'package.json'), 'utf8')).version;
}

/** Copies each reference font (a file of its @fontsource package) into outDir. */
export async function copyReferenceFonts(outDir) {
  await mkdir(outDir, { recursive: true });
  for (const { file } of REFERENCE_FONT_FACES) {
    const pkg = file.replace(/-latin-.*$/, '');
    await copyFile(join(root, 'node_modules/@fontsource', pkg, 'files', file), join(outDir, file));
  }
}

export async function buildPage({ minify = true } = {}) {
  const result = await build({
    entryPoints: [join(root, 'page/main.js')],
    bundle: true,
    format: 'iife',
    target: 'es2022',
    minify,
    legalComments: 'none',
    charset: 'utf8',
    write: false,
    outdir: join(root, 'build/page/assets'),
    loader: { '.json': 'json' },
    logLevel: 'warning',
  });
  const script = result.outputFiles.find((f) => f.path.endsWith('.js'))?.text ?? '';
  const styles = result.outputFiles.find((f) => f.path.endsWith('.css'))?.text ?? '';

  const shell = await readFile(join(root, 'page/index.html'), 'utf8');
  for (const placeholder of [STYLE_PLACEHOLDER, SCRIPT_PLACEHOLDER]) {
    if (shell.split(placeholder).length !== 2) {
      throw new Error(`page/index.html must contain ${placeholder} exactly once`);
    }
  }
  // A "</script" or "</style" inside the inlined text would end its element early.
  const safeScript = script.replace(/<\/(script)/gi, '<\\/$1');
  const safeStyles = styles.replace(/<\/(style)/gi, '<\\/$1');
  const version = await appVersion();
  const buildDate = buildDateText();
  // Function replacers: the bundled text may contain "$&" and similar sequences.
  return shell
    .replaceAll(VERSION_TOKEN, version)
    .replaceAll(BUILD_DATE_TOKEN, buildDate)
    .replace(STYLE_PLACEHOLDER, () => `<style>\n${safeStyles}</style>`)
    .replace(SCRIPT_PLACEHOLDER, () => `<script>\n${safeScript}</script>`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const minify = !process.argv.includes('--no-minify');
  const html = await buildPage({ minify });
  const out = join(root, 'build/page/index.html');
  await mkdir(dirname(out), { recursive: true });
  await writeFile(out, html);
  await copyReferenceFonts(join(dirname(out), 'fonts'));
  console.log(`build/page/index.html: ${Buffer.byteLength(html)} bytes`);
}
