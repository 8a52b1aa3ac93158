// Dots of the drift charts' dot mode, rasterised in script into one image:
// thousands of dots (the whole full-moon series at zoom 1) would take a
// canvas tens of milliseconds as separate arcs or stamped images.

const SUBSAMPLES = 4;
const _masks = new Map();

/** Anti-aliased coverage (0 … 255) of a disc of radius r device pixels, centred in a square. */
function discMask(r) {
  let mask = _masks.get(r);
  if (mask) return mask;
  const half = Math.ceil(r + 0.5);
  const size = 2 * half + 1;
  const coverage = new Uint8Array(size * size);
  const step = 1 / SUBSAMPLES;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let inside = 0;
      for (let sy = 0; sy < SUBSAMPLES; sy++) {
        for (let sx = 0; sx < SUBSAMPLES; sx++) {
          const dx = x - half + (sx + 0.5) * step - 0.5;
          const dy = y - half + (sy + 0.5) * step - 0.5;
          if (dx * dx + dy * dy <= r * r) inside++;
        }
      }
      coverage[y * size + x] = Math.round((255 * inside) / (SUBSAMPLES * SUBSAMPLES));
    }
  }
  mask = { coverage, size, half };
  _masks.set(r, mask);
  return mask;
}

function parseHexColor(hex) {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

/** Paints a disc mask at device pixel (cx, cy) over the RGBA buffer ("source over"). */
function stamp(data, width, height, mask, cx, cy, rgb) {
  const { coverage, size, half } = mask;
  const x0 = cx - half;
  const y0 = cy - half;
  for (let my = 0; my < size; my++) {
    const y = y0 + my;
    if (y < 0 || y >= height) continue;
    for (let mx = 0; mx < size; mx++) {
      const x = x0 + mx;
      const a = coverage[my * size + mx];
      if (a === 0 || x < 0 || x >= width) continue;
      const p = (y * width + x) * 4;
      if (a === 255) {
        data[p] = rgb[0];
        data[p + 1] = rgb[1];
        data[p + 2] = rgb[2];
        data[p + 3] = 255;
        continue;
      }
      const sa = a / 255;
      const da = data[p + 3] / 255;
      const oa = sa + da * (1 - sa);
      const keep = (da * (1 - sa)) / oa;
      const take = sa / oa;
      data[p] = rgb[0] * take + data[p] * keep;
      data[p + 1] = rgb[1] * take + data[p + 1] * keep;
      data[p + 2] = rgb[2] * take + data[p + 2] * keep;
      data[p + 3] = oa * 255;
    }
  }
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
  const { data } = image;
  const edge = discMask((radius + 1) * scale);
  const fill = discMask(radius * scale);
  const white = [255, 255, 255];
  for (const { values, color } of layers) {
    const rgb = parseHexColor(color);
    const points = [];
    for (const i of indices) {
      const v = values[i];
      if (v == null || Number.isNaN(v)) continue;
      points.push(Math.round(g.xOf(i) * scale) - left, Math.round(g.yOf(v) * scale) - top);
    }
    for (const [mask, paint] of [
      [edge, white],
      [fill, rgb],
    ]) {
      for (let k = 0; k < points.length; k += 2) {
        stamp(data, width, height, mask, points[k], points[k + 1], paint);
      }
    }
  }
  const layer = makeCanvas(ctx, width, height);
  layer.getContext('2d').putImageData(image, 0, 0);
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(layer, left, top);
  ctx.restore();
}
