// hostsim's page: the measuring tool in a browser. Everything the user does
// is sent to hostsim as one session line (POST /api/do), played there
// against the plug-in, and answered with the state to show. Lines go one at
// a time; mouse moves are coalesced (only the latest waits while a line is
// in flight), so a fast mouse never queues a backlog.
'use strict';

const $ = (id) => document.getElementById(id);
const canvas = $('drawing');
const context = canvas.getContext('2d');

let page = '';         // our number: the server lets one page drive the tool
let state = null;      // the last state hostsim sent
let inFlight = false;
const queue = [];      // lines waiting, in order
let pendingMove = null; // the latest move, sent when nothing else waits
let settledWaiters = [];
let mouse = null;      // the pointer on the canvas, in CSS pixels
let pixelsPerUnit = 12; // document units to CSS pixels
const cursorImages = new Map(); // cursor id -> canvas, or null when the plug-in has none
let cursorShown = 0;   // the last cursor id hostsim showed (8 keeps the one before)
let secondKey = false;

// --- talking to hostsim -----------------------------------------------------

async function call(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: { 'X-Hostsim-Page': page, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const type = response.headers.get('Content-Type') || '';
  const data = type.startsWith('application/json') ? await response.json() : await response.text();
  if (response.status === 409 && data.error === 'another page took over the tool') {
    showOverlay('Another page took over the tool.', 'Take it back', start);
  }
  return { status: response.status, data };
}

function send(line) {
  if (/^(click|finish)/.test(line)) {
    pendingMove = null; // the click carries its own position
  }
  queue.push(line);
  pump();
}

function sendMove(x, y) {
  pendingMove = `move ${x} ${y}`;
  pump();
}

async function pump() {
  if (inFlight) {
    return;
  }
  const line = queue.length > 0 ? queue.shift() : pendingMove;
  if (line === null) {
    document.body.dataset.settled = 'true';
    settledWaiters.forEach((resolve) => resolve());
    settledWaiters = [];
    return;
  }
  if (line === pendingMove) {
    pendingMove = null;
  }
  inFlight = true;
  document.body.dataset.settled = 'false';
  try {
    const { status, data } = await call('POST', '/api/do', { line });
    if (status === 200) {
      show(data);
      note('');
    } else if (data && data.error) {
      note(`${line}: ${data.error}`);
    }
  } catch (error) {
    note(`${line}: ${error}`);
  } finally {
    inFlight = false;
    pump();
  }
}

function note(text) {
  $('notes').textContent = text;
}

// --- the drawing area ---------------------------------------------------------

function viewRows() {
  return state ? state.viewRows : [[1, 0, 0], [0, 1, 0], [0, 0, 1]];
}

function origin() {
  return { x: Math.round(canvas.clientWidth * 0.3), y: Math.round(canvas.clientHeight * 0.7) };
}

// World to CSS pixels through the view's rows 0 and 1 (x right, y up in plan).
function toScreen(p) {
  const [r0, r1] = viewRows();
  const z = p[2] || 0;
  const u = r0[0] * p[0] + r0[1] * p[1] + r0[2] * z;
  const v = r1[0] * p[0] + r1[1] * p[1] + r1[2] * z;
  const o = origin();
  return { x: o.x + u * pixelsPerUnit, y: o.y - v * pixelsPerUnit };
}

// CSS pixels to the world point of the plane z = 0 seen there.
function toWorld(x, y) {
  const [r0, r1] = viewRows();
  const o = origin();
  const u = (x - o.x) / pixelsPerUnit;
  const v = (o.y - y) / pixelsPerUnit;
  const det = r0[0] * r1[1] - r0[1] * r1[0];
  return [(u * r1[1] - v * r0[1]) / det, (r0[0] * v - r1[0] * u) / det];
}

// The grid's finest step in document units: 1, 2 or 5 times a power of ten,
// at least 12 pixels apart.
function gridStep() {
  let step = Math.pow(10, Math.floor(Math.log10(12 / pixelsPerUnit)));
  for (const factor of [1, 2, 5, 10]) {
    if (step * factor * pixelsPerUnit >= 12) {
      return step * factor;
    }
  }
  return step * 10;
}

function snapped(value) {
  if (!$('snap').checked) {
    return value;
  }
  const step = gridStep();
  // Rounded through the step's decimals, so that lines carry short numbers.
  const decimals = Math.max(0, -Math.floor(Math.log10(step)));
  return Number((Math.round(value / step) * step).toFixed(decimals));
}

function worldAt(event) {
  const box = canvas.getBoundingClientRect();
  const [x, y] = toWorld(event.clientX - box.left, event.clientY - box.top);
  return [snapped(x), snapped(y)];
}

function drawGrid() {
  const step = gridStep();
  const w = canvas.clientWidth;
  const h = canvas.clientHeight;
  // The world box the canvas shows on the plane z = 0.
  const corners = [toWorld(0, 0), toWorld(w, 0), toWorld(0, h), toWorld(w, h)];
  const xs = corners.map((c) => c[0]);
  const ys = corners.map((c) => c[1]);
  const x0 = Math.floor(Math.min(...xs) / step);
  const x1 = Math.ceil(Math.max(...xs) / step);
  const y0 = Math.floor(Math.min(...ys) / step);
  const y1 = Math.ceil(Math.max(...ys) / step);
  if ((x1 - x0) + (y1 - y0) > 4000) {
    return;
  }
  const line = (a, b, colour) => {
    const p = toScreen(a);
    const q = toScreen(b);
    context.strokeStyle = colour;
    context.beginPath();
    context.moveTo(p.x, p.y);
    context.lineTo(q.x, q.y);
    context.stroke();
  };
  context.lineWidth = 1;
  for (let i = x0; i <= x1; ++i) {
    line([i * step, y0 * step], [i * step, y1 * step], i === 0 ? '#8a8a80' : i % 10 === 0 ? '#c4c4ba' : '#ebebe4');
  }
  for (let j = y0; j <= y1; ++j) {
    line([x0 * step, j * step], [x1 * step, j * step], j === 0 ? '#8a8a80' : j % 10 === 0 ? '#c4c4ba' : '#ebebe4');
  }
}

function drawScaleBar() {
  const unit = state ? state.unit : 'mm';
  // The longest round length up to 120 pixels.
  let length = Math.pow(10, Math.floor(Math.log10(120 / pixelsPerUnit)));
  for (const factor of [5, 2]) {
    if (length * factor * pixelsPerUnit <= 120) {
      length *= factor;
      break;
    }
  }
  const pixels = length * pixelsPerUnit;
  const x = 16;
  const y = canvas.clientHeight - 18;
  context.strokeStyle = '#222';
  context.lineWidth = 2;
  context.beginPath();
  context.moveTo(x, y - 5);
  context.lineTo(x, y);
  context.lineTo(x + pixels, y);
  context.lineTo(x + pixels, y - 5);
  context.stroke();
  context.fillStyle = '#222';
  context.font = '12px system-ui, sans-serif';
  context.fillText(`${Number(length.toPrecision(6))} ${unit}   (grid ${Number(gridStep().toPrecision(6))} ${unit})`, x, y - 8);
}

function drawPath() {
  if (!state) {
    return;
  }
  const placed = state.placed.map(toScreen);
  context.lineWidth = 1.5;
  context.strokeStyle = '#1f5fa8';
  context.setLineDash([]);
  context.beginPath();
  placed.forEach((p, i) => (i === 0 ? context.moveTo(p.x, p.y) : context.lineTo(p.x, p.y)));
  context.stroke();
  if (placed.length > 0) {
    const last = placed[placed.length - 1];
    const cursor = toScreen(state.cursor);
    context.setLineDash([5, 4]);
    context.beginPath();
    context.moveTo(last.x, last.y);
    context.lineTo(cursor.x, cursor.y);
    context.stroke();
    // The lines the tool drew itself (the closing line of the area outline).
    context.strokeStyle = '#d22';
    for (const [from, to] of state.feedback) {
      const p = toScreen(from);
      const q = toScreen(to);
      context.beginPath();
      context.moveTo(p.x, p.y);
      context.lineTo(q.x, q.y);
      context.stroke();
    }
    context.setLineDash([]);
  }
  context.fillStyle = '#1f5fa8';
  for (const p of placed) {
    context.fillRect(p.x - 3, p.y - 3, 6, 6);
  }
}

// The plug-in's cursor image, its hot spot on the pointer; a plain cross
// while the plug-in has shown none.
function drawCursor() {
  if (!mouse) {
    return;
  }
  const image = cursorImages.get(cursorShown);
  if (image) {
    context.drawImage(image.canvas, Math.round(mouse.x) - image.hotX, Math.round(mouse.y) - image.hotY);
    return;
  }
  context.strokeStyle = '#000';
  context.lineWidth = 1;
  context.beginPath();
  context.moveTo(mouse.x - 8, mouse.y + 0.5);
  context.lineTo(mouse.x + 8, mouse.y + 0.5);
  context.moveTo(mouse.x + 0.5, mouse.y - 8);
  context.lineTo(mouse.x + 0.5, mouse.y + 8);
  context.stroke();
}

let redrawQueued = false;
function redraw() {
  if (redrawQueued) {
    return;
  }
  redrawQueued = true;
  requestAnimationFrame(() => {
    redrawQueued = false;
    const ratio = window.devicePixelRatio || 1;
    const w = canvas.clientWidth;
    const h = canvas.clientHeight;
    if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
      canvas.width = Math.round(w * ratio);
      canvas.height = Math.round(h * ratio);
    }
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, w, h);
    drawGrid();
    drawPath();
    drawScaleBar();
    drawCursor();
  });
}

async function loadCursor(id) {
  if (cursorImages.has(id)) {
    return;
  }
  cursorImages.set(id, null);
  const { status, data } = await call('GET', `/api/cursor/${id}`);
  if (status !== 200) {
    return;
  }
  const image = document.createElement('canvas');
  image.width = data.width;
  image.height = data.height;
  const c = image.getContext('2d');
  const colours = { b: '#000', w: '#fff', i: '#808080' };
  data.rows.forEach((row, y) => {
    [...row].forEach((pixel, x) => {
      if (colours[pixel]) {
        c.fillStyle = colours[pixel];
        c.fillRect(x, y, 1, 1);
      }
    });
  });
  cursorImages.set(id, { canvas: image, hotX: data.hotX, hotY: data.hotY });
  redraw();
}

// --- the tool's bars and dialog ------------------------------------------------

const kIcons = {
  11001: { title: 'Preferences', svg: '<circle cx="12" cy="12" r="5" fill="none" stroke="#333" stroke-width="2"/><path d="M12 2v4M12 18v4M2 12h4M18 12h4M5 5l3 3M16 16l3 3M19 5l-3 3M8 16l-3 3" stroke="#333" stroke-width="2"/>' },
  11002: { title: 'Single segment', svg: '<path d="M4 19L20 5" stroke="#333" stroke-width="2"/><circle cx="4" cy="19" r="2"/><circle cx="20" cy="5" r="2"/>' },
  11003: { title: 'Multi-segment path', svg: '<path d="M3 20L9 8L15 16L21 4" fill="none" stroke="#333" stroke-width="2"/><circle cx="3" cy="20" r="2"/><circle cx="9" cy="8" r="2"/><circle cx="15" cy="16" r="2"/><circle cx="21" cy="4" r="2"/>' },
};

function iconButton(icon) {
  const button = document.createElement('button');
  button.type = 'button';
  const known = kIcons[icon];
  button.title = known ? `${known.title} (icon ${icon})` : `icon ${icon}`;
  button.dataset.icon = icon;
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.innerHTML = known ? known.svg : `<text x="2" y="16" font-size="9">${icon}</text>`;
  button.append(svg);
  return button;
}

function showModeBar(groups) {
  const bar = $('modebar');
  bar.replaceChildren();
  groups.forEach((group, g) => {
    const element = document.createElement('div');
    element.className = 'group';
    group.icons.forEach((icon, i) => {
      const button = iconButton(icon);
      if (group.kind === 'radio') {
        button.setAttribute('aria-pressed', String(group.selected === i + 1));
        // Group 1 holds the path modes.
        button.addEventListener('click', () => {
          if (g === 0 && i < 2) {
            send(i === 0 ? 'mode single' : 'mode multi');
          }
        });
      } else {
        button.addEventListener('click', () => send('modebar prefs'));
      }
      element.append(button);
    });
    bar.append(element);
  });
}

function showDataBar(fields) {
  $('databar').replaceChildren(
    ...fields.map((field) => {
      const element = document.createElement('div');
      element.className = 'field';
      element.dataset.label = field.label;
      const label = document.createElement('span');
      label.className = 'label';
      label.textContent = field.label;
      const text = document.createElement('span');
      text.className = 'text';
      text.textContent = field.text;
      element.append(label, text);
      return element;
    }));
}

// The dialog as hostsim's dialog model has it: check boxes by layout row,
// help texts as tooltips, the buttons last; modal while it runs.
function showDialog(model) {
  const dialog = $('prefs');
  if (!model) {
    if (dialog.open) {
      dialog.close();
    }
    return;
  }
  if (dialog.dataset.id !== String(model.id) || !dialog.open) {
    dialog.dataset.id = String(model.id);
    $('prefsTitle').textContent = model.title;
    const boxes = model.items.filter((item) => item.kind === 'checkbox');
    boxes.sort((a, b) => (a.row ?? 1e9) - (b.row ?? 1e9));
    $('prefsItems').replaceChildren(...boxes.map((item) => {
      const label = document.createElement('label');
      label.title = item.help;
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.dataset.item = item.item;
      box.addEventListener('change', () => {
        box.disabled = true;
        send(`dialog check ${item.item} ${box.checked ? 'on' : 'off'}`);
      });
      label.append(box, ` ${item.label}`);
      return label;
    }));
    const buttons = model.items.filter((item) => item.kind !== 'checkbox');
    buttons.sort((a, b) => (a.kind === 'default') - (b.kind === 'default'));
    $('prefsButtons').replaceChildren(...buttons.map((item) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = item.label;
      button.title = item.help;
      button.dataset.item = item.item;
      button.addEventListener('click', () => send(item.kind === 'default' ? 'dialog ok' : 'dialog cancel'));
      return button;
    }));
    if (!dialog.open) {
      dialog.showModal();
    }
  }
  for (const item of model.items) {
    const box = dialog.querySelector(`input[data-item="${item.item}"]`);
    if (box) {
      box.checked = item.checked;
      box.disabled = false;
    }
  }
}

$('prefs').addEventListener('cancel', (event) => {
  event.preventDefault(); // Escape: the dialog's own Cancel
  send('dialog cancel');
});

function show(next) {
  state = next;
  const event = state.event;
  showModeBar(event ? event.modebar : []);
  showDataBar(event ? event.bar : []);
  $('prompt').textContent = event && event.prompt ? event.prompt : '';
  showDialog(state.dialog);
  if (state.cursorId !== 0 && state.cursorId !== 8) {
    cursorShown = state.cursorId;
    loadCursor(cursorShown);
  }
  canvas.dataset.cursor = String(cursorShown);
  // The controls follow the host, but not while the user is at one of them.
  const follow = (element, value) => {
    if (document.activeElement !== element) {
      element.value = value;
    }
  };
  follow($('view'), state.view === '3d' ? '3d' : 'plan');
  follow($('units'), state.unit);
  follow($('scale'), String(state.scale));
  follow($('areaUnit'), state.areaUnit === 'document' || state.areaUnit === '1' ? '1' : state.areaUnit);
  secondKey = state.keys[1];
  $('key2').classList.toggle('down', secondKey);
  if (state.stopped) {
    note(state.diagnostics.length > 0 ? state.diagnostics[state.diagnostics.length - 1] : 'the plug-in stopped');
  }
  redraw();
}

// --- input ------------------------------------------------------------------------

// A set-up line, then a cursor event at the cursor, so that the tool shows it.
function sendSetUp(line) {
  send(line);
  if (state) {
    send(`move ${state.cursor[0]} ${state.cursor[1]}`);
  }
}

canvas.addEventListener('mousemove', (event) => {
  const box = canvas.getBoundingClientRect();
  mouse = { x: event.clientX - box.left, y: event.clientY - box.top };
  const [x, y] = worldAt(event);
  sendMove(x, y);
  redraw();
});
canvas.addEventListener('mouseleave', () => {
  mouse = null;
  redraw();
});
canvas.addEventListener('click', (event) => {
  canvas.focus();
  if (event.detail > 1) {
    return; // the second click of a double-click finishes instead
  }
  const [x, y] = worldAt(event);
  send(`click ${x} ${y}`);
});
canvas.addEventListener('dblclick', () => send('finish'));
canvas.addEventListener('wheel', (event) => {
  event.preventDefault();
  pixelsPerUnit = Math.min(1e4, Math.max(1e-3, pixelsPerUnit * (event.deltaY < 0 ? 1.25 : 0.8)));
  redraw();
}, { passive: false });

function typing(target) {
  return target instanceof HTMLInputElement || target instanceof HTMLSelectElement || $('prefs').open;
}

window.addEventListener('keydown', (event) => {
  if (event.key === 'Shift' && !secondKey && !$('prefs').open) {
    secondKey = true;
    sendSetUp('key second down');
  } else if (event.key === 'Enter' && !typing(event.target)) {
    event.preventDefault();
    send('finish');
  }
});
window.addEventListener('keyup', (event) => {
  if (event.key === 'Shift' && secondKey) {
    secondKey = false;
    sendSetUp('key second up');
  }
});
window.addEventListener('blur', () => {
  if (secondKey) {
    secondKey = false;
    sendSetUp('key second up');
  }
});
window.addEventListener('resize', redraw);

$('view').addEventListener('change', () => sendSetUp(`view ${$('view').value}`));
$('units').addEventListener('change', () => sendSetUp(`units ${$('units').value}`));
$('areaUnit').addEventListener('change', () => sendSetUp(`area-unit ${$('areaUnit').value}`));
$('scale').addEventListener('change', () => {
  const n = Number($('scale').value);
  if (Number.isFinite(n) && n > 0) {
    sendSetUp(`scale 1:${n}`);
  }
});
$('finish').addEventListener('click', () => send('finish'));
$('save').addEventListener('click', async () => {
  const { status, data } = await call('GET', '/api/session');
  if (status !== 200) {
    note(`Save as session: ${data.error || status}`);
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'text/plain' }));
  link.download = 'page.hostsim';
  link.click();
  URL.revokeObjectURL(link.href);
});

function showOverlay(text, button, action) {
  $('overlayText').textContent = text;
  $('overlayButton').textContent = button;
  $('overlayButton').onclick = action;
  $('overlay').hidden = false;
}

// Claims the tool for this page and shows its state.
async function start() {
  $('overlay').hidden = true;
  const claim = await call('POST', '/api/claim');
  if (claim.status !== 200) {
    showOverlay(claim.data.error || 'The tool is busy.', 'Try again', start);
    return;
  }
  page = String(claim.data.page);
  const { status, data } = await call('GET', '/api/state');
  if (status === 200) {
    show(data);
  }
  pump();
}

// For tests and for the console: where a world point is on the canvas, and
// a promise that resolves when every line sent has been answered.
window.hostsimPage = {
  clientPoint(x, y, z = 0) {
    const box = canvas.getBoundingClientRect();
    const p = toScreen([x, y, z]);
    return { x: box.left + p.x, y: box.top + p.y };
  },
  settled() {
    if (!inFlight && queue.length === 0 && pendingMove === null && page !== '') {
      return Promise.resolve();
    }
    return new Promise((resolve) => settledWaiters.push(resolve));
  },
  state: () => state,
};

start();
