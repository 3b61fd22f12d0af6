// End to end: hostsim's page in the system's Chromium, headless, driven the
// way a person uses it. Starts `hostsim serve --port 0`, measures the unit
// square, turns the area off in the preferences dialog, switches to 3D,
// saves the session and replays it with `hostsim run --strict` to the same
// bar. Leaves a screenshot and the saved session in the output folder.
//
//   node page.test.js --hostsim build/linux/bin/hostsim --out build/linux/web
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const test = require('node:test');
const { chromium } = require('playwright-core');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const hostsim = path.resolve(option('--hostsim', 'hostsim'));
const out = path.resolve(option('--out', '.'));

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

// Starts the server and resolves with its URL, read from its first line.
function startServer() {
  const server = spawn(hostsim, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (found) {
        resolve(found[0]);
      }
    });
    server.on('exit', (code) => reject(new Error(`hostsim serve ended with ${code}`)));
  });
  return { server, url };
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

async function settled(page) {
  await page.evaluate(() => window.hostsimPage.settled());
}

// The bar as the page shows it: label -> text.
async function bar(page) {
  return page.$$eval('#databar .field', (fields) =>
    fields.map((f) => [f.querySelector('.label').textContent, f.querySelector('.text').textContent]));
}

async function at(page, x, y) {
  return page.evaluate(([px, py]) => window.hostsimPage.clientPoint(px, py), [x, y]);
}

async function click(page, x, y) {
  const p = await at(page, x, y);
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
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Chromium's own sandbox stays on for users; it cannot run as root.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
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
