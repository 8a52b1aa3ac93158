// Dots of the drift charts' dot mode, rasterised in script into one image:
// thousands of dots (the whole full-moon series at zoom 1) would take a
// canvas tens of milliseconds as separate arcs or stamped images.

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

/** Paints a disc mask at device pixel (cx, cy) over the RGBA buffer ("source over"). */
function stamp(image, mask, cx, cy, paint) {
  const { width, height, bytes, words } = image;
  const { full, edge, half } = mask;
  const inside = cx - half >= 0 && cy - half >= 0 && cx + half < width && cy + half < height;
  for (let k = 0; k < full.length; k += 2) {
    const x = cx + full[k];
    const y = cy + full[k + 1];
    if (inside || (x >= 0 && y >= 0 && x < width && y < height)) words[y * width + x] = paint.word;
  }
  const [r, g, b] = paint.rgb;
  for (let k = 0; k < edge.length; k += 3) {
    const x = cx + edge[k];
    const y = cy + edge[k + 1];
    if (!inside && (x < 0 || y < 0 || x >= width || y >= height)) continue;
    const p = (y * width + x) * 4;
    const a = edge[k + 2];
    const da = bytes[p + 3];
    if (da === 0) {
      bytes[p] = r;
      bytes[p + 1] = g;
      bytes[p + 2] = b;
      bytes[p + 3] = a;
    } else if (da === 255) {
      const ia = 255 - a;
      bytes[p] = (r * a + bytes[p] * ia) / 255;
      bytes[p + 1] = (g * a + bytes[p + 1] * ia) / 255;
      bytes[p + 2] = (b * a + bytes[p + 2] * ia) / 255;
    } else {
      const sa = a / 255;
      const oa = sa + (da / 255) * (1 - sa);
      const keep = ((da / 255) * (1 - sa)) / oa;
      const take = sa / oa;
      bytes[p] = r * take + bytes[p] * keep;
      bytes[p + 1] = g * take + bytes[p + 1] * keep;
      bytes[p + 2] = b * take + bytes[p + 2] * keep;
      bytes[p + 3] = oa * 255;
    }
  }
}

/** An opaque colour as RGB and as one 32-bit pixel in the buffer's byte order. */
function paintOf(rgb) {
  const probe = new Uint8ClampedArray(4);
  probe.set([...rgb, 255]);
  return { rgb, word: new Uint32Array(probe.buffer)[0] };
}

function makeCanvas(ctx, width, height) {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
  return Object.assign(ctx.canvas.ownerDocument.createElement('canvas'), { width, height });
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
  const image = new ImageData(width, height);
  const buffer = {
    width,
    height,
    bytes: image.data,
    words: new Uint32Array(image.data.buffer),
  };
  const fill = discMask(radius * scale);
  const edge = ringMask(discMask((radius + 1) * scale), fill);
  const white = paintOf([255, 255, 255]);
  for (const { values, color } of layers) {
    const paint = paintOf(parseHexColor(color));
    const points = [];
    for (const i of indices) {
      const v = values[i];
      if (v == null || Number.isNaN(v)) continue;
      points.push(Math.round(g.xOf(i) * scale) - left, Math.round(g.yOf(v) * scale) - top);
    }
    for (const [mask, colour] of [
      [edge, white],
      [fill, paint],
    ]) {
      for (let k = 0; k < points.length; k += 2)
        stamp(buffer, mask, points[k], points[k + 1], colour);
    }
  }
  const layer = makeCanvas(ctx, width, height);
  layer.getContext('2d').putImageData(image, 0, 0);
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(layer, left, top);
  ctx.restore();
}
