// security.test.js: what the browser itself may not do — open the editor's socket from another page even
// with the token, or load the page without it — each refused and logged, the editor left at its prompt.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

test('another page cannot drive the editor', {timeout: 60000}, async t => {
  const kroja = await h.startKroja();
  const browser = await h.launchBrowser();
  t.after(async () => { await browser.close(); await kroja.stop(); });
  const context = await browser.newContext();
  const foreign = await context.newPage();
  await foreign.setContent('<p>another site</p>');
  const opened = await foreign.evaluate(url => new Promise(resolve => {
    const ws = new WebSocket(url);
    ws.onopen = () => { ws.send(JSON.stringify({type: 'line', text: 'ERASE'})); resolve(true); };
    ws.onerror = () => resolve(false);
  }), `ws://127.0.0.1:${kroja.port}/socket?token=${kroja.token}`);
  assert.strictEqual(opened, false);
  await h.waitFor(() => /refused GET \/socket: Origin/.test(kroja.stderr), 'the refusal in the log');

  const noToken = await foreign.goto(`http://127.0.0.1:${kroja.port}/`);
  assert.strictEqual(noToken.status(), 403);
  const traversal = await foreign.goto(`http://127.0.0.1:${kroja.port}/%2e%2e/%2e%2e/etc/passwd?token=${kroja.token}`);
  assert.strictEqual(traversal.status(), 404);

  // The real page still finds the editor waiting for a command, nothing typed into it.
  const page = await h.openPage(browser, kroja);
  assert.doesNotMatch(await page.textContent('#transcript'), /ERASE/);
});
