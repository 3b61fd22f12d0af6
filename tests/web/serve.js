// What the tests of hostsim serve share: the command line they are given,
// a server started as a user starts it, and requests written byte for byte.
//
//   const { server, url } = startServer(['--session', 'examples/drawing.hostsim']);
//   await exchange(await url, 'GET / HTTP/1.1\r\nHost: ...\r\n\r\n');  // the raw answer
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const hostsim = path.resolve(option('--hostsim', 'hostsim'));
const out = path.resolve(option('--out', '.'));
const examples = path.resolve(__dirname, '..', '..', 'examples');

// Starts `hostsim serve` with these options (a free port unless one is
// given) and resolves url with its URL, read from its first line.
function startServer(options = []) {
  const args = ['serve', ...(options.includes('--port') ? [] : ['--port', '0']), ...options];
  const server = spawn(hostsim, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (chunk) => {
    errors += chunk;
  });
  const exited = new Promise((resolve) => server.on('exit', (code) => resolve({ code, errors })));
  const url = new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (found) {
        resolve(found[0]);
      }
    });
    exited.then(({ code }) => reject(new Error(`hostsim serve ended with ${code}: ${errors}`)));
  });
  url.catch(() => {});
  return { server, url, exited };
}

// A connection to the server; resolves once connected.
function connect(url) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: hostname, port: Number(port) }, () => resolve(socket));
    socket.on('error', reject);
  });
}

// Everything the server sends on a connection, until it closes it or
// `seconds` pass; `answered` tells whether it closed.
function readAll(socket, seconds) {
  return new Promise((resolve) => {
    let text = '';
    const timer = setTimeout(() => {
      socket.destroy();
      resolve({ text, answered: false });
    }, seconds * 1000);
    socket.on('data', (chunk) => {
      text += chunk.toString('latin1');
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      resolve({ text, answered: true });
    });
  });
}

// Writes the bytes on a new connection and gives what came back by the time
// the server closed it (the bytes should ask it to, with Connection: close).
async function exchange(url, bytes, seconds = 10) {
  const socket = await connect(url);
  const all = readAll(socket, seconds);
  socket.write(bytes);
  return all;
}

// The status codes of the responses in a connection's bytes, in order.
function statuses(text) {
  return [...text.matchAll(/HTTP\/1\.1 (\d{3})/g)].map((m) => Number(m[1]));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

module.exports = { hostsim, out, examples, option, startServer, connect, readAll, exchange, statuses, sleep };
