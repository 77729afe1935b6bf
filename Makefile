# make run   installs missing packages, builds and starts the game in a window
# make test  installs missing packages, builds and runs every test (also under ASan/UBSan)
# make web   builds the game for browsers into build-web/ (open build-web/index.html through a static server)
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
WEB_BUILD ?= build-web
# Our own builds treat every warning as an error; a plain cmake build shows them as warnings.
STRICT := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
JOBS ?= $(shell nproc)

.PHONY: deps build build-asan build-release web run test test-fast bench fuzz soak format clean

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIO_WEB_BUILD=$(abspath $(WEB_BUILD)) $(STRICT) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRIO_SANITIZE=ON $(STRICT) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Built, not run: a Release build (-O3) must stay free of warnings too.
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTRIO_BENCH=OFF $(STRICT) >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The game for browsers: $(WEB_BUILD)/index.html with trio.js, trio.wasm, trio.data and the
# pictures and sounds, to be opened through any static server. Debian's emscripten finds its
# JavaScript optimiser's parser (node-acorn) through NODE_PATH.
web: deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(STRICT) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

run: build
	./$(BUILD)/trio

# The browser journey (label web) plays $(WEB_BUILD) in headless Chromium beside the desktop.
test: build build-asan build-release web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The optimised suite without the slow colour-link regeneration.
test-fast: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

bench: build
	./$(BUILD)/bench/trio_bench

# Reliability over time: the kill storm with SOAK_KILLS kills, then SOAK_MINUTES of headless
# random play with the resident memory sampled every minute (a Markdown report at the end).
# Both run even when the first fails; the target fails when either does.
SOAK_KILLS ?= 1000
SOAK_MINUTES ?= 60
soak: build
	@status=0; \
	(cd $(BUILD) && TRIO_KILL_STORM_KILLS=$(SOAK_KILLS) ./tests/app_tests --gtest_filter='KillStorm.*') || status=1; \
	./tools/soak.py --trio $(BUILD)/trio --minutes $(SOAK_MINUTES) || status=1; \
	exit $$status

# Each parser of outside data for FUZZ_SECONDS seconds (clang's libFuzzer), one target per
# configuration table, each seeded from the shipped files; ends with the executions per target.
FUZZ_SECONDS ?= 30
FUZZ_MAX_LEN ?= 4096
FUZZ_OUT = build-fuzz/out
fuzz:
	@./tools/install-deps.sh clang libclang-rt-dev
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIO_FUZZ=ON -DTRIO_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	rm -rf $(FUZZ_OUT) && mkdir -p $(FUZZ_OUT)/corpus
	./tools/fuzz_corpus.py assets $(FUZZ_OUT)/corpus $(FUZZ_MAX_LEN)
	for f in build-fuzz/*_fuzz; do n=$$(basename $$f); mkdir -p $(FUZZ_OUT)/corpus/$$n; \
	  $$f $(FUZZ_OUT)/corpus/$$n -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) \
	    -artifact_prefix=$(FUZZ_OUT)/$$n- 2>$(FUZZ_OUT)/$$n.log || { tail -40 $(FUZZ_OUT)/$$n.log; exit 1; }; done
	@echo "| target | executions in $(FUZZ_SECONDS) s | corpus files |"; echo "|---|---|---|"; \
	for f in build-fuzz/*_fuzz; do n=$$(basename $$f); \
	  echo "| $$n | $$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' $(FUZZ_OUT)/$$n.log) | $$(ls $(FUZZ_OUT)/corpus/$$n | wc -l) |"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(WEB_BUILD)
