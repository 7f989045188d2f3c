// Touch, mouse and pen become the game's one pointer; keys get the names the desktop window
// gives them. The first finger down wins until it lifts; other fingers are ignored. Positions
// are canvas pixels from the bottom left, as the game counts them.

const WIDTH = 1280, HEIGHT = 720, REACH = 10000;

const CODE_NAMES = {
  Escape: 'escape', Space: 'space', Enter: 'return', NumpadEnter: 'enter', Backspace: 'backspace',
  Tab: 'tab', Delete: 'delete', Insert: 'insert', Home: 'home', End: 'end', PageUp: 'pageup',
  PageDown: 'pagedown', ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
  ShiftLeft: 'left shift', ShiftRight: 'right shift', ControlLeft: 'left ctrl',
  ControlRight: 'right ctrl', AltLeft: 'left alt', AltRight: 'right alt', MetaLeft: 'left gui',
  MetaRight: 'right gui', CapsLock: 'capslock', Minus: '-', Equal: '=', BracketLeft: '[',
  BracketRight: ']', Backslash: '\\', Semicolon: ';', Quote: "'", Backquote: '`', Comma: ',',
  Period: '.', Slash: '/', NumpadAdd: 'keypad +', NumpadSubtract: 'keypad -',
  NumpadMultiply: 'keypad *', NumpadDivide: 'keypad /', NumpadDecimal: 'keypad .',
};

// The game's name for a key, or '' for one it has no name for.
export function keyName(event) {
  const code = event.code || '';
  let m;
  if ((m = /^Key([A-Z])$/.exec(code))) {
    // Letters follow the keyboard's layout, as the window's key names do.
    const k = (event.key || '').toLowerCase();
    return /^[a-z]$/.test(k) ? k : m[1].toLowerCase();
  }
  if ((m = /^Digit([0-9])$/.exec(code))) return m[1];
  if ((m = /^F([0-9]{1,2})$/.exec(code)) && +m[1] >= 1 && +m[1] <= 12) return 'f' + m[1];
  if ((m = /^Numpad([0-9])$/.exec(code))) return 'keypad ' + m[1];
  return CODE_NAMES[code] || '';
}

// Keys the browser would act on itself (find, scroll, focus moves, going back) that belong to
// the game; reload, full screen and the developer tools stay the browser's.
const GAME_KEYS = new Set(['f1', 'f2', 'f3', 'f4', 'f6', 'f7', 'f8', 'f9', 'f10', 'space', 'tab',
  'backspace', 'up', 'down', 'left', 'right', 'pageup', 'pagedown', 'home', 'end', "'", '/']);

// What the hidden field holds between keys: a phone's keyboard sends no backspace from an empty one.
const KEEP = ' ';

// A phone has no keys: while the game's text field has focus, a hidden input of the page holds
// the focus, so the phone shows its keyboard, and what is typed there goes to the game.
function attachTyping(canvas, field, target) {
  const reset = () => { field.value = KEEP; field.setSelectionRange(KEEP.length, KEEP.length); };
  reset();
  const take = () => {
    const text = field.value.startsWith(KEEP) ? field.value.slice(KEEP.length) : field.value;
    if (text && target.typed) target.typed(text);
    reset();
  };
  field.addEventListener('input', (e) => {
    if (e.isComposing) return;  // a word being composed arrives whole at its end
    if (e.inputType === 'deleteContentBackward') { if (target.backspace) target.backspace(); reset(); } else take();
  });
  field.addEventListener('compositionend', take);
  const show = (on) => {
    if (on && document.activeElement !== field) { reset(); field.focus({ preventScroll: true }); }
    else if (!on && document.activeElement === field) canvas.focus({ preventScroll: true });
  };
  target.onTextInput = show;
  // A keyboard the player closed comes back at the next tap while the field has focus; a tap
  // is what lets a page show it.
  return () => { if (target.wantsText) show(true); };
}

// target: { pointer(kind, x, y) with kind 'down' | 'move' | 'up', key(name, down), typed(text),
// backspace(), wheel(dx, dy), and optionally wantsText / onTextInput for the hidden `field` }.
// firstGesture() runs once, before the first press or key reaches the game (browsers allow sound
// only from there on), and that press still counts in the game.
export function attachInput(canvas, target, firstGesture = () => {}, field = null) {
  let active = null;  // the pointerId that owns the game's pointer
  let last = [0, 0];
  let gestured = false;
  const gesture = () => { if (!gestured) { gestured = true; firstGesture(); } };
  const typingTap = field ? attachTyping(canvas, field, target) : () => {};

  const place = (e) => {
    const r = canvas.getBoundingClientRect();
    const clamp = (v) => Math.max(-REACH, Math.min(REACH, v));
    const x = r.width > 0 ? (e.clientX - r.left) * WIDTH / r.width : 0;
    const y = r.height > 0 ? HEIGHT - (e.clientY - r.top) * HEIGHT / r.height : 0;
    last = [clamp(x), clamp(y)];
    return last;
  };

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    active = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch { /* the pointer is already gone */ }
    if (!field || document.activeElement !== field) canvas.focus({ preventScroll: true });
    gesture();
    target.pointer('down', ...place(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== active) return;
    e.preventDefault();
    target.pointer('move', ...place(e));
  });
  const lift = (e) => {
    if (e.pointerId !== active) return;
    e.preventDefault();
    active = null;
    target.pointer('up', ...place(e));
    if (e.type === 'pointerup') typingTap();
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('lostpointercapture', lift);
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'dblclick'])
    canvas.addEventListener(type, (e) => e.preventDefault());
  // No pinch zoom, page scroll or pull-to-refresh under the game.
  for (const type of ['touchstart', 'touchmove', 'gesturestart'])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.ctrlKey) return;  // a pinch on a touchpad: no zoom
    const unit = e.deltaMode === 1 ? 1 : e.deltaMode === 2 ? 10 : 1 / 100;  // lines a notch
    if (target.wheel) target.wheel(-e.deltaX * unit, -e.deltaY * unit);
  }, { passive: false });

  window.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey) return;
    const name = keyName(e);
    if (GAME_KEYS.has(name)) e.preventDefault();
    gesture();
    if (name === 'backspace') { if (target.backspace) target.backspace(); }
    // In the hidden field the text comes by its input events (a phone's keyboard sends no keys).
    else if (e.key && e.key.length === 1 && target.typed && e.target !== field) target.typed(e.key);
    if (name && !e.repeat) target.key(name, true);
  });
  window.addEventListener('keyup', (e) => {
    const name = keyName(e);
    if (name) target.key(name, false);
  });
  // A window left with a finger or key down never sees it lift.
  window.addEventListener('blur', () => {
    if (active === null) return;
    active = null;
    target.pointer('up', ...last);
  });
}
