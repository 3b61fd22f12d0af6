#!/usr/bin/env bash
# Installs the build into a scratch prefix, then builds and runs a project
# outside the tree that finds the package with find_package(Tapeline). The
# arguments after the first two go to the consumer's configuration (its
# compiler flags, say), which names nothing of the library's own.
#   check-install.sh BUILD_DIR CONSUMER_SOURCE_DIR [CMAKE_ARGS...]
set -euo pipefail
build=$1 consumer=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$consumer" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$scratch/prefix" "$@" >/dev/null
cmake --build "$scratch/build" >/dev/null
"$scratch/build/consumer"
