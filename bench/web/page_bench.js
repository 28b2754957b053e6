// page_bench.js: the page in chromium on a drawing of 100,000 mixed entities — the first full load (from
// opening the address until every entity is held and drawn), one command's update (from its last answer
// until the page has applied the change), and the time of one full repaint at the drawing's extents.
// Usage: NODE_PATH=build-deps/node/node_modules node bench/web/page_bench.js [BUILD-DIR] [ENTITIES]
'use strict';
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
process.env.KROJA_BUILD_DIR = path.resolve(process.argv[2] || 'build');
const h = require('../../tests/web/harness');

const entities = Number(process.argv[3] || 100000);

function mixedDrawing() {
  const file = path.join(os.tmpdir(), `kroja-bench-mixed-${entities}.dxf`);
  if (!fs.existsSync(file)) {
    execFileSync('/usr/bin/python3', [path.join(h.source, 'bench/db/mixed_drawing.py'), `${file}.part`, String(entities)]);
    fs.renameSync(`${file}.part`, file);
  }
  return file;
}

(async () => {
  const kroja = await h.startKroja({drawing: mixedDrawing()});
  const browser = await h.launchBrowser();
  try {
    const context = await browser.newContext({viewport: {width: 1280, height: 860}});
    const page = await context.newPage();
    page.setDefaultTimeout(60000);
    const start = Date.now();
    await page.goto(kroja.url);
    await page.waitForFunction(n => window.kroja && window.kroja.entityCount() >= n, entities);
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    const load = Date.now() - start;
    const parse = await page.evaluate(() => window.kroja.timing().parsed);
    const sizes = await page.evaluate(() => {
      const by = {};
      for (const e of window.kroja.entities()) {
        const k = e.r ? 'ref' : (e.g[0] || ['none'])[0];
        by[k] = (by[k] || 0) + JSON.stringify(e).length;
      }
      return by;
    });
    await page.waitForFunction(() => window.kroja.state().kind === 'command' && document.querySelector('[data-toolbar]'));
    await h.command(page, 'ZOOM E');
    await h.waitKind(page, 'command');
    const paint = await page.evaluate(() => window.kroja.paintTime(5));
    // Closer in, where entities are more than a pixel and drawn whole: four and sixteen times the extents.
    const zoomed = [];
    for (const factor of [4, 4]) {
      await page.evaluate(f => {
        const r = document.getElementById('drawing').getBoundingClientRect();
        window.kroja.zoomAt(r.left + r.width / 2, r.top + r.height / 2, f);
      }, factor);
      zoomed.push(Math.round(await page.evaluate(() => window.kroja.paintTime(5)) * 10) / 10);
    }
    // One command's change: each point of a LINE adds a line.
    await h.command(page, 'LINE');
    await h.waitKind(page, 'point');
    await h.line(page, '0,0');
    await h.waitPrompt(page, /next point/);
    // From the page sending the answer to the page having applied the change it brought (both measured
    // in the page); the median of ten.
    const times = [];
    for (let i = 1; i <= 10; ++i) {
      const before = await page.evaluate(() => window.kroja.updates());
      await h.line(page, `${i * 5},50`);
      await page.waitForFunction(n => window.kroja.updates() > n, before);
      times.push(await page.evaluate(() => { const t = window.kroja.timing(); return t.applied - t.sent; }));
    }
    const update = times.sort((a, b) => a - b)[5];
    console.log(JSON.stringify({entities, first_load_ms: load, of_which_json_parse_ms: Math.round(parse), update_ms: Math.round(update * 10) / 10,
                                full_repaint_ms: Math.round(paint * 10) / 10, repaint_zoomed_4x_16x_ms: zoomed, bytes_by_kind: sizes}, null, 1));
  } finally {
    await browser.close();
    await kroja.stop();
  }
})();
