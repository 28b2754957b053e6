// kroja.js: the page's session — the socket to the editor, its messages dispatched to the drawing, the
// command line, the menus and the dialog; the mouse on the drawing turned into the editor's input.
import {DrawingView} from './view.js';
import {CommandLine} from './commandline.js';
import {Dialogs} from './dialogs.js';
import {Menus} from './menus.js';

const DRAG_PIXELS = 4;  // a press that moves further than this is a drag, not a click

const token = new URLSearchParams(location.search).get('token') || '';
const view = new DrawingView(document.getElementById('drawing'));
let socket = null;
let state = {kind: 'command', prompt: '', selected: [], view: null, dialog: null};
let lastHostView = '';
let updates = 0;  // messages that changed the drawing, for tests that wait for one

// performance.now() of the last message sent and of the last change applied; how long the drawing's last
// full load took to parse.
const timing = {sent: 0, applied: 0, parsed: 0};

function send(message) {
  // A view change still waiting to be told goes first: sent after the input, it would arrive after a ZOOM
  // that the input runs and take the editor's view back to where the page was.
  if (viewTimer && message.type !== 'view') tellView();
  if (socket && socket.readyState === WebSocket.OPEN) {
    timing.sent = performance.now();
    socket.send(JSON.stringify(message));
  }
}

const commandLine = new CommandLine(document.getElementById('command-line'), send);
const dialogs = new Dialogs(document.getElementById('dialogs'), send);
const menus = new Menus(document.getElementById('menubar'), document.getElementById('toolbars-top'),
                        document.getElementById('toolbars-left'), send);

// ---- messages from the editor
function onMessage(text) {
  const received = performance.now();
  const m = JSON.parse(text);
  if (m.type === 'drawing') timing.parsed = performance.now() - received, timing.received = received;
  switch (m.type) {
    case 'drawing': view.load(m); showLayers(); ++updates; break;
    case 'more': view.add(m.entities); break;  // the rest of a drawing sent in parts
    case 'changes': view.apply(m); if (m.layers) showLayers(); ++updates; timing.applied = performance.now(); break;
    case 'output': commandLine.output(m.text, m.reset); break;
    case 'state': onState(m); break;
    case 'menus': menus.show(m.groups); break;
    case 'snap': view.setSnap(m.x === undefined ? null : [m.x, m.y]); break;
    case 'completions': commandLine.completions(m.text, m.names); break;
  }
}

function onState(m) {
  if (m.kind !== 'point') view.setSnap(null);
  state = m;
  commandLine.setPrompt(m.prompt, m.kind);
  view.setSelected(m.selected);
  const hostView = JSON.stringify(m.view);
  if (hostView !== lastHostView) {  // the editor moved the view (ZOOM, a restored view)
    lastHostView = hostView;
    view.setHostView(m.view);
  }
  dialogs.show(m.dialog);
  dialogs.showModeless(document.getElementById('modeless'), m.modeless);
  showMessageBox(m.box);
  if (!m.dialog && document.activeElement === document.body) commandLine.input.focus();
  updateBand();
}

// A message box the editor is waiting on: its text and a button for each answer it takes.
let shownBox = '';
function showMessageBox(box) {
  const json = box ? JSON.stringify(box) : '';
  if (json === shownBox) return;
  shownBox = json;
  const root = document.getElementById('message-box');
  root.textContent = '';
  if (!box) return;
  const frame = document.createElement('div');
  frame.className = 'box';
  frame.setAttribute('role', 'alertdialog');
  const caption = document.createElement('div');
  caption.className = 'caption';
  caption.textContent = box.caption;
  const text = document.createElement('div');
  text.className = 'text';
  text.textContent = box.text;
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  for (const answer of box.answers) {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.answer = answer;
    b.textContent = answer.charAt(0).toUpperCase() + answer.slice(1);
    b.addEventListener('click', () => send({type: 'line', text: answer}));
    buttons.append(b);
  }
  frame.append(caption, text, buttons);
  root.append(frame);
  buttons.firstChild.focus();
}

function showLayers() {
  const box = document.getElementById('layers');
  box.textContent = '';
  for (const [name, layer] of view.layers) {
    const label = document.createElement('label');
    const check = document.createElement('input');
    check.type = 'checkbox';
    check.checked = layer.on && !view.hidden.has(name);
    check.disabled = !layer.on;
    check.dataset.layer = name;
    check.addEventListener('change', () => {
      if (check.checked) view.hidden.delete(name); else view.hidden.add(name);
      view.redraw();
    });
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = layer.colour;
    label.append(check, swatch, name);
    box.append(label);
  }
}

// ---- the socket: reconnects when it drops, the editor keeps the session meanwhile
function connect() {
  const banner = document.getElementById('connection');
  socket = new WebSocket(`ws://${location.host}/socket?token=${encodeURIComponent(token)}`);
  socket.onopen = () => { banner.hidden = true; lastHostView = ''; timing.opened = performance.now(); };
  socket.onmessage = e => onMessage(e.data);
  socket.onclose = () => {
    banner.hidden = false;
    banner.textContent = 'Disconnected from the editor; trying again…';
    setTimeout(connect, 1000);
  };
}

// ---- the view, told to the editor so that its pick box and ZOOM agree with what is seen
let viewTimer = 0;
function tellView() {
  clearTimeout(viewTimer);
  viewTimer = 0;
  const v = view.hostView();
  lastHostView = JSON.stringify(v);
  send({type: 'view', x: v.x, y: v.y, height: v.height});
}
function viewChanged() {
  clearTimeout(viewTimer);
  viewTimer = setTimeout(tellView, 120);
}

view.onResize = viewChanged;

// ---- the mouse on the drawing
const canvas = view.canvas;
let press = null;   // {x, y, button, dragging, pan}
let pointer = null; // the last pointer position in world units

function updateBand() {
  if (state.kind === 'point' && state.base && pointer) {
    const end = view.snap || pointer;
    view.setOverlay({kind: state.corner ? 'box' : 'band', x1: state.base[0], y1: state.base[1], x2: end[0], y2: end[1]});
  } else if (!press || !press.dragging || press.pan) {
    view.setOverlay(null);
  }
}

canvas.addEventListener('pointerdown', e => {
  canvas.setPointerCapture(e.pointerId);
  // Shift held: a click takes an entity out of the selection; at the Command: prompt a drag pans, at a
  // selection prompt it takes what its window finds out.
  const pan = e.button === 1 || (e.button === 0 && e.shiftKey && state.kind !== 'selection');
  press = {x: e.clientX, y: e.clientY, button: e.button, dragging: false, pan, shift: e.shiftKey};
  e.preventDefault();
});

const coordinates = document.getElementById('coordinates');

canvas.addEventListener('pointermove', e => {
  pointer = view.screenToWorld(e.clientX, e.clientY);
  const [cx, cy] = view.round(...pointer);
  coordinates.textContent = `${cx}, ${cy}`;
  if (press) {
    const dx = e.clientX - press.x, dy = e.clientY - press.y;
    if (!press.dragging && Math.hypot(dx, dy) > DRAG_PIXELS) {
      press.dragging = true;
      // A drag with the left button is a window at a selection prompt and at the Command: prompt (into the
      // selection the next command takes), a pan anywhere else.
      if (state.kind !== 'selection' && state.kind !== 'command') press.pan = true;
      press.last = [press.x, press.y];
    }
    if (press.dragging && press.pan) {
      view.pan(e.clientX - press.last[0], e.clientY - press.last[1]);
      press.last = [e.clientX, e.clientY];
      viewChanged();
    } else if (press.dragging) {
      const [x1, y1] = view.screenToWorld(press.x, press.y);
      view.setOverlay({kind: 'box', x1, y1, x2: pointer[0], y2: pointer[1]});
    }
    return;
  }
  if (state.kind === 'tracking') {
    const [x, y] = view.round(...pointer);
    send({type: 'move', x, y});
  } else if (state.kind === 'point') {
    send({type: 'hover', x: pointer[0], y: pointer[1]});  // the editor answers where a click would snap
  }
  updateBand();
});

canvas.addEventListener('pointerup', e => {
  if (!press) return;
  const p = press;
  press = null;
  const [x, y] = view.round(...view.screenToWorld(e.clientX, e.clientY));
  if (p.dragging && !p.pan) {
    const [x1, y1] = view.round(...view.screenToWorld(p.x, p.y));
    view.setOverlay(null);
    send(p.shift ? {type: 'box', x1, y1, x2: x, y2: y, shift: true} : {type: 'box', x1, y1, x2: x, y2: y});
  } else if (!p.dragging && p.button === 0) {
    send(p.shift ? {type: 'point', x, y, shift: true} : {type: 'point', x, y});
  } else if (!p.dragging && p.button === 2) {
    send({type: 'key', key: 'enter'});  // the right button is Enter, as in CAD hosts
  }
  commandLine.input.focus();
});

canvas.addEventListener('contextmenu', e => e.preventDefault());

canvas.addEventListener('wheel', e => {
  e.preventDefault();
  view.zoomAt(e.clientX, e.clientY, Math.pow(1.0015, -e.deltaY));
  viewChanged();
}, {passive: false});

// ---- hooks for tests and users' own automation
window.kroja = {
  worldToScreen: (x, y) => view.worldToScreen(x, y),
  screenToWorld: (px, py) => view.screenToWorld(px, py),
  state: () => state,
  updates: () => updates,
  timing: () => ({...timing}),
  snap: () => view.snap,  // where a click at a point prompt would snap to, or null
  entityCount: () => view.entities.size,
  entities: () => [...view.entities.values()],
  connected: () => !!socket && socket.readyState === WebSocket.OPEN,
  // The mean time of `n` full repaints, in milliseconds (for the page's benchmark).
  zoomAt: (px, py, factor) => { view.zoomAt(px, py, factor); viewChanged(); },
  paintTime: n => {
    const t = performance.now();
    for (let i = 0; i < n; ++i) {
      view.paint();
      view.ctx.getImageData(0, 0, 1, 1);  // the canvas draws lazily: reading a pixel makes it finish
    }
    return (performance.now() - t) / n;
  },
  send,
};

connect();
commandLine.input.focus();
