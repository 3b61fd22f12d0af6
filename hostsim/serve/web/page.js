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
let claiming = false;  // while the claim is on its way nothing else is sent
let state = null;      // the last state hostsim sent
let inFlight = false;
const queue = [];      // lines waiting, in order
let pendingMove = null; // the latest move, sent when nothing else waits
let settledWaiters = [];
let mouse = null;      // the pointer over the canvas, in the window's CSS pixels
let pixelsPerUnit = 12; // document units to CSS pixels
// Where the world's origin is, in the window's CSS pixels: the drawing stays
// put on the screen when the bars above it grow or wrap, so that what the
// user aims at is what is placed. Null until the first layout.
let anchor = null;
let pan = null;        // a right-button drag: the pointer where it was
const cursorImages = new Map(); // cursor id -> canvas, or null when the plug-in has none
let cursorShown = 0;   // the last cursor id hostsim showed (8 keeps the one before)
let icons = {};        // the mode bar's icons hostsim knows, by id
let shiftHeld = false; // Shift as the keyboard has it
let keySent = null;    // the flag of a key line not yet answered

// --- talking to hostsim -----------------------------------------------------

async function call(method, path, body) {
  const sentAs = page;
  const response = await fetch(path, {
    method,
    headers: { 'X-Hostsim-Page': page, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const type = response.headers.get('Content-Type') || '';
  const data = type.startsWith('application/json') ? await response.json() : await response.text();
  // Only an answer to this page's own number says that another page took
  // over: one sent before a claim of ours is old news.
  if (response.status === 409 && data.error === 'another page took over the tool' &&
      sentAs === page && !claiming) {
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

function sendMove(point) {
  pendingMove = `move ${point}`;
  pump();
}

async function pump() {
  if (inFlight || claiming) {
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
    if (line.startsWith('key ')) {
      keySent = null;
      syncKey();
    }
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

// The world's origin on the canvas, in CSS pixels.
function origin() {
  const box = canvas.getBoundingClientRect();
  if (anchor === null) {
    anchor = { x: box.left + Math.round(box.width * 0.3), y: box.top + Math.round(box.height * 0.7) };
  }
  return { x: anchor.x - box.left, y: anchor.y - box.top };
}

// The height of the plane points are placed on: the Z field in a 3D view.
function elevation() {
  const z = Number($('elevation').value);
  return state && state.view !== 'plan' && Number.isFinite(z) ? z : 0;
}

// World to CSS pixels on the canvas through the view's rows 0 and 1 (x
// right, y up in plan).
function toScreen(p) {
  const [r0, r1] = viewRows();
  const z = p[2] || 0;
  const u = r0[0] * p[0] + r0[1] * p[1] + r0[2] * z;
  const v = r1[0] * p[0] + r1[1] * p[1] + r1[2] * z;
  const o = origin();
  return { x: o.x + u * pixelsPerUnit, y: o.y - v * pixelsPerUnit };
}

// CSS pixels on the canvas to the world point of the plane at height z
// seen there.
function toWorld(x, y, z = 0) {
  const [r0, r1] = viewRows();
  const o = origin();
  const u = (x - o.x) / pixelsPerUnit - r0[2] * z;
  const v = (o.y - y) / pixelsPerUnit - r1[2] * z;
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

// The point under the pointer as a line's numbers: "X Y", or "X Y Z" off
// the plane z = 0.
function worldAt(event) {
  const box = canvas.getBoundingClientRect();
  const z = elevation();
  const [x, y] = toWorld(event.clientX - box.left, event.clientY - box.top, z);
  return z === 0 ? `${snapped(x)} ${snapped(y)}` : `${snapped(x)} ${snapped(y)} ${z}`;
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

// The document's objects as hostsim draws them in its picture: each outline
// in its pen, weight and dash, a closed one filled at a quarter opacity.
function drawObjects() {
  for (const object of state ? state.drawing : []) {
    const points = object.points.filter(([x, y]) => typeof x === 'number' && typeof y === 'number')
      .map(toScreen);
    if (points.length === 0) {
      continue;
    }
    context.strokeStyle = object.pen;
    context.lineWidth = object.width;
    context.setLineDash(object.dash);
    context.beginPath();
    if (points.length === 1 || object.type === 4) {
      // A point: a small cross.
      const [p] = points;
      context.moveTo(p.x - 5, p.y - 5);
      context.lineTo(p.x + 5, p.y + 5);
      context.moveTo(p.x - 5, p.y + 5);
      context.lineTo(p.x + 5, p.y - 5);
      context.stroke();
      continue;
    }
    points.forEach((p, i) => (i === 0 ? context.moveTo(p.x, p.y) : context.lineTo(p.x, p.y)));
    if (object.closed) {
      context.closePath();
    }
    if (object.fill) {
      context.globalAlpha = 0.25;
      context.fillStyle = object.fill;
      context.fill();
      context.globalAlpha = 1;
    }
    context.stroke();
  }
  context.setLineDash([]);
}

// Zooms and pans so that the whole drawing and the origin show.
function fitDrawing() {
  const points = state.drawing.flatMap((object) => object.points)
    .filter(([x, y]) => typeof x === 'number' && typeof y === 'number');
  if (points.length === 0) {
    return;
  }
  points.push([0, 0]);
  pixelsPerUnit = 1;
  anchor = null;
  const box = canvas.getBoundingClientRect();
  const screen = points.map(toScreen);
  const xs = screen.map((p) => p.x);
  const ys = screen.map((p) => p.y);
  const margin = 40;
  const spanX = Math.max(Math.max(...xs) - Math.min(...xs), 1e-9);
  const spanY = Math.max(Math.max(...ys) - Math.min(...ys), 1e-9);
  pixelsPerUnit = Math.min((box.width - 2 * margin) / spanX, (box.height - 2 * margin) / spanY);
  const o = origin();
  anchor = {
    x: box.left + margin + (o.x - Math.min(...xs)) * pixelsPerUnit,
    y: box.top + margin + (o.y - Math.min(...ys)) * pixelsPerUnit,
  };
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
  const box = canvas.getBoundingClientRect();
  const x = mouse.x - box.left;
  const y = mouse.y - box.top;
  const image = cursorImages.get(cursorShown);
  if (image) {
    context.drawImage(image.canvas, Math.round(x) - image.hotX, Math.round(y) - image.hotY);
    return;
  }
  context.strokeStyle = '#000';
  context.lineWidth = 1;
  context.beginPath();
  context.moveTo(x - 8, y + 0.5);
  context.lineTo(x + 8, y + 0.5);
  context.moveTo(x + 0.5, y - 8);
  context.lineTo(x + 0.5, y + 8);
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
    drawObjects();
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

// The icons are hostsim's (GET /api/icons), the same as in its picture.
function iconButton(icon) {
  const button = document.createElement('button');
  button.type = 'button';
  const known = icons[icon];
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
  if (next.drawing === undefined) {
    next.drawing = state ? state.drawing : []; // unchanged since the last state that had it
  }
  // The whole drawing shows at the start and when the view changes between
  // plan and 3D.
  const refit = state === null || (state.view === 'plan') !== (next.view === 'plan');
  state = next;
  if (refit) {
    fitDrawing();
  }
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
  follow($('view'), state.view === 'plan' ? 'plan' : '3d');
  follow($('units'), state.unit);
  follow($('scale'), String(state.scale));
  follow($('areaUnit'), state.areaUnit === 'document' || state.areaUnit === '1' ? '1' : state.areaUnit);
  const plan = state.view === 'plan';
  $('turnLeft').disabled = plan;
  $('turnRight').disabled = plan;
  $('elevation').disabled = plan;
  $('key2').classList.toggle('down', state.keys[1]);
  if (state.stopped) {
    note(state.diagnostics.length > 0 ? state.diagnostics[state.diagnostics.length - 1] : 'the plug-in stopped');
  }
  syncKey();
  redraw();
}

// --- input ------------------------------------------------------------------------

// A set-up line, then a cursor event at the cursor, so that the tool shows it.
function sendSetUp(line) {
  send(line);
  if (state) {
    const [x, y, z] = state.cursor;
    send(z === 0 ? `move ${x} ${y}` : `move ${x} ${y} ${z}`);
  }
}

// The host's second input flag follows Shift, once no dialog is open: a
// key let go while the dialog ran reaches the host when it closes.
function syncKey() {
  if (!state || state.dialog || $('prefs').open || page === '') {
    return;
  }
  const host = keySent !== null ? keySent : state.keys[1];
  if (host !== shiftHeld) {
    keySent = shiftHeld;
    sendSetUp(`key second ${shiftHeld ? 'down' : 'up'}`);
  }
}

canvas.addEventListener('mousemove', (event) => {
  if (pan) {
    anchor = { x: anchor.x + event.clientX - pan.x, y: anchor.y + event.clientY - pan.y };
    pan = { x: event.clientX, y: event.clientY };
  }
  mouse = { x: event.clientX, y: event.clientY };
  sendMove(worldAt(event));
  redraw();
});
canvas.addEventListener('mouseleave', () => {
  mouse = null;
  pan = null;
  redraw();
});
canvas.addEventListener('mousedown', (event) => {
  if (event.button === 2) {
    pan = { x: event.clientX, y: event.clientY };
  }
});
window.addEventListener('mouseup', () => {
  pan = null;
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
canvas.addEventListener('click', (event) => {
  canvas.focus();
  if (event.detail > 1) {
    return; // the second click of a double-click finishes instead
  }
  send(`click ${worldAt(event)}`);
});
canvas.addEventListener('dblclick', () => send('finish'));
canvas.addEventListener('wheel', (event) => {
  event.preventDefault();
  // Zooms about the pointer: the point under it stays there.
  const factor = event.deltaY < 0 ? 1.25 : 0.8;
  const zoomed = Math.min(1e4, Math.max(1e-3, pixelsPerUnit * factor));
  origin();
  anchor = {
    x: event.clientX + (anchor.x - event.clientX) * (zoomed / pixelsPerUnit),
    y: event.clientY + (anchor.y - event.clientY) * (zoomed / pixelsPerUnit),
  };
  pixelsPerUnit = zoomed;
  redraw();
}, { passive: false });

function typing(target) {
  return target instanceof HTMLInputElement || target instanceof HTMLSelectElement || $('prefs').open;
}

const kPanKeys = { ArrowLeft: [40, 0], ArrowRight: [-40, 0], ArrowUp: [0, 40], ArrowDown: [0, -40] };

window.addEventListener('keydown', (event) => {
  if (event.key === 'Shift') {
    shiftHeld = true;
    syncKey();
  } else if (event.key === 'Enter' && !typing(event.target)) {
    event.preventDefault();
    send('finish');
  } else if (kPanKeys[event.key] && !typing(event.target)) {
    event.preventDefault();
    origin();
    anchor = { x: anchor.x + kPanKeys[event.key][0], y: anchor.y + kPanKeys[event.key][1] };
    redraw();
  }
});
window.addEventListener('keyup', (event) => {
  if (event.key === 'Shift') {
    shiftHeld = false;
    syncKey();
  }
});
window.addEventListener('blur', () => {
  shiftHeld = false;
  syncKey();
});
window.addEventListener('resize', redraw);

// A view turned about the vertical by the azimuth of its row 0, looking down
// as the 3D view does; 45 degrees is the 3D view itself.
function turnedView(degrees) {
  const turn = ((Math.round(degrees / 15) * 15) % 360 + 360) % 360;
  if (turn === 45) {
    return 'view 3d';
  }
  const a = (turn * Math.PI) / 180;
  const up = Math.sqrt(1 / 3); // the sine of the 3D view's tilt
  const level = Math.sqrt(2 / 3);
  const rows = [
    [Math.cos(a), Math.sin(a), 0],
    [-up * Math.sin(a), up * Math.cos(a), level],
    [level * Math.sin(a), -level * Math.cos(a), up],
  ];
  return `view matrix ${rows.flat().map((v) => (Math.abs(v) < 1e-15 ? 0 : v)).join(' ')}`;
}

function turn(by) {
  const [r0] = viewRows();
  sendSetUp(turnedView((Math.atan2(r0[1], r0[0]) * 180) / Math.PI + by));
}

$('turnLeft').addEventListener('click', () => turn(15));
$('turnRight').addEventListener('click', () => turn(-15));
$('view').addEventListener('change', () => sendSetUp(`view ${$('view').value}`));
$('units').addEventListener('change', () => sendSetUp(`units ${$('units').value}`));
$('areaUnit').addEventListener('change', () => sendSetUp(`area-unit ${$('areaUnit').value}`));
$('scale').addEventListener('change', () => {
  const n = Number($('scale').value);
  if (Number.isFinite(n) && n > 0) {
    sendSetUp(`scale 1:${n}`);
    return;
  }
  note(`The scale is 1:N with N a positive number; it stays 1:${state ? state.scale : 1}.`);
  $('scale').value = String(state ? state.scale : 1);
});
$('elevation').addEventListener('change', () => {
  if (!Number.isFinite(Number($('elevation').value)) || $('elevation').value === '') {
    note('Z is a number: the height of the plane points are placed on.');
    $('elevation').value = '0';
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

// Claims the tool for this page and shows its state; lines wait meanwhile.
async function start() {
  $('overlay').hidden = true;
  claiming = true;
  let claim;
  try {
    claim = await call('POST', '/api/claim');
  } finally {
    claiming = false;
  }
  if (claim.status !== 200) {
    showOverlay(claim.data.error || 'The tool is busy.', 'Try again', start);
    return;
  }
  page = String(claim.data.page);
  if (Object.keys(icons).length === 0) {
    const known = await call('GET', '/api/icons');
    icons = known.status === 200 ? known.data : {};
  }
  const { status, data } = await call('GET', '/api/state');
  if (status === 200) {
    show(data);
  }
  pump();
}

// For tests and for the console: where a world point is in the window, and
// a promise that resolves when every line sent has been answered.
window.hostsimPage = {
  clientPoint(x, y, z = 0) {
    const box = canvas.getBoundingClientRect();
    const p = toScreen([x, y, z]);
    return { x: box.left + p.x, y: box.top + p.y };
  },
  settled() {
    if (!inFlight && queue.length === 0 && pendingMove === null && state !== null && !claiming) {
      return Promise.resolve();
    }
    return new Promise((resolve) => settledWaiters.push(resolve));
  },
  state: () => state,
};

start();
