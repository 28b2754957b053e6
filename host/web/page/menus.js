// menus.js: the pull-down menus and the toolbars of the loaded menu groups; picking an item asks the editor
// to run its macro (the page names the item, the editor knows what it runs).

export class Menus {
  constructor(bar, top, left, send) {
    this.bar = bar; this.top = top; this.left = left; this.send = send;
    document.addEventListener('click', e => { if (!e.target.closest('.menu')) this.closeAll(); });
  }

  closeAll() { for (const m of this.bar.querySelectorAll('.menu.open')) m.classList.remove('open'); }

  pick(id) {
    this.closeAll();
    this.send({type: 'menu', id});
  }

  show(groups) {
    this.bar.textContent = ''; this.top.textContent = ''; this.left.textContent = '';
    for (const group of groups) {
      for (const menu of group.menus) this.bar.append(this.menu(menu));
      for (const toolbar of group.toolbars) {
        if (!toolbar.shown) continue;
        (toolbar.place === 'left' ? this.left : this.top).append(this.toolbar(toolbar));
      }
    }
  }

  menu(menu) {
    const box = document.createElement('div');
    box.className = 'menu';
    const title = document.createElement('button');
    title.type = 'button';
    title.textContent = menu.title;
    title.addEventListener('click', () => {
      const open = box.classList.contains('open');
      this.closeAll();
      if (!open) box.classList.add('open');
    });
    box.append(title, this.items(menu.items));
    return box;
  }

  items(list) {
    const box = document.createElement('div');
    box.className = 'menu-items';
    box.setAttribute('role', 'menu');
    for (const item of list) {
      if (item.separator) { box.append(document.createElement('hr')); continue; }
      if (item.items) {
        const sub = document.createElement('div');
        sub.className = 'submenu';
        const label = document.createElement('button');
        label.type = 'button';
        label.textContent = item.label;
        sub.append(label, this.items(item.items));
        box.append(sub);
        continue;
      }
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = item.label;
      b.dataset.menuItem = item.id;
      b.setAttribute('role', 'menuitem');
      b.addEventListener('click', () => this.pick(item.id));
      box.append(b);
    }
    return box;
  }

  toolbar(toolbar) {
    const box = document.createElement('div');
    box.className = 'toolbar';
    box.dataset.toolbar = toolbar.name;
    box.title = toolbar.name;
    for (const button of toolbar.buttons) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = button.label;
      b.title = button.label;
      b.dataset.menuItem = button.id;
      b.addEventListener('click', () => this.pick(button.id));
      box.append(b);
    }
    return box;
  }
}
