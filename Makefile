# make run   installs missing packages, builds and starts the game in a window
# make test  installs missing packages, builds and runs every test (also under ASan/UBSan)
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
# Our own builds treat every warning as an error; a plain cmake build shows them as warnings.
STRICT := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
JOBS ?= $(shell nproc)

.PHONY: deps build build-asan build-release run test test-fast bench fuzz format clean

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRIO_SANITIZE=ON $(STRICT) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Built, not run: a Release build (-O3) must stay free of warnings too.
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTRIO_BENCH=OFF $(STRICT) >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

run: build
	./$(BUILD)/trio

test: build build-asan build-release
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The optimised suite without the slow colour-link regeneration.
test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

bench: build
	./$(BUILD)/bench/trio_bench

# Each parser of outside data for FUZZ_SECONDS seconds (clang's libFuzzer).
FUZZ_SECONDS ?= 30
fuzz:
	@./tools/install-deps.sh clang libclang-rt-dev
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIO_FUZZ=ON -DTRIO_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	for f in build-fuzz/*_fuzz; do $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD)
