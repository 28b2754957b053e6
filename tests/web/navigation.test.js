// navigation.test.js: the view and the selection by mouse — pan by a drag, zoom by the wheel about the pointer,
// a layer switched off on the page, the command history, entities erased by a click and by a crossing; a tab
// closed in the middle of a command and the reopened page answering the same prompt.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

// Whether the canvas shows anything but white in a small square about a world point.
async function inkAt(page, x, y) {
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(([x, y]) => {
    const [px, py] = window.kroja.worldToScreen(x, y);
    const canvas = document.getElementById('drawing'), r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const d = canvas.getContext('2d').getImageData(Math.round((px - r.left) * dpr) - 2, Math.round((py - r.top) * dpr) - 2, 5, 5).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 600) return true;
    return false;
  }, [x, y]);
}

async function lineYs(page) {
  return (await h.entities(page)).map(e => Math.round(e.g[0][4])).sort((a, b) => a - b);
}

test('pan, zoom, layers, history and selection by the mouse', {timeout: 120000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  let page = await h.openPage(browser, kroja);

  // Three lines across, the middle one on its own layer; typed, then the history brings LINE back.
  for (const text of ['LINE', '0,0', '100,0', '']) await h.command(page, text);
  await h.waitKind(page, 'command');
  for (const text of ['-LAYER', 'Make', 'Cut', '']) await h.command(page, text);
  await h.waitKind(page, 'command');
  await page.focus('#command-input');
  // Up from the newest line, stopping at the oldest; down goes back towards the newest.
  for (const [presses, recalled] of [[1, 'Cut'], [1, 'Make'], [1, '-LAYER'], [1, '100,0'], [2, 'LINE'], [1, 'LINE'],
                                      [-1, '0,0']]) {
    for (let i = 0; i < Math.abs(presses); ++i) await page.keyboard.press(presses > 0 ? 'ArrowUp' : 'ArrowDown');
    assert.strictEqual(await page.inputValue('#command-input'), recalled);
  }
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'point');
  for (const text of ['0,50', '100,50', '']) await h.command(page, text);
  await h.waitKind(page, 'command');
  for (const text of ['-LAYER', 'Set', '0', '', 'LINE', '0,100', '100,100', '', 'ZOOM', 'E']) await h.command(page, text);
  await h.waitKind(page, 'command');
  await page.waitForFunction(() => window.kroja.entityCount() === 3);
  assert.deepStrictEqual((await h.entities(page)).map(e => e.l).sort(), ['0', '0', 'Cut']);

  // The layer's box on the page hides its lines and shows them again.
  assert.ok(await inkAt(page, 50, 50));
  await page.uncheck('[data-layer="Cut"]');
  assert.ok(!await inkAt(page, 50, 50), 'the switched-off layer is still drawn');
  assert.ok(await inkAt(page, 50, 0));
  await page.check('[data-layer="Cut"]');
  assert.ok(await inkAt(page, 50, 50));

  // A drag with the middle button pans: the drawing follows the pointer.
  const [ax, ay] = await h.screenPoint(page, 50, 50);
  await page.mouse.move(ax, ay);
  await page.mouse.down({button: 'middle'});
  await page.mouse.move(ax - 40, ay + 30, {steps: 5});
  await page.mouse.move(ax - 80, ay + 60, {steps: 5});
  await page.mouse.up({button: 'middle'});
  const [bx, by] = await h.screenPoint(page, 50, 50);
  assert.ok(Math.abs(bx - (ax - 80)) < 0.5 && Math.abs(by - (ay + 60)) < 0.5, `panned to ${bx},${by}`);

  // The wheel zooms about the pointer: the world point under it stays, lengths on the screen grow.
  const [px, py] = await h.screenPoint(page, 100, 100);
  const span = async () => { const [l] = await h.screenPoint(page, 0, 0); const [r] = await h.screenPoint(page, 100, 0); return r - l; };
  const before = await span();
  await page.mouse.move(px, py);
  await page.mouse.wheel(0, -200);
  await page.waitForFunction(b => window.kroja.worldToScreen(100, 0)[0] - window.kroja.worldToScreen(0, 0)[0] > b * 1.2, before);
  const [qx, qy] = await h.screenPoint(page, 100, 100);
  assert.ok(Math.hypot(qx - px, qy - py) < 1, `zoomed about ${qx},${qy}, not ${px},${py}`);
  assert.ok(await span() > before * 1.2);
  await h.screenshot(page, 'navigation');

  // ERASE by a click on a line: the editor's pick box agrees with the panned and zoomed view.
  await h.command(page, 'ERASE');
  await h.waitKind(page, 'selection');
  await h.clickWorld(page, 60, 100);
  await page.waitForFunction(() => window.kroja.state().selected.length === 1);
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'command');
  await page.waitForFunction(() => window.kroja.entityCount() === 2);
  assert.deepStrictEqual(await lineYs(page), [0, 50]);

  // A box dragged left to right over part of a line is a window and takes nothing; the same box dragged right
  // to left is a crossing and takes the line it crosses.
  await h.command(page, 'ERASE');
  await h.waitKind(page, 'selection');
  await h.dragWorld(page, [50, 40], [120, 60]);
  await h.waitPrompt(page, /Select objects/);
  assert.strictEqual((await page.evaluate(() => window.kroja.state().selected)).length, 0);
  await h.dragWorld(page, [120, 60], [50, 40]);
  await page.waitForFunction(() => window.kroja.state().selected.length === 1);
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'command');
  await page.waitForFunction(() => window.kroja.entityCount() === 1);
  assert.deepStrictEqual(await lineYs(page), [0]);

  // The tab closes halfway through a LINE; the reopened page shows the same prompt and its click ends the line.
  await h.command(page, 'LINE');
  await h.waitKind(page, 'point');
  await h.clickWorld(page, 20, 90);
  await h.waitPrompt(page, /next point/);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
  page = await h.openPage(browser, kroja, undefined, 'point');
  await h.waitPrompt(page, /next point/);
  assert.match(await page.textContent('#prompt'), /next point/);
  await page.waitForFunction(() => window.kroja.entityCount() === 1);
  await h.clickWorld(page, 60, 90);
  await page.keyboard.press('Escape');
  await h.waitKind(page, 'command');
  await page.waitForFunction(() => window.kroja.entityCount() === 2);
  assert.deepStrictEqual(await lineYs(page), [0, 90]);
  assert.deepStrictEqual(page.errors, []);
});
