// dialogs.js: the open dialog drawn from what the host says of it — each control where its template puts
// it, with its state — and every user action sent back as the dialog driver's action line.

const quote = text => (/[\s"]/.test(text) || text === '' ? `"${text.replace(/"/g, '')}"` : text);

export class Dialogs {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.shown = null;  // the dialog's JSON as last drawn
    this.moved = new Map();  // dialog id -> [dx, dy] from the centre, kept while it stays open
  }

  action(line) { this.send({type: 'dialog', action: line}); }

  // The modeless dialogs a drag keeps open (its length): shown as they change, answered through the drag.
  showModeless(root, list) {
    const json = JSON.stringify(list || []);
    if (json === this.modelessShown) return;
    this.modelessShown = json;
    root.textContent = '';
    for (const d of list || []) root.append(this.build({...d, active: false}));
  }

  show(dialog) {
    const json = dialog ? JSON.stringify(dialog) : null;
    if (json === this.shown) return;
    // What the user is typing survives a redraw: the focused field, its text and where the caret is.
    const active = document.activeElement;
    const focused = active && active.closest && active.closest('[data-control]');
    const focusId = focused ? focused.dataset.control : null;
    const typing = active && active.tagName === 'INPUT' && active.dataset.original !== undefined &&
                   active.value !== active.dataset.original ? {value: active.value, caret: active.selectionStart} : null;
    this.shown = json;
    this.root.textContent = '';
    if (!dialog) {
      this.moved.clear();
      return;
    }
    const box = this.build(dialog);
    this.movable(box, dialog.id);
    this.root.append(box);
    const client = box.querySelector('.client');
    const again = focusId && client.querySelector(`input[data-control="${focusId}"], [data-control="${focusId}"] input, [data-control="${focusId}"]`);
    if (again && again.focus) {
      again.focus();
      if (typing && again.tagName === 'INPUT') {
        again.value = typing.value;
        again.setSelectionRange(typing.caret, typing.caret);
      }
    }
  }

  // Dragged by its caption, the dialog moves out of the way of the drawing; a redraw keeps it where it went.
  movable(box, id) {
    const caption = box.querySelector('.caption');
    const place = ([dx, dy]) => { box.style.transform = `translate(${dx}px, ${dy}px)`; };
    if (this.moved.has(id)) place(this.moved.get(id));
    caption.addEventListener('pointerdown', e => {
      if (e.button !== 0) return;
      caption.setPointerCapture(e.pointerId);
      const [x0, y0] = this.moved.get(id) || [0, 0], start = [e.clientX, e.clientY];
      const follow = m => {
        const at = [x0 + m.clientX - start[0], y0 + m.clientY - start[1]];
        this.moved.set(id, at);
        place(at);
      };
      const end = () => {
        caption.removeEventListener('pointermove', follow);
        caption.removeEventListener('pointerup', end);
      };
      caption.addEventListener('pointermove', follow);
      caption.addEventListener('pointerup', end);
      e.preventDefault();
    });
  }

  build(dialog) {
    const box = document.createElement('div');
    box.className = 'dialog';
    box.dataset.dialog = String(dialog.id);
    if (!dialog.active) box.classList.add('inactive');  // a message box of its own is asking
    box.setAttribute('role', 'dialog');
    const caption = document.createElement('div');
    caption.className = 'caption';
    caption.textContent = dialog.caption;
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = `${dialog.w}px`;
    client.style.height = `${dialog.h}px`;
    box.append(caption, client);
    for (const c of dialog.controls) {
      const element = this.control(c);
      if (!element) continue;
      element.classList.add('control', c.kind);
      if (c.parent) element.classList.add('inplace');
      if (c.disabled) element.classList.add('disabled');
      element.dataset.control = String(c.id);
      Object.assign(element.style, {left: `${c.x}px`, top: `${c.y}px`, width: `${c.w}px`, height: `${c.h}px`});
      client.append(element);
    }
    return box;
  }

  control(c) {
    switch (c.kind) {
      case 'button': case 'ownerdraw': return this.button(c);
      case 'check': case 'radio': return this.check(c);
      case 'group': { const g = document.createElement('div'); const t = document.createElement('span'); t.textContent = c.text; g.append(t); return g; }
      case 'static': { const s = document.createElement('div'); s.textContent = c.text; return s; }
      case 'edit': case 'browse': return this.edit(c);
      case 'combo': return this.combo(c);
      case 'list': return this.list(c);
      case 'icons': return this.icons(c);
      case 'propgrid': return this.propgrid(c);
      default: return null;
    }
  }

  button(c) {
    const b = document.createElement('button');
    b.type = 'button';
    if (c.picture) {  // owner-drawn: its own picture
      const img = document.createElement('img');
      img.src = c.picture;
      img.alt = c.text;
      b.classList.add('picture');
      b.append(img);
    } else {
      b.textContent = c.text.replace(/&(.)/g, '$1');
    }
    b.disabled = !!c.disabled;
    b.addEventListener('click', () => this.action(`click ${c.id}`));
    return b;
  }

  check(c) {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = c.kind === 'radio' ? 'radio' : 'checkbox';
    box.checked = c.checked === 1;
    box.disabled = !!c.disabled;
    box.addEventListener('click', e => { e.preventDefault(); this.action(`click ${c.id}`); });
    label.append(box, c.text.replace(/&(.)/g, '$1'));
    return label;
  }

  edit(c) {
    const input = document.createElement('input');
    input.value = c.text;
    input.dataset.original = c.text;
    input.disabled = !!c.disabled;
    const commit = () => {
      if (input.value === input.dataset.original) return;
      input.dataset.original = input.value;
      this.action(`edit ${c.id} ${input.value}`);
    };
    input.addEventListener('change', commit);
    input.addEventListener('keydown', e => {
      if (e.key === 'Enter') { e.preventDefault(); commit(); this.action(`key ${c.id} ENTER`); }
      if (e.key === 'Escape') { e.preventDefault(); this.action(`key ${c.id} ESC`); }
    });
    return input;
  }

  combo(c) {
    const select = document.createElement('select');
    c.items.forEach((item, i) => {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = item;
      option.selected = i === c.current;
      select.append(option);
    });
    if (c.current < 0) select.selectedIndex = -1;
    select.disabled = !!c.disabled;
    select.addEventListener('change', () => this.action(`select ${c.id} ${select.value}`));
    return select;
  }

  // The data grid: a click selects, a double click (or typing on a selected cell) opens the cell editor,
  // whose Enter sends the cell's new text.
  list(c) {
    const box = document.createElement('div');
    const table = document.createElement('table');
    const head = document.createElement('tr');
    c.columns.forEach((col, i) => {
      const th = document.createElement('th');
      th.textContent = col.title;
      th.style.width = `${col.width}px`;
      th.style.height = `${c.headerHeight}px`;
      th.addEventListener('click', () => this.action(`click ${c.id} header ${i}`));
      head.append(th);
    });
    table.append(head);
    const selected = new Set(c.selected);
    c.rows.forEach((row, r) => {
      const tr = document.createElement('tr');
      if (selected.has(r)) tr.classList.add('selected');
      row.forEach((text, col) => {
        const td = document.createElement('td');
        td.textContent = text;
        td.style.height = `${c.rowHeight}px`;
        td.dataset.row = String(r);
        td.dataset.col = String(col);
        td.addEventListener('click', () => this.action(`click ${c.id} ${r} ${col}`));
        td.addEventListener('dblclick', e => { e.preventDefault(); this.cellEditor(c, td, r, col, text); });
        tr.append(td);
      });
      table.append(tr);
    });
    box.append(table);
    return box;
  }

  cellEditor(c, td, row, col, text) {
    const input = document.createElement('input');
    input.className = 'cell-editor';
    input.value = text;
    td.textContent = '';
    td.append(input);
    input.focus();
    input.select();
    input.addEventListener('keydown', e => {
      e.stopPropagation();
      if (e.key === 'Enter') { e.preventDefault(); this.action(`cell ${c.id} ${row} ${col} ${input.value}`); }
      if (e.key === 'Escape') { e.preventDefault(); td.textContent = text; }
    });
  }

  // The drawing browser: items with their previews.
  icons(c) {
    const box = document.createElement('div');
    const selected = new Set(c.selected);
    c.rows.forEach((row, r) => {
      const item = document.createElement('div');
      item.className = 'icon-item';
      if (selected.has(r)) item.classList.add('selected');
      if (c.images && c.images[r]) {
        const img = document.createElement('img');
        img.src = c.images[r];
        img.alt = '';
        item.append(img);
      }
      item.append(row[0]);
      item.addEventListener('click', () => this.action(`select ${c.id} ${r}`));
      item.addEventListener('dblclick', () => this.action(`dblclick ${c.id} ${r} 0`));
      box.append(item);
    });
    return box;
  }

  propgrid(c) {
    const box = document.createElement('div');
    const table = document.createElement('table');
    table.style.width = '100%';
    const add = (p, depth) => {
      const tr = document.createElement('tr');
      const name = document.createElement('td');
      name.textContent = p.name;
      name.style.paddingLeft = `${4 + depth * 12}px`;
      if (p.group) {
        tr.className = 'group-row';
        name.colSpan = 2;
        tr.append(name);
        table.append(tr);
        p.items.forEach(q => add(q, depth + 1));
        return;
      }
      const value = document.createElement('td');
      value.dataset.property = p.name;
      if (p.options.length) {
        const select = document.createElement('select');
        for (const o of p.options) {
          const option = document.createElement('option');
          option.textContent = o;
          option.selected = o === p.value;
          select.append(option);
        }
        select.disabled = !!(p.disabled || p.readOnly);
        select.addEventListener('change', () => this.action(`prop ${c.id} ${quote(p.name)} ${select.value}`));
        value.append(select);
      } else {
        const input = document.createElement('input');
        input.value = p.value;
        input.disabled = !!(p.disabled || p.readOnly);
        input.style.width = '100%';
        input.addEventListener('change', () => this.action(`prop ${c.id} ${quote(p.name)} ${input.value}`));
        value.append(input);
      }
      tr.append(name, value);
      table.append(tr);
    };
    c.properties.forEach(p => add(p, 0));
    box.append(table);
    return box;
  }
}
