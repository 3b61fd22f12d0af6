// hostsim/cli/Commands.h
//
// hostsim's subcommands, one file each, on one command line (CLI11): each
// adds its subcommand, its options and their help, and the action that runs
// it once the line is parsed. The action's exit status goes to *status.
//
//   CLI::App hostsim;
//   ExitStatus status = ExitStatus::kOk;
//   AddRunCommand(hostsim, &status);         // hostsim run SESSION [options]
//   hostsim.parse(argc, argv);               // runs the chosen subcommand
#pragma once

#include <CLI/CLI.hpp>

#include "hostsim/cli/ExitStatus.h"

void AddRunCommand(CLI::App& hostsim, ExitStatus* status);      // cli/RunCommand.cpp
void AddValidateCommand(CLI::App& hostsim, ExitStatus* status); // cli/ValidateCommand.cpp
void AddServeCommand(CLI::App& hostsim, ExitStatus* status);    // cli/ServeCommand.cpp
void AddCompareCommand(CLI::App& hostsim, ExitStatus* status);  // cli/CompareCommand.cpp

// The bundled demo session with the plug-in beside hostsim: what `hostsim`
// without a subcommand does.
ExitStatus RunDemo();

// The plug-in path a command was given, or the plug-in beside hostsim.
std::string PluginPathOr(const std::string& given);
