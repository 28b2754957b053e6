// commandline.js: the command line — the transcript, the prompt with its keywords to click, the typed line
// with its history and Tab completing command names; keys typed while no field has the focus come here, as in
// CAD hosts.

const KEEP = 200000;  // characters of transcript kept on the page

export class CommandLine {
  constructor(root, send) {
    this.root = root;
    this.transcript = root.querySelector('#transcript');
    this.promptBox = root.querySelector('#prompt');
    this.input = root.querySelector('#command-input');
    this.send = send;
    this.history = [];
    this.back = 0;  // how far up the history the arrows went
    this.kind = 'command';
    this.cycle = null;  // {names, at}: the command names Tab offered, the one shown
    this.input.addEventListener('keydown', e => this.onKey(e));
    document.addEventListener('keydown', e => this.onStrayKey(e));
  }

  output(text, reset) {
    let all = (reset ? '' : this.transcript.textContent) + text;
    if (all.length > KEEP) all = all.slice(all.length - KEEP);
    this.transcript.textContent = all;
    this.transcript.scrollTop = this.transcript.scrollHeight;
  }

  // The prompt's last line, with [A/B/C] keywords as links and <default> kept as text.
  setPrompt(prompt, kind) {
    this.kind = kind;
    const text = prompt.slice(prompt.lastIndexOf('\n') + 1);
    this.promptBox.textContent = '';
    // "[Yes/No]" of a prompt, or "(ok, cancel)" of a message box's answer.
    const options = text.match(/\[([^\]]*)\]/) || text.match(/^Answer \(([^)]*)\)/);
    if (!options) { this.promptBox.textContent = text; return; }
    const separator = options[0].startsWith('[') ? '/' : ', ';
    const start = options.index + options[0].indexOf(options[1]);
    this.promptBox.append(text.slice(0, start));
    options[1].split(separator).forEach((word, i) => {
      if (i) this.promptBox.append(separator);
      const link = document.createElement('span');
      link.className = 'keyword';
      link.textContent = word;
      link.dataset.keyword = word;
      link.addEventListener('click', () => this.submit(word.replace(/[^\p{L}\p{N}_:-]/gu, '')));
      this.promptBox.append(link);
    });
    this.promptBox.append(text.slice(start + options[1].length));
  }

  submit(text) {
    if (text) {
      this.history.push(text);
      if (this.history.length > 500) this.history.shift();
    }
    this.back = 0;
    this.send({type: 'line', text});
  }

  onKey(e) {
    const input = this.input;
    if (e.key === 'Enter' || (e.key === ' ' && input.value === '' && this.kind !== 'text')) {
      e.preventDefault();
      const text = input.value;
      input.value = '';
      this.submit(text);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      input.value = '';
      this.send({type: 'key', key: 'escape'});
    } else if (e.key === 'Tab' && this.kind === 'command' && !input.value.includes(' ')) {
      e.preventDefault();
      this.complete(e.shiftKey ? -1 : 1);
    } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      e.preventDefault();
      this.back = Math.max(0, Math.min(this.history.length, this.back + (e.key === 'ArrowUp' ? 1 : -1)));
      input.value = this.back ? this.history[this.history.length - this.back] : '';
    }
  }

  // Tab: the editor's command names beginning with what is typed; Tab again (shift+Tab back) steps through them
  // while the line still shows the one offered.
  complete(step) {
    const c = this.cycle;
    if (c && this.input.value === c.names[c.at]) {
      c.at = (c.at + step + c.names.length) % c.names.length;
      this.input.value = c.names[c.at];
      return;
    }
    this.cycle = null;
    this.send({type: 'complete', text: this.input.value});
  }

  // The editor's answer to a Tab: taken while the line still holds the text it was asked for.
  completions(text, names) {
    if (this.input.value !== text || !names.length) return;
    this.cycle = {names, at: 0};
    this.input.value = names[0];
  }

  // A key pressed with the focus on no dialog field goes to the command line: a toolbar button, a menu item
  // or a layer's box keeps the focus after its click, and typing there must still reach the editor.
  onStrayKey(e) {
    const target = e.target;
    if (target === this.input || e.ctrlKey || e.metaKey || e.altKey) return;
    const field = target && target.closest && target.closest('input, select, textarea, button, [contenteditable]');
    if (field && field.closest('[data-dialog]')) return;
    if (e.key.length === 1 || e.key === 'Enter' || e.key === 'Escape' || e.key === 'Backspace') {
      this.input.focus();
      if (e.key.length === 1) {
        e.preventDefault();
        this.input.value += e.key;
      } else if (e.key === 'Backspace') {
        e.preventDefault();
        this.input.value = this.input.value.slice(0, -1);
      } else {
        e.preventDefault();
        this.onKey(new KeyboardEvent('keydown', {key: e.key}));
      }
    }
  }
}
