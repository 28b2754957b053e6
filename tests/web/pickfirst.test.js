// pickfirst.test.js: the selection made at the Command: prompt — a crossing drag, shown highlighted and dropped
// by Escape; a click on nothing and the opposite corner; clicks (shift+click takes one out) taken by ERASE typed
// next; shift+click and shift+drag taking entities out at "Select objects:" — and Tab completing a command name.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

// How many pixels of the selection's blue lie in a strip along a world point.
async function highlightAt(page, x, y) {
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(([x, y]) => {
    const [px, py] = window.kroja.worldToScreen(x, y);
    const canvas = document.getElementById('drawing'), r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const d = canvas.getContext('2d').getImageData(Math.round((px - r.left) * dpr) - 20, Math.round((py - r.top) * dpr) - 3,
                                                   41, 7).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 2] > 200 && d[i] < 100) ++n;
    return n;
  }, [x, y]);
}

const selected = page => page.evaluate(() => window.kroja.state().selected.length);

test('selection at the Command: prompt and Tab completion', {timeout: 60000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  for (const text of ['LINE', '0,0', '100,0', '', 'LINE', '0,50', '100,50', '', 'ZOOM', 'E']) await h.command(page, text);
  await h.waitKind(page, 'command');
  await page.waitForFunction(() => window.kroja.entityCount() === 2);

  // A drag right to left crosses both lines: both highlighted; Escape drops them.
  await h.dragWorld(page, [70, 54], [30, -4]);
  await page.waitForFunction(() => window.kroja.state().selected.length === 2);
  assert.ok(await highlightAt(page, 50, 0) > 0 && await highlightAt(page, 50, 50) > 0, 'the selection is not shown');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.kroja.state().selected.length === 0);
  assert.strictEqual(await highlightAt(page, 50, 0), 0);
  // A click on nothing asks for the opposite corner (the band shown is a box); leftwards it is a crossing.
  await h.clickWorld(page, 95, 55);
  await h.waitPrompt(page, /opposite corner/);
  assert.strictEqual(await page.evaluate(() => window.kroja.state().corner), true);
  await h.clickWorld(page, 5, -5);
  await page.waitForFunction(() => window.kroja.state().selected.length === 2);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.kroja.state().selected.length === 0);

  // Clicks pick, shift+click takes a line out again; ERASE typed next takes what is picked without asking.
  await h.clickWorld(page, 50, 0);
  await h.clickWorld(page, 50, 50);
  await page.waitForFunction(() => window.kroja.state().selected.length === 2);
  const [sx, sy] = await h.screenPoint(page, 50, 50);
  await page.keyboard.down('Shift');
  await page.mouse.click(sx, sy);
  await page.keyboard.up('Shift');
  await page.waitForFunction(() => window.kroja.state().selected.length === 1);
  await h.clickWorld(page, 50, 50);
  await page.waitForFunction(() => window.kroja.state().selected.length === 2);
  await h.command(page, 'ERASE');
  await page.waitForFunction(() => window.kroja.entityCount() === 0);
  await h.waitKind(page, 'command');
  assert.strictEqual(await selected(page), 0);
  assert.doesNotMatch(await page.textContent('#transcript'), /Select objects/);

  // At ERASE's "Select objects:" shift takes out: a shift+click one line, a shift+drag crossing the other.
  const said = text => page.waitForFunction(t => document.getElementById('transcript').textContent.includes(t), text);
  await h.command(page, 'U');
  await page.waitForFunction(() => window.kroja.entityCount() === 2);
  await h.command(page, 'ERASE');
  await h.waitPrompt(page, /Select objects/);
  await h.dragWorld(page, [70, 54], [30, -4]);
  await said('2 found, 2 total');
  await page.keyboard.down('Shift');
  await h.clickWorld(page, 50, 50);
  await said('1 found, 1 removed, 1 total');
  await h.dragWorld(page, [70, 4], [30, -4]);
  await page.keyboard.up('Shift');
  await said('1 found, 1 removed, 0 total');
  await h.clickWorld(page, 50, 50);
  await said('1 found, 1 total');
  await h.command(page, '');
  await page.waitForFunction(() => window.kroja.entityCount() === 1);
  await h.waitKind(page, 'command');
  await h.clickWorld(page, 50, 0);  // the line left is the one taken out last
  await page.waitForFunction(() => window.kroja.state().selected.length === 1);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.kroja.state().selected.length === 0);

  // Tab completes the name typed so far; Tab again steps through the names that begin so, and round.
  await page.fill('#command-input', 'spl');
  for (const expected of ['SPLINE', 'SPLINEDIT', 'SPLINE']) {
    await page.press('#command-input', 'Tab');
    await page.waitForFunction(v => document.getElementById('command-input').value === v, expected);
  }
  assert.deepStrictEqual(page.errors, []);
});
