// hostsim/serve/Serve.h
//
// `hostsim serve`: the tool in a browser. A small HTTP server bound to the
// loopback address only serves one embedded page (hostsim/serve/web/) and a
// JSON API through which the page plays the session a person makes there
// (ServeSession.h), on the one thread that calls the plug-in
// (ServeWorker.h). Port 0 picks a free port; the URL is printed at start.
// One page drives the tool at a time: a page that opens takes the tool over,
// and the page it took it from is told so at its next request. Requests are
// bounded in size, in the time they take to arrive and in rate, and only the
// page's own origin may change anything. The API is written down in
// docs/hostsim.md.
//
//   ServeTool(plugin->Main(), plugin->Path(), 0, {});
//   // prints "hostsim serve: http://127.0.0.1:PORT/", runs until SIGINT or
//   // SIGTERM, then true
#pragma once

#include <string>
#include <vector>

#include "hostsim/model/PluginLoader.h"
#include "hostsim/session/Session.h"

// Serves the plug-in whose main is given (its cursors read from
// pluginPath), over a document with the drawing's objects (drawing lines of
// a session), on the port (0: a free one) until SIGINT or SIGTERM: true; or
// false, with a message, when the port cannot be had.
bool ServeTool(PluginMainProc main, const std::string& pluginPath, int port,
               std::vector<Command> drawing);
