// End to end: hostsim's page in the system's Chromium, headless, driven the
// way a person uses it. Starts `hostsim serve --port 0`, measures the unit
// square, turns the area off in the preferences dialog, switches to 3D,
// saves the session and replays it with `hostsim run --strict` to the same
// bar; then a page reloaded during its dialog, Shift let go during it, the
// bar wrapping under the pointer, the small things of a load, and measuring
// over examples/drawing.hostsim off the plane in a turned, panned view.
// Leaves screenshots and the saved sessions in the output folder.
//
//   node page.test.js --hostsim build/linux/bin/hostsim --out build/linux/web
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const test = require('node:test');
const { chromium } = require('playwright-core');
const { hostsim, out, examples, startServer, sleep } = require('./serve.js');

// The browser: CHROMIUM if set, else chromium on the PATH. No test tool
// downloads one.
function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('no chromium on the PATH (scripts/install-deps installs it), nor CHROMIUM set');
}

function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Chromium's own sandbox stays on for users; it cannot run as root.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// One raw request, headers as given (the Host header among them).
function raw(url, method, target, headers, body = '') {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, method, path: target, headers }, (response) => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    });
    request.on('error', reject);
    request.end(body);
  });
}

// Waits until every line the page sent has been answered (at most 10 s).
async function settled(page) {
  const late = sleep(10000).then(() => {
    throw new Error('the page did not settle within 10 s');
  });
  await Promise.race([page.evaluate(() => window.hostsimPage.settled()), late]);
}

// The bar as the page shows it: label -> text.
async function bar(page) {
  return page.$$eval('#databar .field', (fields) =>
    fields.map((f) => [f.querySelector('.label').textContent, f.querySelector('.text').textContent]));
}

async function at(page, x, y, z = 0) {
  return page.evaluate(([px, py, pz]) => window.hostsimPage.clientPoint(px, py, pz), [x, y, z]);
}

async function click(page, x, y, z = 0) {
  const p = await at(page, x, y, z);
  await page.mouse.click(p.x, p.y);
  await settled(page);
}

async function move(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.move(p.x, p.y, { steps: 4 });
  await settled(page);
}

// Opens the preferences from the mode bar, sets the area check box, OK.
async function setArea(page, on) {
  await page.click('#modebar button[data-icon="11001"]');
  await page.waitForSelector('#prefs[open]');
  const box = page.locator('#prefs input[data-item="6"]');
  assert.equal(await box.evaluate((b) => b.parentElement.title),
    'Mark this box to calculate the area of the drawn path.');
  if ((await box.isChecked()) !== on) {
    await box.click();
    await settled(page);
  }
  assert.equal(await box.isChecked(), on);
  await page.click('#prefsButtons button[data-item="1"]');
  await settled(page);
  await page.waitForSelector('#prefs:not([open])', { state: 'attached' });
}

test('hostsim serve in Chromium', async () => {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = startServer();
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 1100, height: 700 }, acceptDownloads: true });
    await page.goto(await url);
    await settled(page);
    assert.equal(await page.textContent('#prompt'), 'Click the first point of the path to measure.');
    // The mode bar as the tool built it: the two path modes, multi selected.
    assert.deepEqual(await page.$$eval('#modebar button', (b) =>
      b.map((e) => [e.dataset.icon, e.getAttribute('aria-pressed')])),
    [['11002', 'false'], ['11003', 'true'], ['11001', null]]);

    // The unit square of 10 mm: area 100, perimeter 30 (the open path).
    await setArea(page, true);
    await click(page, 0, 0);
    await click(page, 10, 0);
    await click(page, 10, 10);
    await move(page, 0, 10);
    let fields = Object.fromEntries(await bar(page));
    assert.equal(fields['Area:'], '100.00');
    assert.equal(fields['Perimeter:'], '30.00 mm');
    assert.equal(await page.getAttribute('#drawing', 'data-cursor'), '17000');
    // The closing line of the area outline, drawn by the tool.
    assert.deepEqual((await page.evaluate(() => window.hostsimPage.state())).feedback, [[[0, 0], [0, 10]]]);
    await page.screenshot({ path: path.join(out, 'hostsim-page.png') });

    // The area preference off: the field goes at the next point.
    await setArea(page, false);
    assert.ok('Area:' in Object.fromEntries(await bar(page)));
    await click(page, 0, 10);
    fields = Object.fromEntries(await bar(page));
    assert.ok(!('Area:' in fields), JSON.stringify(fields));
    assert.equal(fields['Perimeter:'], '30.00 mm');
    // A double-click places its point and finishes the path.
    const p = await at(page, 0, 20);
    await page.mouse.dblclick(p.x, p.y);
    await settled(page);
    assert.equal(await page.textContent('#prompt'), 'Click the first point of the path to measure.');

    // 3D: the tool switches at the next cursor events, to its 3D cursor and bar.
    await page.selectOption('#view', '3d');
    await settled(page);
    await move(page, 5, 5);
    await move(page, 6, 6);
    assert.equal(await page.getAttribute('#drawing', 'data-cursor'), '17001');
    assert.deepEqual((await bar(page)).map(([label]) => label), ['X:', 'Y:', 'Z:', 'I:', 'J:', 'K:']);
    await click(page, 0, 0);
    await move(page, 3, 4);
    fields = Object.fromEntries(await bar(page));
    assert.deepEqual(Object.keys(fields),
      ['∆X:', '∆Y:', '∆Z:', 'L:', 'Azim:', 'Elev:', '3DPerimeter:', '∆I:', '∆J:', '∆K:']);
    assert.equal(fields['3DPerimeter:'], '5.00 mm');
    await page.screenshot({ path: path.join(out, 'hostsim-page-3d.png') });

    // Save as session, and replay it to the same bar.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const saved = path.join(out, 'page.hostsim');
    await download.saveAs(saved);
    const replay = spawnSync(hostsim, ['run', saved, '--strict', '--json'], { encoding: 'utf8' });
    assert.equal(replay.status, 0, replay.stderr);
    const events = replay.stdout.trim().split('\n').map((line) => JSON.parse(line));
    const last = events[events.length - 2]; // the event before hostsim's own action 2
    assert.deepEqual(last.bar.map((f) => [f.label, f.text]), await bar(page));

    // Only this server's own pages, nothing of the file system, bounded bodies.
    const base = await url;
    const host = new URL(base).host;
    assert.equal(await raw(base, 'GET', '/', { Host: 'example.com' }), 403);
    assert.equal(await raw(base, 'GET', '/../../etc/passwd', { Host: host }), 404);
    assert.equal(await raw(base, 'GET', '/page.hostsim', { Host: host }), 404);
    assert.equal(await raw(base, 'GET', '/api/state', { Host: host }), 409); // names no page
    assert.equal(await raw(base, 'POST', '/api/do', { Host: host, 'X-Hostsim-Page': '1' }, 'x'.repeat(5000)), 413);

    // A second page takes the tool over; the first is told at its next step.
    const second = await browser.newPage();
    await second.goto(await url);
    await settled(second);
    const q = await at(page, 1, 1);
    await page.mouse.move(q.x, q.y);
    await page.waitForSelector('#overlay:not([hidden])');
    assert.match(await page.textContent('#overlayText'), /took over/);
  } finally {
    await browser.close();
    server.kill('SIGTERM');
  }
});

// A server with these options and a page on it, for one test.
async function withPage(options, body, viewport = { width: 1100, height: 700 }) {
  fs.mkdirSync(out, { recursive: true });
  const { server, url, exited } = startServer(options);
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport, acceptDownloads: true });
    await page.goto(await url);
    await settled(page);
    await body(page, browser, await url);
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    await exited;
  }
}

const hostState = (page) => page.evaluate(() => window.hostsimPage.state());

// Waits until the page's state satisfies the test (the page may send a line
// of its own after an answer).
async function until(page, test, what) {
  for (let i = 0; i < 50; ++i) {
    await settled(page);
    if (test(await hostState(page))) {
      return;
    }
    await sleep(100);
  }
  assert.fail(`the page never came to ${what}: ${JSON.stringify(await hostState(page))}`);
}

async function openPrefs(page) {
  await page.click('#modebar button[data-icon="11001"]');
  await page.waitForSelector('#prefs[open]');
  await settled(page);
}

test('a page reloaded while its dialog is open keeps the tool', () => withPage([], async (page) => {
  await openPrefs(page);
  await page.reload();
  await settled(page);
  // The reloaded page shows the dialog that runs, and its Cancel closes it.
  await page.waitForSelector('#prefs[open]');
  assert.ok(await page.isHidden('#overlay'));
  await page.click('#prefsButtons button[data-item="2"]');
  await settled(page);
  await page.waitForSelector('#prefs:not([open])', { state: 'attached' });
  await click(page, 1, 2);
  assert.deepEqual((await hostState(page)).placed, [[1, 2, 0]]);
}));

test('Shift let go while the dialog runs is let go on the host', () => withPage([], async (page) => {
  await page.selectOption('#view', '3d');
  await move(page, 5, 5);
  await page.keyboard.down('Shift');
  await until(page, (s) => s.keys[1], 'the second flag down');
  await openPrefs(page);
  await page.keyboard.up('Shift');
  await page.click('#prefsButtons button[data-item="1"]');
  await until(page, (s) => !s.dialog && !s.keys[1], 'the second flag up after OK');
  assert.ok(!(await page.getAttribute('#key2', 'class') || '').includes('down'));
  // The 3D view measures in 3D again.
  await click(page, 0, 0);
  await move(page, 3, 4);
  assert.ok((await bar(page)).some(([label]) => label === '3DPerimeter:'));
}));

test('what the user aims at is placed when the bar wraps', () => withPage([], async (page) => {
  await page.selectOption('#view', '3d');
  await move(page, 5, 5);
  // Zoomed out, so that the fields' texts grow long.
  const centre = await at(page, 0, 0);
  await page.mouse.move(centre.x, centre.y);
  for (let i = 0; i < 10; ++i) {
    await page.mouse.wheel(0, 100);
  }
  await settled(page);
  const top = (await page.locator('#drawing').boundingBox()).y;
  // Aimed at (100, 0) as the drawing shows it before the first point.
  const aim = await at(page, 100, 0);
  await click(page, 0, 0);
  await move(page, -300, 250);
  assert.notEqual((await page.locator('#drawing').boundingBox()).y, top, 'the bar did not wrap');
  await page.mouse.click(aim.x, aim.y);
  await settled(page);
  assert.deepEqual((await hostState(page)).placed, [[0, 0, 0], [100, 0, 0]]);
}));

test('the small things', () => withPage([], async (page, browser, url) => {
  // A load asks for nothing the server does not have.
  const failed = [];
  page.on('response', (response) => {
    if (response.status() >= 400) {
      failed.push(`${response.status()} ${response.url()}`);
    }
  });
  await page.reload();
  await settled(page);
  assert.deepEqual(failed, []);

  // A scale the host cannot take is not left shown as if it were taken.
  await page.fill('#scale', '0');
  await page.press('#scale', 'Enter');
  await settled(page);
  assert.equal(await page.inputValue('#scale'), '1');
  assert.match(await page.textContent('#notes'), /positive number/);

  // Taking the tool back, with the mouse moving before the claim returns.
  const second = await browser.newPage();
  await second.goto(url);
  await settled(second);
  await move(page, 1, 1);
  await page.waitForSelector('#overlay:not([hidden])');
  await page.route('**/api/claim', async (route) => {
    await sleep(400);
    await route.continue();
  });
  await page.click('#overlayButton');
  for (let i = 0; i < 5; ++i) {
    await page.mouse.move(400 + 10 * i, 400);
    await sleep(30);
  }
  await sleep(600);
  await settled(page);
  assert.ok(await page.isHidden('#overlay'), 'the overlay came back after the claim');
  await page.unroute('**/api/claim');
}));

test('measuring over a drawing, off the plane, in a turned view', () => withPage(
  ['--session', path.join(examples, 'drawing.hostsim')], async (page) => {
    const state = await hostState(page);
    assert.equal(state.drawing.length, 18);
    // The green circle of the drawing, filled, inside the canvas.
    const centre = await at(page, 800, 100);
    const box = await page.locator('#drawing').boundingBox();
    assert.ok(centre.x > box.x && centre.x < box.x + box.width && centre.y > box.y && centre.y < box.y + box.height);
    const [r, g, b] = await page.evaluate(([x, y]) => {
      const canvas = document.getElementById('drawing');
      const ratio = window.devicePixelRatio || 1;
      const b = canvas.getBoundingClientRect();
      return [...canvas.getContext('2d').getImageData((x - b.left) * ratio, (y - b.top) * ratio, 1, 1).data];
    }, [centre.x + 3, centre.y + 7]);
    assert.ok(g > r + 20 && g > b + 5, `the circle's fill shows rgb(${r}, ${g}, ${b})`);
    await page.screenshot({ path: path.join(out, 'hostsim-page-drawing.png') });

    // A point 50 mm up, then the cursor on the ground: the rise shows.
    await page.selectOption('#view', '3d');
    await move(page, 100, 100);
    await page.fill('#elevation', '50');
    await click(page, 0, 0, 50);
    assert.deepEqual((await hostState(page)).placed, [[0, 0, 50]]);
    await page.fill('#elevation', '0');
    await move(page, 300, 400);
    let fields = Object.fromEntries(await bar(page));
    assert.equal(fields['∆Z:'], '-50.00 mm');
    assert.notEqual(fields['Elev:'], '0.00°');

    // Turned by 15 degrees: aimed points are still placed where aimed.
    await page.click('#turnLeft');
    await settled(page);
    const [r0] = (await hostState(page)).viewRows;
    assert.ok(Math.abs(r0[0] - Math.cos(Math.PI / 3)) < 1e-12 && r0[2] === 0, JSON.stringify(r0));
    await click(page, 200, 300);
    assert.deepEqual((await hostState(page)).placed[1], [200, 300, 0]);
    // Panned with the arrow keys: the drawing moves, aiming still holds.
    const before = await at(page, 0, 0);
    await page.focus('#drawing');
    await page.keyboard.press('ArrowLeft');
    const after = await at(page, 0, 0);
    assert.equal(Math.round(after.x - before.x), 40);
    await click(page, 400, 300);
    fields = Object.fromEntries(await bar(page));
    assert.ok('3DPerimeter:' in fields);
    await page.screenshot({ path: path.join(out, 'hostsim-page-drawing-3d.png') });

    // The saved session starts with the drawing and replays to the same bar.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const saved = path.join(out, 'page-drawing.hostsim');
    await download.saveAs(saved);
    assert.match(fs.readFileSync(saved, 'utf8'), /^(#.*\n)*line 0 0 400 0\n/);
    const replay = spawnSync(hostsim, ['run', saved, '--strict', '--json'], { encoding: 'utf8' });
    assert.equal(replay.status, 0, replay.stderr);
    const events = replay.stdout.trim().split('\n').map((line) => JSON.parse(line));
    assert.deepEqual(events[events.length - 2].bar.map((f) => [f.label, f.text]), await bar(page));
  }));
