// tracking.test.js: the measuring tape, started from its toolbar button, follows the mouse — the pointer's
// moves reach the command, its live length shows on the page as transient graphics, and Enter ends it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

test('the tape measures along a line as the mouse moves', {timeout: 90000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const page = await h.openPage(browser, kroja);
  await h.command(page, 'LINE');
  await h.waitKind(page, 'point');
  await h.clickWorld(page, 0, 100);
  await h.clickWorld(page, 200, 100);
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'command');

  // The tape from its toolbar button (the module's menu file's macro, run by the editor).
  // Keys typed after a toolbar click reach the command line: Escape ends the command the button started.
  const tape = '[data-toolbar="Kroja"] button[data-menu-item="ID_TbMeasure"]';
  await page.click(tape);
  await h.waitPrompt(page, /measuring tape/);
  await page.keyboard.press('Escape');
  await h.waitKind(page, 'command');
  await page.click(tape);
  await h.waitPrompt(page, /measuring tape/);
  await h.clickWorld(page, 0, 100);
  await h.waitKind(page, 'tracking');
  for (const x of [40, 80, 150]) {
    const [px, py] = await h.screenPoint(page, x, 103);
    await page.mouse.move(px, py, {steps: 3});
  }
  // The live preview arrives as transient entities and follows the last move.
  await page.waitForFunction(() => window.kroja.entities().some(e => e.t && e.g.some(p => p[0] === 'T' && /150/.test(p[9]))));
  await h.screenshot(page, 'measuring-tape');
  await page.keyboard.press('Enter');
  await h.waitKind(page, 'command');
  assert.match(await page.textContent('#transcript'), /Length: 150\.00/);
  assert.doesNotMatch(await page.textContent('#transcript'), /move /, 'pointer moves are not echoed');
  await page.waitForFunction(() => !window.kroja.entities().some(e => e.t));  // the preview is gone
  assert.deepStrictEqual(page.errors, []);
});
