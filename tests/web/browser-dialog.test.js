// browser-dialog.test.js: the drawing browser of the notch dialog — its items with their previews drawn
// from the image list, one picked by a click, the dialog moved by its caption and ended by its button.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

test('the notch templates are chosen by their pictures', {timeout: 60000}, async t => {
  const kroja = await h.startKroja({lang: null});
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  await h.command(page, 'Kroja:Notch');
  const items = page.locator('[data-dialog="8027"] [data-control="8025"] .icon-item');
  await items.first().waitFor();
  assert.deepStrictEqual(await items.allTextContents(), ['NotchSlit', 'NotchT', 'NotchV']);
  // Each preview shows its template: strokes on white.
  const ink = await page.evaluate(() => [...document.querySelectorAll('[data-control="8025"] img')].map(img => {
    const c = document.createElement('canvas');
    c.width = img.naturalWidth; c.height = img.naturalHeight;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let dark = 0, light = 0;
    for (let i = 0; i < d.length; i += 4) (d[i] + d[i + 1] + d[i + 2] < 720 ? ++dark : ++light);
    return dark > 10 && light > dark;
  }));
  assert.deepStrictEqual(ink, [true, true, true]);
  // Dragged by its caption the dialog moves, and stays there when the pick redraws it.
  const where = () => page.locator('[data-dialog="8027"]').boundingBox();
  const before = await where();
  const caption = await page.locator('[data-dialog="8027"] .caption').boundingBox();
  await page.mouse.move(caption.x + 40, caption.y + 10);
  await page.mouse.down();
  await page.mouse.move(caption.x - 160, caption.y - 90, {steps: 5});
  await page.mouse.up();
  const moved = await where();
  assert.deepStrictEqual([Math.round(moved.x - before.x), Math.round(moved.y - before.y)], [-200, -100]);
  await items.nth(1).click();
  await page.waitForFunction(() => window.kroja.state().dialog.controls.find(c => c.id === 8025).selected[0] === 1);
  assert.deepStrictEqual(await where(), moved);
  await page.click('[data-dialog="8027"] button[data-control="2"]');
  await h.waitKind(page, 'command');
  assert.strictEqual(await page.locator('[data-dialog]').count(), 0);
  assert.deepStrictEqual(page.errors, []);
});
