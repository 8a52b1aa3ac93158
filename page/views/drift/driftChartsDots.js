// Dots of the drift charts' dot mode, rasterised in script into one image:
// thousands of dots (the whole full-moon series at zoom 1) would take a
// canvas tens of milliseconds as separate arcs or stamped images.
//
// Each layer is drawn as its white edges, then its coloured fills, every dot
// "source over" the ones before. Layering one colour over itself only adds
// up coverage (a over b gives 1 − (1 − a)(1 − b), still that colour), so the
// dots of one pass are summed into a one-byte coverage buffer, and each pixel
// is blended with its colours once, when the layer is done.

const SUBSAMPLES = 4;
const _masks = new Map();

/**
 * Anti-aliased coverage of a disc of radius r device pixels, as the offsets
 * (dx, dy) from its centre of the fully covered pixels and of the partly
 * covered ones with their coverage (1 … 254).
 */
function discMask(r) {
  let mask = _masks.get(r);
  if (mask) return mask;
  const half = Math.ceil(r + 0.5);
  const full = [];
  const edge = [];
  const step = 1 / SUBSAMPLES;
  for (let y = -half; y <= half; y++) {
    for (let x = -half; x <= half; x++) {
      let inside = 0;
      for (let sy = 0; sy < SUBSAMPLES; sy++) {
        for (let sx = 0; sx < SUBSAMPLES; sx++) {
          const dx = x + (sx + 0.5) * step - 0.5;
          const dy = y + (sy + 0.5) * step - 0.5;
          if (dx * dx + dy * dy <= r * r) inside++;
        }
      }
      const a = Math.round((255 * inside) / (SUBSAMPLES * SUBSAMPLES));
      if (a === 255) full.push(x, y);
      else if (a > 0) edge.push(x, y, a);
    }
  }
  mask = { full: Int32Array.from(full), edge: Int32Array.from(edge), half };
  _masks.set(r, mask);
  return mask;
}

/**
 * The part of disc `outer` not fully covered by disc `inner`: under a dot's
 * own opaque centre the white edge would be painted over at once anyway.
 */
function ringMask(outer, inner) {
  const key = `ring|${outer.half}|${inner.half}|${outer.full.length}|${inner.full.length}`;
  let mask = _masks.get(key);
  if (mask) return mask;
  const covered = new Set();
  for (let k = 0; k < inner.full.length; k += 2)
    covered.add(`${inner.full[k]},${inner.full[k + 1]}`);
  const full = [];
  for (let k = 0; k < outer.full.length; k += 2) {
    if (!covered.has(`${outer.full[k]},${outer.full[k + 1]}`))
      full.push(outer.full[k], outer.full[k + 1]);
  }
  mask = { full: Int32Array.from(full), edge: outer.edge, half: outer.half };
  _masks.set(key, mask);
  return mask;
}

function parseHexColor(hex) {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

// Coverage a (0 … 255) laid over coverage b: OVER[a << 8 | b].
let _over = null;

function overTable() {
  if (!_over) {
    _over = new Uint8ClampedArray(65536);
    for (let a = 0; a < 256; a++) {
      for (let b = 0; b < 256; b++) _over[(a << 8) | b] = a + (b * (255 - a)) / 255;
    }
    _over = new Uint8Array(_over.buffer);
  }
  return _over;
}

/**
 * A mask placed in a buffer `width` pixels wide: its pixels as offsets from
 * the centre's index, and each edge pixel's coverage shifted into an OVER index.
 */
function placedMask(mask, width) {
  const { full, edge } = mask;
  const fullAt = new Int32Array(full.length / 2);
  for (let k = 0; k < fullAt.length; k++) fullAt[k] = full[2 * k + 1] * width + full[2 * k];
  const edgeAt = new Int32Array(edge.length / 3);
  const edgeCover = new Int32Array(edge.length / 3);
  for (let k = 0; k < edgeAt.length; k++) {
    edgeAt[k] = edge[3 * k + 1] * width + edge[3 * k];
    edgeCover[k] = edge[3 * k + 2] << 8;
  }
  return { mask, fullAt, edgeAt, edgeCover };
}

/**
 * Lays a placed disc mask at pixel (cx, cy) over a coverage buffer:
 * target { cover, width, height, over } is the buffer, its size in pixels and
 * the table that adds an edge's coverage to what the pixel holds.
 */
function stampCoverage(target, placed, cx, cy) {
  const { cover, width, height, over } = target;
  const { mask, fullAt, edgeAt, edgeCover } = placed;
  const { half } = mask;
  if (cx - half >= 0 && cy - half >= 0 && cx + half < width && cy + half < height) {
    const centre = cy * width + cx;
    for (let k = 0; k < fullAt.length; k++) cover[centre + fullAt[k]] = 255;
    for (let k = 0; k < edgeAt.length; k++) {
      const at = centre + edgeAt[k];
      cover[at] = over[edgeCover[k] | cover[at]];
    }
    return;
  }
  // A dot cut by the plot's border: check each pixel.
  const { full, edge } = mask;
  for (let k = 0; k < full.length; k += 2) {
    const x = cx + full[k];
    const y = cy + full[k + 1];
    if (x >= 0 && y >= 0 && x < width && y < height) cover[y * width + x] = 255;
  }
  for (let k = 0; k < edge.length; k += 3) {
    const x = cx + edge[k];
    const y = cy + edge[k + 1];
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const at = y * width + x;
    cover[at] = over[(edge[k + 2] << 8) | cover[at]];
  }
}

/** Blends colour (r, g, b) at coverage a (1 … 255) over pixel p of an RGBA buffer. */
function blendOver(bytes, p, r, g, b, a) {
  const da = bytes[p + 3];
  if (a === 255 || da === 0) {
    bytes[p] = r;
    bytes[p + 1] = g;
    bytes[p + 2] = b;
    bytes[p + 3] = a;
    return;
  }
  const sa = a / 255;
  const oa = sa + (da / 255) * (1 - sa);
  const keep = ((da / 255) * (1 - sa)) / oa;
  const take = sa / oa;
  bytes[p] = r * take + bytes[p] * keep;
  bytes[p + 1] = g * take + bytes[p + 1] * keep;
  bytes[p + 2] = b * take + bytes[p + 2] * keep;
  bytes[p + 3] = oa * 255;
}

// Pixels of white at coverage w with colour at coverage c over them, for an
// empty buffer: one table per colour, filled as pixels ask for entries.
const _pairTables = new Map();

function pairTable(rgb) {
  const key = rgb.join(',');
  let table = _pairTables.get(key);
  if (!table) {
    table = new Uint32Array(65536);
    _pairTables.set(key, table);
  }
  return table;
}

function pairPixel(table, rgb, w, c, probe, probeWord) {
  const entry = (w << 8) | c;
  let word = table[entry];
  if (word === 0) {
    probeWord[0] = 0;
    if (w) blendOver(probe, 0, 255, 255, 255, w);
    if (c) blendOver(probe, 0, rgb[0], rgb[1], rgb[2], c);
    word = table[entry] = probeWord[0];
  }
  return word;
}

/**
 * Lays white at coverage `white` and then the colour at coverage `fill` over
 * the buffer, and clears both coverage buffers for the next layer. Reads the
 * coverage four pixels at a time to skip the empty parts quickly.
 */
function compositeLayer(layer, rgb) {
  const { bytes, words, white, fill, white4, fill4 } = layer;
  const table = pairTable(rgb);
  const probe = new Uint8ClampedArray(4);
  const probeWord = new Uint32Array(probe.buffer);
  for (let q = 0; q < white4.length; q++) {
    if ((white4[q] | fill4[q]) === 0) continue;
    const end = Math.min(4 * q + 4, words.length);
    for (let i = 4 * q; i < end; i++) {
      const w = white[i];
      const c = fill[i];
      if ((w | c) === 0) continue;
      if (words[i] === 0) {
        words[i] = pairPixel(table, rgb, w, c, probe, probeWord);
        continue;
      }
      if (w) blendOver(bytes, 4 * i, 255, 255, 255, w);
      if (c) blendOver(bytes, 4 * i, rgb[0], rgb[1], rgb[2], c);
    }
    white4[q] = 0;
    fill4[q] = 0;
  }
}

function makeCanvas(ctx, width, height) {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
  return Object.assign(ctx.canvas.ownerDocument.createElement('canvas'), { width, height });
}

// The buffers and the canvas the image is handed over in, kept between
// redraws of the same size: allocating fresh ones each time costs more than
// clearing these.
let _layer = null;

/** Lets the kept buffers go (the chart dialog has closed). */
export function releaseDotBuffers() {
  _layer = null;
}

function clearedLayer(ctx, width, height) {
  if (_layer && _layer.width === width && _layer.height === height) {
    _layer.words.fill(0);
    return _layer;
  }
  const image = new ImageData(width, height);
  // Coverage buffers padded to whole 32-bit words, to be read as words too.
  const coverWords = Math.ceil((width * height) / 4);
  const white4 = new Uint32Array(coverWords);
  const fill4 = new Uint32Array(coverWords);
  _layer = {
    width,
    height,
    image,
    bytes: image.data,
    words: new Uint32Array(image.data.buffer),
    white: new Uint8Array(white4.buffer),
    fill: new Uint8Array(fill4.buffer),
    white4,
    fill4,
    canvas: makeCanvas(ctx, width, height),
  };
  return _layer;
}

/**
 * Draws dots of radius `radius` (CSS pixels) with a white edge for each
 * layer { values, color } at the given indices, inside the plot box of `g`.
 * Each layer's edges go down before its fills, so crowded dots do not hatch
 * each other; later layers lie on top.
 */
export function drawDotLayers(ctx, g, layers, indices, radius) {
  const scale = ctx.getTransform().a || 1;
  const left = Math.floor(g.plot.left * scale);
  const top = Math.floor(g.plot.top * scale);
  const width = Math.ceil((g.plot.left + g.plot.width) * scale) - left;
  const height = Math.ceil((g.plot.top + g.plot.height) * scale) - top;
  if (width <= 0 || height <= 0) return;
  const layer = clearedLayer(ctx, width, height);
  const fillMask = discMask(radius * scale);
  const edgeMask = placedMask(ringMask(discMask((radius + 1) * scale), fillMask), width);
  const fillPlaced = placedMask(fillMask, width);
  const over = overTable();
  const white = { cover: layer.white, width, height, over };
  const fill = { cover: layer.fill, width, height, over };
  for (const { values, color } of layers) {
    for (const i of indices) {
      const v = values[i];
      if (v == null || Number.isNaN(v)) continue;
      const x = Math.round(g.xOf(i) * scale) - left;
      const y = Math.round(g.yOf(v) * scale) - top;
      stampCoverage(white, edgeMask, x, y);
      stampCoverage(fill, fillPlaced, x, y);
    }
    compositeLayer(layer, parseHexColor(color));
  }
  layer.canvas.getContext('2d').putImageData(layer.image, 0, 0);
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(layer.canvas, left, top);
  ctx.restore();
}
