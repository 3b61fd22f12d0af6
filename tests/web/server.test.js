// hostsim serve as a hostile or careless web client meets it: bodies and
// headers of any size and framing, slow senders, many connections at once,
// pipelined requests, other sites' pages, a port already in use. Written
// byte for byte over plain sockets against the command as a user starts it.
//
//   node server.test.js --hostsim build/linux/bin/hostsim
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { startServer, connect, readAll, exchange, statuses, sleep } = require('./serve.js');

// One request on its own connection: { status, headers, body }.
async function request(url, method, target, { headers = {}, body = '' } = {}) {
  const host = new URL(url).host;
  const lines = [`${method} ${target} HTTP/1.1`, `Host: ${host}`, 'Connection: close'];
  for (const [name, value] of Object.entries(headers)) {
    lines.push(`${name}: ${value}`);
  }
  if (body !== '' || method === 'POST') {
    lines.push(`Content-Length: ${Buffer.byteLength(body)}`);
  }
  const { text } = await exchange(url, `${lines.join('\r\n')}\r\n\r\n${body}`);
  const split = text.indexOf('\r\n\r\n');
  const head = text.slice(0, split);
  return {
    status: statuses(head)[0],
    headers: Object.fromEntries(head.split('\r\n').slice(1).map((l) => {
      const colon = l.indexOf(':');
      return [l.slice(0, colon).toLowerCase(), l.slice(colon + 1).trim()];
    })),
    body: text.slice(split + 4),
  };
}

// Claims the tool as a page does; its number.
async function claim(url) {
  const answer = await request(url, 'POST', '/api/claim');
  assert.equal(answer.status, 200, answer.body);
  return String(JSON.parse(answer.body).page);
}

async function savedSession(url, page) {
  return (await request(url, 'GET', '/api/session', { headers: { 'X-Hostsim-Page': page } })).body;
}

async function withServer(options, body) {
  const { server, url, exited } = startServer(options);
  try {
    await body(await url, exited);
  } finally {
    server.kill('SIGTERM');
    await exited;
  }
}

test('every body is bounded, however it is framed', () => withServer([], async (url) => {
  const page = await claim(url);
  const host = new URL(url).host;
  const line = JSON.stringify({ line: 'move 1 1' }).replace('{', `{${' '.repeat(20000)}`);
  const head = `POST /api/do HTTP/1.1\r\nHost: ${host}\r\nX-Hostsim-Page: ${page}\r\n` +
    'Connection: close\r\n';
  const chunked = `${head}Transfer-Encoding: chunked\r\n\r\n` +
    `${Buffer.byteLength(line).toString(16)}\r\n${line}\r\n0\r\n\r\n`;
  const lengths = `${head}Content-Length: ${Buffer.byteLength(line)}\r\n\r\n${line}`;
  for (const bytes of [chunked, lengths]) {
    assert.deepEqual(statuses((await exchange(url, bytes)).text), [413]);
  }
  assert.doesNotMatch(await savedSession(url, page), /move 1 1/);
}));

test('a port in use is not had: status 2', () => withServer([], async (url) => {
  const { port } = new URL(url);
  const second = startServer(['--port', port]);
  const timeout = sleep(5000).then(() => ({ code: 'still running' }));
  const { code, errors } = await Promise.race([second.exited, timeout]);
  second.server.kill('SIGTERM');
  assert.equal(code, 2, errors);
  assert.match(errors, new RegExp(`cannot listen on 127\\.0\\.0\\.1 port ${port}`));
}));

test('pages of other sites change nothing', () => withServer([], async (url) => {
  const page = await claim(url);
  const own = new URL(url).origin;
  for (const headers of [
    { Origin: 'http://example.com' },
    { Origin: 'null' },
    { Origin: own.replace('127.0.0.1', 'localhost') },
    { 'Sec-Fetch-Site': 'cross-site' },
    { 'Sec-Fetch-Site': 'same-site' },
    { Origin: own, 'Sec-Fetch-Site': 'cross-site' },
  ]) {
    assert.equal((await request(url, 'POST', '/api/claim', { headers })).status, 403, JSON.stringify(headers));
    const line = JSON.stringify({ line: 'click 3 4' });
    const played = await request(url, 'POST', '/api/do',
      { headers: { ...headers, 'X-Hostsim-Page': page }, body: line });
    assert.equal(played.status, 403, JSON.stringify(headers));
  }
  // The page that drives the tool still does, and its own requests pass.
  const line = JSON.stringify({ line: 'click 3 4' });
  const headers = { Origin: own, 'Sec-Fetch-Site': 'same-origin', 'X-Hostsim-Page': page };
  assert.equal((await request(url, 'POST', '/api/do', { headers, body: line })).status, 200);
  assert.match(await savedSession(url, page), /\nclick 3 4\n/);
}));

test('methods other than GET and POST are not allowed', () => withServer([], async (url) => {
  for (const method of ['PUT', 'DELETE', 'PATCH']) {
    for (const target of ['/', '/api/do', '/api/state']) {
      const answer = await request(url, method, target, { body: '{}' });
      assert.equal(answer.status, 405, `${method} ${target}`);
      assert.match(answer.headers.allow, /GET|POST/);
    }
  }
  assert.equal((await request(url, 'POST', '/page.css')).status, 405);
  const page = { 'X-Hostsim-Page': await claim(url) };
  assert.equal((await request(url, 'GET', '/api/do', { headers: page })).status, 405);
  assert.equal((await request(url, 'POST', '/api/state', { headers: page })).status, 405);
  assert.equal((await request(url, 'GET', '/no-such-page')).status, 404);
}));

test('the headers are bounded as a whole', () => withServer([], async (url) => {
  const host = new URL(url).host;
  const many = Array.from({ length: 2000 }, (_, i) => `X-Filler-${i}: ${'y'.repeat(80)}\r\n`).join('');
  const { text } = await exchange(url, `GET /page.css HTTP/1.1\r\nHost: ${host}\r\n${many}Connection: close\r\n\r\n`);
  assert.deepEqual(statuses(text), [431]);
}));

test('pipelined requests are each answered, in order', () => withServer([], async (url) => {
  const host = new URL(url).host;
  const one = (target, close) => `GET ${target} HTTP/1.1\r\nHost: ${host}\r\n${close ? 'Connection: close\r\n' : ''}\r\n`;
  const { text } = await exchange(url, one('/page.css') + one('/nothing-here') + one('/page.js', true));
  assert.deepEqual(statuses(text), [200, 404, 200]);
  assert.match(text, /text\/css[^]*no such page[^]*javascript/);
}));

test('slow senders neither block the others nor keep their connections', () => withServer([], async (url) => {
  const host = new URL(url).host;
  // Eight connections that send one header line a second, for ten seconds.
  const slow = await Promise.all(Array.from({ length: 8 }, () => connect(url)));
  const closed = slow.map((socket) => readAll(socket, 12));
  const dribbling = slow.map(async (socket, i) => {
    socket.write(`GET /page.css HTTP/1.1\r\nHost: ${host}\r\n`);
    for (let s = 0; s < 10 && !socket.destroyed; ++s) {
      await sleep(1000);
      socket.write(`X-Slow-${i}-${s}: still here\r\n`);
    }
  });
  await sleep(500);
  const started = Date.now();
  const { text, answered } = await exchange(url, `GET /page.css HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`, 3);
  assert.ok(answered, `no answer within 3 s while others dawdle (${Date.now() - started} ms)`);
  assert.deepEqual(statuses(text), [200]);
  // Each slow request has five seconds to arrive as a whole.
  for (const result of await Promise.all(closed)) {
    assert.ok(result.answered, 'a slow sender kept its connection for 12 s');
  }
  await Promise.all(dribbling);
}));

test('many connections at once are each answered', () => withServer([], async (url) => {
  const host = new URL(url).host;
  const sockets = await Promise.all(Array.from({ length: 400 }, () => connect(url)));
  const results = sockets.map((socket) => readAll(socket, 10));
  for (const socket of sockets) {
    socket.write(`GET /page.css HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`);
  }
  const unanswered = (await Promise.all(results)).filter((r) => statuses(r.text).length !== 1);
  assert.equal(unanswered.length, 0);
}));

test('a session that cannot be read starts no server: status 2', async () => {
  const fs = require('node:fs');
  const os = require('node:os');
  const path = require('node:path');
  const bad = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'hostsim-serve-')), 'bad.hostsim');
  fs.writeFileSync(bad, 'line 0 0 10\n');
  for (const [file, message] of [[bad, /bad\.hostsim:1:12: line X1 Y1 X2 Y2/], [`${bad}.none`, /cannot read/]]) {
    const { exited } = startServer(['--session', file]);
    const { code, errors } = await exited;
    assert.equal(code, 2, errors);
    assert.match(errors, message);
  }
});
