// hostsim/serve/Serve.h
//
// `hostsim serve`: the tool in a browser. A small
// HTTP server bound to the loopback address only serves one embedded page
// (hostsim/web/) and a JSON API through which the page plays the session a
// person makes there (ServeSession.h), on the one thread that calls the
// plug-in (ServeWorker.h). Port 0 picks a free port; the URL is printed at
// start. One page drives the tool at a time: a page that
// opens takes the tool over, and the page it took it from is told so at its
// next request (while the preferences dialog is open, a new page is told
// that the tool is busy instead). Requests are bounded in size and rate.
// The API is written down in docs/hostsim.md.
//
//   ServeTool(plugin->Main(), plugin->Path(), 0);
//   // prints "hostsim serve: http://127.0.0.1:PORT/", runs until SIGINT or
//   // SIGTERM, then true
#pragma once

#include <string>

#include "hostsim/model/PluginLoader.h"

// Serves the plug-in whose main is given (its cursors read from
// pluginPath) on the port (0: a free one) until SIGINT or SIGTERM: true; or
// false, with a message, when the port cannot be had.
bool ServeTool(PluginMainProc main, const std::string& pluginPath, int port);
