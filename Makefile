# make run: install, build a release build, run the main job on a copy of the bundled sample container.
# make test: install, build with AddressSanitizer + UndefinedBehaviorSanitizer, run the tests.
# make bench-build: the release build with the benchmarks (compiled, not run); make bench also runs them.
# make fuzz: build the fuzz targets with clang and run each for FUZZ_SECONDS on a copy of its seeds.
# COMPILER=clang (make test COMPILER=clang): build with clang 14 instead of GCC, in build directories of its own.
# TEST_GROUPS=ON (make test TEST_GROUPS=ON, as CI does): compile the test files of a directory in groups of up to
# eight (a clean build compiles what they share once per group); without it every test file compiles on its own.
JOBS ?= $(shell nproc)
COMPILER ?= gcc
TEST_GROUPS ?= OFF
FUZZ_SECONDS ?= 60
CLANG := -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
ifeq ($(COMPILER),clang)
BUILD_PREFIX := build/clang-
COMPILER_OPTIONS := $(CLANG)
else ifeq ($(COMPILER),gcc)
BUILD_PREFIX := build/
COMPILER_OPTIONS :=
else
$(error COMPILER is gcc or clang)
endif
RELEASE_DIR := $(BUILD_PREFIX)release
TEST_DIR := $(BUILD_PREFIX)sanitize
FUZZ_DIR := build/fuzz

.PHONY: all deps release run test bench-build bench fuzz clean

all: release

deps:
	./scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF $(COMPILER_OPTIONS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	./scripts/demo.sh $(RELEASE_DIR)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON \
		-DQUILLET_TEST_GROUPS=$(TEST_GROUPS) $(COMPILER_OPTIONS)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# The benchmarks share the release build: switching QUILLET_BENCH only adds or drops the bench programs.
bench-build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF -DQUILLET_BENCH=ON $(COMPILER_OPTIONS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

bench: bench-build
	./scripts/bench.sh $(RELEASE_DIR)

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_TESTS=OFF -DQUILLET_FUZZ=ON $(CLANG)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	./scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build
