# Tapeline's front door.
#   make run     build the plug-in and hostsim (linux preset) and play the demo session
#   make test    build and run the tests of the linux preset
#   make check   all four presets, all tests, the format and clang-tidy checks, the targets compared (what CI runs)
#   make compare-targets   the tool's builds for x86-64, i386 and Windows compared (hostsim compare)
#   make bench   build and run the benchmarks (linux and linux-i386 presets), then the goal table
#   make serve   build, then measure with the tool in a browser (hostsim serve; PORT=0 picks a free port,
#                SESSION=FILE starts from that session's drawing)
#   make format  reformat every source file in place
#   make tidy    run clang-tidy over the sources (linux preset's compile commands)
#   make fuzz    build the fuzz targets (linux-fuzz preset, clang) and run each for FUZZ_SECONDS (60)

PRESETS := linux linux-asan linux-i386 win32
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOURCES = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null)
# Each stage's time; make check prints them at its end.
TIMES := build/stage-times.txt
STAGE = scripts/timed $(TIMES)

.PHONY: run serve test check check-start compare-targets bench format format-check tidy deps fuzz $(addprefix build-,$(PRESETS)) $(addprefix test-,$(PRESETS))

deps:
	@$(STAGE) install-deps scripts/install-deps

$(addprefix build-,$(PRESETS)): build-%: deps
	cmake --preset $* >/dev/null
	$(STAGE) build-$* cmake --build --preset $* -j $(JOBS)

$(addprefix test-,$(PRESETS)): test-%: build-%
	$(STAGE) test-$* ctest --preset $* -j $(JOBS) --timeout 600

run: build-linux
	build/linux/bin/hostsim run examples/demo.hostsim --svg build/demo.svg
	@echo "picture of the final state: build/demo.svg"

serve: build-linux
	build/linux/bin/hostsim serve --port $(or $(PORT),0) $(if $(SESSION),--session $(SESSION))

test: test-linux

check: check-start format-check tidy $(addprefix test-,$(PRESETS)) compare-targets fuzz
	@$(STAGE) --report
# CI fuzzes each target briefly.
check: FUZZ_SECONDS = 15

check-start:
	@rm -f $(TIMES)

# The example sessions and 300 random ones on the three targets' builds.
compare-targets: build-linux build-linux-i386 build-win32
	$(STAGE) compare-targets scripts/compare-targets

# Each build keeps its results; the goal table puts them side by side
# (bench/BenchGoals.def). BENCH_FLAGS go to both runs, e.g.
# BENCH_FLAGS=--benchmark_filter=DrawEvent.
BENCH_BUILDS := linux-i386 linux
bench: $(addprefix build-,$(BENCH_BUILDS))
	$(foreach b,$(BENCH_BUILDS),build/$(b)/bin/tapeline_bench $(BENCH_FLAGS) --results=build/$(b)/bench-results.txt &&) true
	build/linux/bin/tapeline_bench --goal-table $(foreach b,$(BENCH_BUILDS),build/$(b)/bench-results.txt)

format:
	clang-format -i $(SOURCES)

format-check: deps
	@$(STAGE) format-check clang-format --dry-run --Werror $(SOURCES)

fuzz: deps
	cmake --preset linux-fuzz >/dev/null
	$(STAGE) build-linux-fuzz cmake --build --preset linux-fuzz -j $(JOBS)
	$(STAGE) fuzz fuzz/run-fuzzers build/linux-fuzz $(FUZZ_SECONDS)

tidy: build-linux
	$(STAGE) tidy scripts/run-clang-tidy build/linux
