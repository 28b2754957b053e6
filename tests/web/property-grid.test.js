// property-grid.test.js: the piece-label dialog's property grid — attribute and scale cells typed into reach
// the editor, the label is placed by a click in a piece with what was typed, and the scale is kept for the
// dialog's next opening.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

test('a label placed from values typed into the property grid', {timeout: 60000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  for (const text of ['PLINE', '20,20', '180,20', '180,260', '20,260', 'C']) await h.command(page, text);
  await h.waitKind(page, 'command');

  const grid = '[data-dialog="8005"] [data-control="8019"]';
  const cell = name => `${grid} [data-property="${name}"] input`;
  await h.command(page, 'Kroja:Opis');
  await page.locator(grid).waitFor();
  assert.strictEqual(await page.inputValue(cell('Scale')), '1.00');
  for (const [name, typed, shown] of [['MATERIAL', 'Wool', 'Wool'], ['Scale', '2.5', '2.50']]) {
    await page.fill(cell(name), typed);
    await page.press(cell(name), 'Tab');
    // The editor's own reading of the cell comes back in its state, formatted as the grid shows it.
    await page.waitForFunction(([n, v]) => {
      const all = p => (p.group ? p.items.flatMap(all) : [p]);
      return window.kroja.state().dialog.controls.find(c => c.id === 8019).properties.flatMap(all)
        .some(p => p.name === n && p.value === v);
    }, [name, shown]);
    assert.strictEqual(await page.inputValue(cell(name)), shown);
  }

  // Placed by a click inside the piece: the label's corner at the click, the typed material among its texts.
  await page.click('[data-dialog="8005"] button[data-control="1"]');
  await h.waitKind(page, 'point');
  await h.clickWorld(page, 100, 100);
  await h.waitKind(page, 'dialog');
  await page.waitForFunction(() => window.kroja.entityCount() === 2);
  const label = (await h.entities(page)).find(e => e.g.some(p => p[0] === 'T'));
  assert.deepStrictEqual([label.b[0], label.b[3]], [100, 100]);
  assert.ok(label.g.some(p => p[0] === 'T' && p[9] === 'Wool'), 'the material typed is not on the label');
  await h.screenshot(page, 'piece-label');

  // Closed and opened again: the scale typed is kept.
  await page.click('[data-dialog="8005"] button[data-control="2"]');
  await h.waitKind(page, 'command');
  await h.command(page, 'Kroja:Opis');
  await page.locator(grid).waitFor();
  assert.strictEqual(await page.inputValue(cell('Scale')), '2.50');
  await page.click('[data-dialog="8005"] button[data-control="2"]');
  await h.waitKind(page, 'command');
  assert.deepStrictEqual(page.errors, []);
});
