// drawing.test.js: drawing by hand in the browser — two lines by clicks, a click taken by the object snap,
// saved and read back by an outside reader; a second tab sharing the session; a closed tab leaving the
// editor at its prompt.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const h = require('./harness');

test('two lines drawn by clicks are saved as two lines', {timeout: 90000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  const second = await h.openPage(browser, kroja);

  await h.command(page, 'LINE');
  await h.waitKind(page, 'point');
  for (const [x, y] of [[40, 120], [160, 120], [160, 200]]) await h.clickWorld(page, x, y);
  await h.waitPrompt(page, /next point/);
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'command');

  // Both tabs show the two lines, each where it was clicked.
  for (const p of [page, second]) {
    await p.waitForFunction(() => window.kroja.entityCount() === 2);
    const lines = (await h.entities(p)).map(e => e.g[0].slice(3).map(v => Math.round(v)));
    assert.deepStrictEqual(lines.sort(), [[160, 120, 160, 200], [40, 120, 160, 120]]);
  }
  // The lines are drawn: the middle of the first one is ink on the canvas.
  const ink = await page.evaluate(() => {
    const [px, py] = window.kroja.worldToScreen(100, 120);
    const canvas = document.getElementById('drawing'), r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const d = canvas.getContext('2d').getImageData(Math.round((px - r.left) * dpr) - 2, Math.round((py - r.top) * dpr) - 2, 5, 5).data;
    let dark = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 128 && d[i + 1] < 128 && d[i + 2] < 128) ++dark;
    return dark;
  });
  assert.ok(ink > 0, 'no ink where the line was drawn');
  await h.screenshot(page, 'two-lines');

  // With endpoint snap on, the pointer near an end shows the snap, and a click there starts at the end.
  await h.command(page, 'SETVAR');
  await h.command(page, 'OSMODE');
  await h.command(page, '1');
  await h.waitKind(page, 'command');
  await h.command(page, 'LINE');
  await h.waitKind(page, 'point');
  const [sx, sy] = await h.screenPoint(page, 161.5, 198.5);
  await page.mouse.move(sx, sy, {steps: 2});
  await page.waitForFunction(() => JSON.stringify(window.kroja.snap()) === '[160,200]');
  await page.mouse.click(sx, sy);
  await h.waitPrompt(page, /next point/);
  assert.match(await page.textContent('#transcript'), /Specify first point: 160,200\n/);
  await page.keyboard.press('Escape');
  await h.waitKind(page, 'command');

  // The second tab closes: the editor waits at its prompt; a reopened page picks the session up.
  await second.context().close();
  const again = await h.openPage(browser, kroja);
  await again.waitForFunction(() => window.kroja.entityCount() === 2);
  assert.strictEqual(await again.evaluate(() => window.kroja.state().kind), 'command');
  assert.match(await again.textContent('#transcript'), /Specify next point/);

  const saved = path.join(kroja.dir, 'lines.dxf');
  await h.command(again, 'SAVEAS');
  await h.waitKind(again, 'text');
  await h.command(again, saved);
  await h.waitKind(again, 'command');
  await h.waitFor(() => require('node:fs').existsSync(saved), 'the saved drawing');
  const dxf = h.readDxf(saved);
  assert.strictEqual(dxf.errors, 0);
  assert.deepStrictEqual(dxf.lines.map(l => l.map(Math.round)).sort(), [[160, 120, 160, 200], [40, 120, 160, 120]]);
  assert.deepStrictEqual(page.errors, []);
});
