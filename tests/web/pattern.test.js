// pattern.test.js: the module's work by hand in the browser — a piece made with Kroja:Form from a window
// dragged over the skirt's front, a grade point's drag with its live length dialog, and one of the piece's
// grade points graded by typing in a cell of the grades dialog opened from the menu.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const h = require('./harness');

test('a piece from a window drag, graded in the grades dialog', {timeout: 120000}, async t => {
  const kroja = await h.startKroja({drawing: path.join(h.source, 'examples', 'skirt.dxf'), lang: null});
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  const lines = await page.evaluate(() => window.kroja.entityCount());
  assert.ok(lines > 0, 'the skirt model is shown');

  await h.command(page, 'ZOOM E');
  await h.waitKind(page, 'command');
  await h.command(page, 'Kroja:Form');
  await h.waitKind(page, 'selection');
  await h.dragWorld(page, [-5, -5], [265, 615]);
  await page.waitForFunction(() => window.kroja.state().selected.length === 4);  // the front's four curves, highlighted
  await h.screenshot(page, 'form-window-selection');
  await page.keyboard.press('Enter');
  await h.waitPrompt(page, /Nazwa formy/);
  await h.command(page, 'Front');
  await h.waitPrompt(page, /\[Jedna\/Para\]/);
  await page.click('#prompt .keyword[data-keyword="Para"]');  // a keyword of the prompt, clicked
  await h.waitPrompt(page, /LewaPrawa/);
  await h.command(page, 'LewaPrawa');
  await h.waitKind(page, 'command');
  // The piece's grade points (block references at its vertices) have reached the page.
  await page.waitForFunction(() => window.kroja.entities().filter(e => e.r).length >= 4);

  // A grade point slid up the side seam: the drag's modeless length dialog shows beside the drawing, live.
  await h.command(page, 'Kroja:AddPoint');
  await h.waitKind(page, 'point');
  await h.clickWorld(page, 260, 0);
  await h.waitKind(page, 'tracking');
  for (const y of [100, 300]) await page.mouse.move(...await h.screenPoint(page, 255, y), {steps: 2});
  await page.waitForFunction(() => {
    const input = document.querySelector('#modeless [data-dialog="8008"] [data-control="8011"]');
    return input && Math.abs(parseFloat(input.value) - 300) < 5;
  });
  await page.keyboard.press('Escape');
  await h.waitKind(page, 'command');
  assert.strictEqual(await page.locator('#modeless [data-dialog]').count(), 0);

  // Two sizes, 38 the base and 40, installed in the grading-rules dialog by its actions typed on the command line.
  await h.command(page, 'Kroja:Grading:Rule');
  await page.waitForSelector('[data-dialog="8004"]');
  for (const action of ['click 8015', 'cell 8013 0 0 38', 'select 8013 0', 'click 1000', 'click 8015',
                        'cell 8013 1 0 40', 'click 8017']) await h.line(page, action);
  // The message box that the sizes are installed, over the dialog, answered by its button.
  await page.waitForSelector('#message-box [data-answer="ok"]');
  assert.match(await page.textContent('#message-box'), /2/);
  await page.click('#message-box [data-answer="ok"]');
  await page.waitForSelector('#message-box [data-answer]', {state: 'detached'});
  await page.click('[data-dialog="8004"] button[data-control="8014"]');
  await h.waitKind(page, 'command');

  // The grades dialog: its pick button, the grade point at the waist's side clicked in the drawing, then
  // the move of size 40 typed into its cell.
  // The grades dialog from the module's pull-down menu.
  await page.click('#menubar .menu > button');
  await page.click('#menubar [data-menu-item="ID_KrojaGrades"]');
  await page.waitForSelector('[data-dialog="8003"]');
  await page.click('[data-dialog="8003"] [data-control="8018"]');
  await h.waitKind(page, 'point');
  assert.strictEqual(await page.locator('[data-dialog]').count(), 0, 'the dialog steps aside for the pick');
  await h.clickWorld(page, 230, 600);
  const grid = '[data-dialog="8003"] [data-control="8006"]';
  await h.waitKind(page, 'dialog');
  const before = await page.evaluate(() => window.kroja.entities().filter(e => e.l === '40').map(e => JSON.stringify(e.b)).sort());
  // Size 40's row: its cell editor of the move in x (the grid's own in-place editor, drawn over the cell).
  const cell = page.locator('[data-dialog="8003"] input[data-control="8111"]');
  await cell.click();
  await cell.fill('5');
  await cell.press('Enter');
  // The dialog took it: size 40's displacement (column 7) follows the typed move.
  await page.waitForFunction(g => document.querySelector(`${g} td[data-row="1"][data-col="7"]`).textContent.trim() === '5.0', grid);
  await h.screenshot(page, 'grades-dialog');
  await page.click('[data-dialog="8003"] button[data-control="8014"]');
  await h.waitKind(page, 'command');
  // Size 40's copy of the piece moved where the point was graded; nothing else changed on the page.
  const after = await page.evaluate(() => window.kroja.entities().filter(e => e.l === '40').map(e => JSON.stringify(e.b)).sort());
  assert.strictEqual(after.length, before.length);
  assert.notDeepStrictEqual(after, before);
  assert.deepStrictEqual(page.errors, []);
});
