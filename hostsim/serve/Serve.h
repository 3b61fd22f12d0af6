// hostsim/serve/Serve.h
//
// `hostsim serve [--plugin PATH] [--port N]`: the tool in a browser. A small
// HTTP server bound to the loopback address only serves one embedded page
// (hostsim/web/) and a JSON API through which the page plays the session a
// person makes there (ServeSession.h), on the one thread that calls the
// plug-in (ServeWorker.h). --port 0 (the default) picks a free port; the URL
// is printed at start. One page drives the tool at a time: a page that
// opens takes the tool over, and the page it took it from is told so at its
// next request (while the preferences dialog is open, a new page is told
// that the tool is busy instead). Requests are bounded in size and rate.
// The API is written down in docs/hostsim.md.
//
//   const char* args[] = {"--port", "0"};
//   ServeCommand(2, args);   // prints "hostsim serve: http://127.0.0.1:PORT/", runs until
//                            // SIGINT or SIGTERM, then 0
#pragma once

// Runs the server with the arguments after `serve`; the exit status: 0
// after a stop by signal, 2 for a usage error or a port that cannot be
// bound, 3 when the plug-in cannot be loaded.
int ServeCommand(int argc, const char* const* argv);
