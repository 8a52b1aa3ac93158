// The display faces of the reference sections (IM Fell English, Cinzel and
// Cinzel Decorative; OFL, Latin subsets). They travel with the application:
// the page build copies the woff2 files beside the page under /fonts/, and
// the desktop host serves them from its executable. Nothing is fetched from
// another origin; the files are asked for only when a section is opened.

/** Each face the sections use, with its file under /fonts/. */
export const REFERENCE_FONT_FACES = [
  face('IM Fell English', '400', 'normal', 'im-fell-english'),
  face('IM Fell English', '400', 'italic', 'im-fell-english'),
  face('Cinzel', '400', 'normal', 'cinzel'),
  face('Cinzel', '600', 'normal', 'cinzel'),
  face('Cinzel', '700', 'normal', 'cinzel'),
  face('Cinzel Decorative', '700', 'normal', 'cinzel-decorative'),
];

function face(family, weight, style, name) {
  return { family, weight, style, file: `${name}-latin-${weight}-${style}.woff2` };
}

export const REFERENCE_FONTS_PATH = '/fonts/';

let requested = false;

/**
 * Adds the faces to the document's font set and starts loading them, once.
 * A face that fails to load leaves the sections in their serif fallbacks.
 * fontSet and FontFaceClass default to the document's.
 */
export function loadReferenceFonts(fontSet = document.fonts, FontFaceClass = FontFace) {
  if (requested) return;
  requested = true;
  for (const { family, weight, style, file } of REFERENCE_FONT_FACES) {
    const url = `url(${REFERENCE_FONTS_PATH}${file}) format('woff2')`;
    const fontFace = new FontFaceClass(family, url, { weight, style, display: 'swap' });
    fontSet.add(fontFace);
    fontFace.load().catch(() => {});
  }
}
