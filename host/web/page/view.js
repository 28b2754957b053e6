// view.js: the drawing on the canvas — entities by handle, culled to the view and stroked in one path per
// colour; pan, zoom, the selection highlight, rubber bands and windows drawn over it.

const HIGHLIGHT = '#1e6fff';

export class DrawingView {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.entities = new Map();      // handle -> record {h, l, c, t, r, g, b}
    this.layers = new Map();        // name -> {colour, on}
    this.hidden = new Set();        // layers the user switched off on the page
    this.selected = new Set();
    this.cx = 105; this.cy = 148.5; this.scale = 1;  // the world point at the centre, CSS pixels per unit
    this.overlay = null;            // {kind: 'band'|'box', ...} drawn over the entities
    this.snap = null;               // [x, y] of the object snap under the pointer
    this.pending = false;
    this.onResize = null;           // told when the canvas changed its size (the visible height did)
    this.resize();
    new ResizeObserver(() => {
      this.resize();
      this.redraw();
      if (this.onResize) this.onResize();
    }).observe(canvas);
  }

  resize() {
    const r = this.canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    this.width = Math.max(1, r.width); this.height = Math.max(1, r.height);
    this.canvas.width = Math.round(this.width * dpr);
    this.canvas.height = Math.round(this.height * dpr);
    this.dpr = dpr;
  }

  // ---- the mapping, in CSS pixels of the page (client coordinates)
  worldToScreen(x, y) {
    const r = this.canvas.getBoundingClientRect();
    return [r.left + (x - this.cx) * this.scale + this.width / 2, r.top + this.height / 2 - (y - this.cy) * this.scale];
  }
  screenToWorld(px, py) {
    const r = this.canvas.getBoundingClientRect();
    return [this.cx + (px - r.left - this.width / 2) / this.scale, this.cy - (py - r.top - this.height / 2) / this.scale];
  }
  // A world point as a click gives it: rounded to a hundredth of a pixel, so that a point clicked at a
  // mapped position reads back as the round number it was.
  round(x, y) {
    const digits = Math.max(0, Math.min(12, Math.ceil(Math.log10(this.scale)) + 2));
    const f = Math.pow(10, digits);
    return [Math.round(x * f) / f, Math.round(y * f) / f];
  }

  // The view as the host keeps it: centre and height in drawing units.
  hostView() { return {x: this.cx, y: this.cy, height: this.height / this.scale}; }
  setHostView(v) {
    this.cx = v.x; this.cy = v.y;
    this.scale = this.height / v.height;
    this.redraw();
  }
  pan(dxPixels, dyPixels) {
    this.cx -= dxPixels / this.scale; this.cy += dyPixels / this.scale;
    this.redraw();
  }
  zoomAt(px, py, factor) {
    const [wx, wy] = this.screenToWorld(px, py);
    this.scale *= factor;
    const [nx, ny] = this.screenToWorld(px, py);
    this.cx += wx - nx; this.cy += wy - ny;
    this.redraw();
  }
  zoomExtents() {
    let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    for (const e of this.entities.values()) {
      if (!e.b || e.t || !this.layerShown(e.l)) continue;
      minX = Math.min(minX, e.b[0]); minY = Math.min(minY, e.b[1]); maxX = Math.max(maxX, e.b[2]); maxY = Math.max(maxY, e.b[3]);
    }
    if (!isFinite(minX)) return;
    const w = Math.max(maxX - minX, 1e-9), h = Math.max(maxY - minY, 1e-9);
    this.cx = (minX + maxX) / 2; this.cy = (minY + maxY) / 2;
    this.scale = Math.min(this.width / w, this.height / h) / 1.05;
    this.redraw();
  }

  // ---- contents
  load(message) {
    this.entities.clear();
    this.setLayers(message.layers);
    for (const e of message.entities) this.entities.set(e.h, e);
    this.redraw();
  }
  add(entities) {
    for (const e of entities) this.entities.set(e.h, e);
    this.redraw();
  }
  apply(message) {
    if (message.layers) this.setLayers(message.layers);
    for (const h of message.erase) this.entities.delete(h);
    for (const e of message.upsert) this.entities.set(e.h, e);
    this.redraw();
  }
  setLayers(list) {
    this.layers = new Map(list.map(l => [l.name, l]));
  }
  layerShown(name) {
    const l = this.layers.get(name);
    return (!l || l.on) && !this.hidden.has(name);
  }
  setSelected(handles) {
    this.selected = new Set(handles);
    this.redraw();
  }
  // The object snap's point under the pointer, marked as CAD hosts mark it (null: none).
  setSnap(point) {
    const same = (point === null && this.snap === null) ||
                 (point && this.snap && point[0] === this.snap[0] && point[1] === this.snap[1]);
    if (same) return;
    this.snap = point;
    this.redraw();
  }
  setOverlay(overlay) {
    this.overlay = overlay;
    this.redraw();
  }

  // ---- drawing, once per frame at most
  redraw() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => { this.pending = false; this.paint(); });
  }

  paint() {
    const ctx = this.ctx;
    ctx.setTransform(this.dpr, 0, 0, this.dpr, 0, 0);
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, this.width, this.height);
    const s = this.scale, ox = this.width / 2 - this.cx * s, oy = this.height / 2 + this.cy * s;
    const minX = this.cx - this.width / 2 / s, maxX = this.cx + this.width / 2 / s;
    const minY = this.cy - this.height / 2 / s, maxY = this.cy + this.height / 2 / s;
    const strokes = new Map(), dots = new Map(), texts = [], fills = [], highlighted = [], transients = [];
    const bucket = (map, colour) => { let b = map.get(colour); if (!b) map.set(colour, b = []); return b; };
    for (const e of this.entities.values()) {
      const b = e.b;
      if (!b || b[2] < minX || b[0] > maxX || b[3] < minY || b[1] > maxY) continue;
      if (!this.layerShown(e.l)) continue;
      if (e.t) { transients.push(e); continue; }
      if (this.selected.has(e.h)) highlighted.push(e);
      const own = e.c || (this.layers.get(e.l) || {}).colour || '#000000';
      // Under a pixel: a dot is all that shows.
      if ((b[2] - b[0]) * s < 1 && (b[3] - b[1]) * s < 1) { bucket(dots, own).push(b[0], b[1]); continue; }
      for (const p of e.g) {
        const colour = p[1] || own;
        if (p[0] === 'L' || p[0] === 'P' || p[0] === 'C' || p[0] === 'A') bucket(strokes, colour).push(p);
        else if (p[0] === 'D') bucket(dots, colour).push(p[2], p[3]);
        else if (p[0] === 'T') texts.push([p, colour]);
        else if (p[0] === 'F') fills.push([p, colour]);
      }
    }
    ctx.lineWidth = 1; ctx.lineCap = 'round'; ctx.lineJoin = 'round';
    for (const [p, colour] of fills) this.fill(p, colour, ox, oy, s);
    for (const [colour, list] of strokes) {
      ctx.beginPath();
      for (const p of list) this.tracePath(p, ox, oy, s);
      ctx.strokeStyle = colour; ctx.stroke();
    }
    for (const [colour, list] of dots) {
      ctx.fillStyle = colour;
      for (let i = 0; i < list.length; i += 2) ctx.fillRect(ox + list[i] * s - 1, oy - list[i + 1] * s - 1, 2, 2);
    }
    for (const [p, colour] of texts) this.text(p, colour, ox, oy, s);
    this.paintAll(highlighted, HIGHLIGHT, 3, [6, 3], ox, oy, s);
    this.paintAll(transients, null, 1.5, [], ox, oy, s);
    this.paintOverlay(ox, oy, s);
  }

  // The path of a stroke primitive: "L" points, "P" points with bulges, "C" a circle, "A" an arc.
  tracePath(p, ox, oy, s) {
    const ctx = this.ctx;
    switch (p[0]) {
      case 'L':
        ctx.moveTo(ox + p[3] * s, oy - p[4] * s);
        for (let i = 5; i < p.length; i += 2) ctx.lineTo(ox + p[i] * s, oy - p[i + 1] * s);
        if (p[2]) ctx.closePath();
        return;
      case 'C':
        ctx.moveTo(ox + (p[2] + p[4]) * s, oy - p[3] * s);
        ctx.arc(ox + p[2] * s, oy - p[3] * s, p[4] * s, 0, 2 * Math.PI);
        return;
      case 'A': {
        const cx = ox + p[2] * s, cy = oy - p[3] * s;
        ctx.moveTo(cx + Math.cos(p[5]) * p[4] * s, cy - Math.sin(p[5]) * p[4] * s);
        ctx.arc(cx, cy, p[4] * s, -p[5], -p[6], true);  // the screen's y points down: counter-clockwise flips
        return;
      }
      case 'P': this.tracePolyline(p, ox, oy, s); return;
    }
  }

  tracePolyline(p, ox, oy, s) {
    const ctx = this.ctx, n = (p.length - 3) / 3, closed = p[2];
    ctx.moveTo(ox + p[3] * s, oy - p[4] * s);
    for (let i = 0; i < (closed ? n : n - 1); ++i) {
      const a = 3 + 3 * i, b = 3 + 3 * ((i + 1) % n), bulge = p[a + 2];
      const ax = p[a], ay = p[a + 1], bx = p[b], by = p[b + 1];
      if (Math.abs(bulge) < 1e-12) { ctx.lineTo(ox + bx * s, oy - by * s); continue; }
      const theta = 4 * Math.atan(bulge), chord = Math.hypot(bx - ax, by - ay);
      if (chord < 1e-12) continue;
      const r = chord / (2 * Math.sin(Math.abs(theta) / 2));
      const h = r * Math.cos(theta / 2) * (theta > 0 ? 1 : -1);
      const cx = (ax + bx) / 2 - (by - ay) / chord * h, cy = (ay + by) / 2 + (bx - ax) / chord * h;
      const start = Math.atan2(ay - cy, ax - cx);
      ctx.arc(ox + cx * s, oy - cy * s, r * s, -start, -(start + theta), theta > 0);
    }
    if (closed) ctx.closePath();
  }

  fill(p, colour, ox, oy, s) {
    const ctx = this.ctx;
    ctx.beginPath();
    for (let k = 2; k < p.length; ++k) {
      const loop = p[k];
      ctx.moveTo(ox + loop[0] * s, oy - loop[1] * s);
      for (let i = 2; i < loop.length; i += 2) ctx.lineTo(ox + loop[i] * s, oy - loop[i + 1] * s);
      ctx.closePath();
    }
    ctx.globalAlpha = 0.18; ctx.fillStyle = colour; ctx.fill('evenodd');
    ctx.globalAlpha = 1; ctx.strokeStyle = colour; ctx.stroke();
  }

  // ["T", colour, x, y, height, rotation, widthFactor, alignX, vertical, text]
  text(p, colour, ox, oy, s) {
    const height = p[4] * s;
    if (height < 2) return;
    const ctx = this.ctx;
    ctx.save();
    ctx.translate(ox + p[2] * s, oy - p[3] * s);
    ctx.rotate(-p[5]);
    ctx.scale(p[6], 1);
    ctx.font = `${height / 0.72}px sans-serif`;
    ctx.textBaseline = ['alphabetic', 'bottom', 'middle', 'top'][p[8]] || 'alphabetic';
    ctx.textAlign = p[7] === 0.5 ? 'center' : p[7] === 1 ? 'right' : 'left';
    ctx.fillStyle = colour;
    ctx.fillText(p[9], 0, 0);
    ctx.restore();
  }

  paintAll(list, colour, width, dash, ox, oy, s) {
    if (!list.length) return;
    const ctx = this.ctx;
    ctx.save();
    ctx.lineWidth = width; ctx.setLineDash(dash);
    for (const e of list) {
      const own = colour || e.c || (this.layers.get(e.l) || {}).colour || '#000000';
      for (const p of e.g) {
        const c = colour || p[1] || own;
        if ('LPCA'.includes(p[0])) { ctx.beginPath(); this.tracePath(p, ox, oy, s); ctx.strokeStyle = c; ctx.stroke(); }
        else if (p[0] === 'D') { ctx.fillStyle = c; ctx.fillRect(ox + p[2] * s - 2, oy - p[3] * s - 2, 4, 4); }
        else if (p[0] === 'T') this.text(p, c, ox, oy, s);
        else if (p[0] === 'F') this.fill(p, c, ox, oy, s);
      }
    }
    ctx.restore();
  }

  paintOverlay(ox, oy, s) {
    const o = this.overlay, ctx = this.ctx;
    if (this.snap) {
      ctx.save();
      ctx.strokeStyle = '#e07000'; ctx.lineWidth = 2;
      ctx.strokeRect(ox + this.snap[0] * s - 5, oy - this.snap[1] * s - 5, 10, 10);
      ctx.restore();
    }
    if (!o) return;
    ctx.save();
    if (o.kind === 'band') {
      ctx.strokeStyle = '#888'; ctx.setLineDash([4, 3]);
      ctx.beginPath(); ctx.moveTo(ox + o.x1 * s, oy - o.y1 * s); ctx.lineTo(ox + o.x2 * s, oy - o.y2 * s); ctx.stroke();
    } else if (o.kind === 'box') {
      // Left to right a window (solid, blue), right to left a crossing (dashed, green), as CAD hosts show them.
      const window = o.x2 >= o.x1;
      const x = ox + Math.min(o.x1, o.x2) * s, y = oy - Math.max(o.y1, o.y2) * s;
      const w = Math.abs(o.x2 - o.x1) * s, h = Math.abs(o.y2 - o.y1) * s;
      ctx.fillStyle = window ? 'rgba(30,111,255,.10)' : 'rgba(30,160,60,.10)';
      ctx.fillRect(x, y, w, h);
      ctx.strokeStyle = window ? '#1e6fff' : '#1ea03c';
      if (!window) ctx.setLineDash([5, 4]);
      ctx.strokeRect(x, y, w, h);
    }
    ctx.restore();
  }
}
