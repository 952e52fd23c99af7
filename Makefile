# make run: install, build a release build, run the main job on a copy of the bundled sample container.
# make test: install, build with AddressSanitizer + UndefinedBehaviorSanitizer, run the tests.
# make bench-build: the release build with the benchmarks (compiled, not run); make bench also runs them.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/sanitize

.PHONY: all deps release run test bench-build bench clean

all: release

deps:
	./scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	./scripts/demo.sh $(RELEASE_DIR)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# The benchmarks share the release build: switching QUILLET_BENCH only adds or drops the bench programs.
bench-build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF -DQUILLET_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

bench: bench-build
	./scripts/bench.sh $(RELEASE_DIR)

clean:
	rm -rf build
