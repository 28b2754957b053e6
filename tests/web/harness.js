// harness.js: what every browser test needs — krojacad --serve started with a private registry and user
// folder, Debian's chromium driven by playwright-core, and helpers that act as a user at the page.
'use strict';
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {chromium} = require('playwright-core');

const build = process.env.KROJA_BUILD_DIR || path.resolve(__dirname, '../../build');
const source = process.env.KROJA_SOURCE_DIR || path.resolve(__dirname, '../..');
const artefacts = path.join(build, 'web-artefacts');
const STEP_MS = 15000;  // the longest any one step may wait

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('chromium is not on PATH');
}

// The krojacad processes still running: ended with the test's process, however it ends.
const running = new Set();
process.on('exit', () => { for (const p of running) p.kill('SIGKILL'); });

// Starts krojacad --serve on the drawing (copied into a fresh folder) and waits for its address.
async function startKroja({drawing, lang = 'en', args = []} = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kroja-web-'));
  const argv = ['--serve', ...(lang ? ['--lang', lang] : []), ...args];
  if (drawing) {
    const copy = path.join(dir, path.basename(drawing));
    fs.copyFileSync(drawing, copy);
    argv.unshift(copy);
  }
  const proc = spawn(path.join(build, 'bin', 'krojacad'), argv, {
    env: {...process.env, KROJA_REGISTRY: path.join(dir, 'registry.txt'), KROJA_APPDATA: path.join(dir, 'appdata')},
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const kroja = {dir, proc, stdout: '', stderr: '', exited: null};
  running.add(proc);
  proc.on('exit', () => running.delete(proc));
  proc.stdout.on('data', d => { kroja.stdout += d; });
  proc.stderr.on('data', d => { kroja.stderr += d; });
  proc.on('exit', code => { kroja.exited = code; });
  kroja.url = await waitFor(() => (kroja.stdout.match(/Open (http:\/\/\S+)/) || [])[1], 'the address');
  kroja.port = Number(new URL(kroja.url).port);
  kroja.token = new URL(kroja.url).searchParams.get('token');
  kroja.stop = async () => {
    if (kroja.exited === null) {
      proc.kill('SIGTERM');
      await waitFor(() => kroja.exited !== null, 'krojacad to end');
    }
  };
  return kroja;
}

async function waitFor(check, what, ms = STEP_MS) {
  const end = Date.now() + ms;
  for (;;) {
    const value = check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 25));
  }
}

async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    timeout: STEP_MS,
  });
}

// A page of the session in a new browser context (an empty profile each time), settled with the editor waiting
// for input of the given kind.
async function openPage(browser, kroja, viewport = {width: 1280, height: 860}, kind = 'command') {
  const context = await browser.newContext({viewport});
  const page = await context.newPage();
  page.setDefaultTimeout(STEP_MS);
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  await page.goto(kroja.url);
  // Settled: the module's menu loaded (its toolbars take their room above the drawing) and the editor waiting
  // for a command.
  await page.waitForFunction(k => window.kroja && window.kroja.connected() && window.kroja.state().kind === k &&
                             document.querySelector('[data-toolbar]'), kind);
  // And still: the view's mapping unchanged over several frames, for the toolbars and the layer list may still
  // be taking their room and the editor's first view may still be on its way.
  await page.evaluate(() => new Promise(resolve => {
    let last = '', same = 0, frames = 0;
    const look = () => {
      const now = JSON.stringify([window.kroja.worldToScreen(0, 0), window.kroja.worldToScreen(1000, 1000)]);
      same = now === last ? same + 1 : 0;
      last = now;
      if (same >= 6 || ++frames > 240) resolve(); else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));
  return page;
}

// Types on the keyboard with no field focused, as a user types a command, then Enter.
async function command(page, text) {
  await page.locator('#command-input').evaluate(e => e.blur());
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// A line typed into the command line and entered (while a dialog is open, a dialog action).
async function line(page, text) {
  await page.fill('#command-input', text);
  await page.press('#command-input', 'Enter');
}

async function waitKind(page, kind) {
  await page.waitForFunction(k => window.kroja.state().kind === k, kind);
}

async function waitPrompt(page, pattern) {
  await page.waitForFunction(p => new RegExp(p).test(window.kroja.state().prompt), pattern.source || pattern);
}

async function screenPoint(page, x, y) {
  return page.evaluate(([x, y]) => window.kroja.worldToScreen(x, y), [x, y]);
}

async function clickWorld(page, x, y) {
  const [px, py] = await screenPoint(page, x, y);
  await page.mouse.click(px, py);
}

async function dragWorld(page, from, to) {
  const [ax, ay] = await screenPoint(page, ...from);
  const [bx, by] = await screenPoint(page, ...to);
  await page.mouse.move(ax, ay);
  await page.mouse.down();
  await page.mouse.move((ax + bx) / 2, (ay + by) / 2, {steps: 4});
  await page.mouse.move(bx, by, {steps: 4});
  await page.mouse.up();
}

// The entities the page holds, by type of their first primitive and layer.
async function entities(page) {
  return page.evaluate(() => window.kroja.entities());
}

async function screenshot(page, name) {
  fs.mkdirSync(artefacts, {recursive: true});
  const file = path.join(artefacts, `${name}.png`);
  await page.screenshot({path: file});
  return file;
}

// The outside reader's view of a saved drawing: ezdxf's audit errors and the model space's entity types.
function readDxf(file) {
  const script = 'import sys, json, ezdxf\nd = ezdxf.readfile(sys.argv[1])\na = d.audit()\n' +
    'print(json.dumps({"errors": len(a.errors), "types": [e.dxftype() for e in d.modelspace()], ' +
    '"lines": [[e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y] for e in d.modelspace().query("LINE")]}))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file]).toString());
}

module.exports = {build, source, artefacts, startKroja, launchBrowser, openPage, command, line, waitKind, waitPrompt,
                  screenPoint, clickWorld, dragWorld, entities, screenshot, readDxf, waitFor};
