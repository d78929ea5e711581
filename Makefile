# The two commands of the project: `make run` builds and starts tavo, `make test` builds
# and runs the test suite. Both install the Debian packages the build needs when missing.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build configure deps clean

# build/bin comes first on PATH, so that a print command such as 'tavo-pdf | lp' finds the
# tavo-pdf of this build.
run: build
	cd $(BUILD_DIR)/bin && PATH="$$PWD:$$PATH" ./tavo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

deps:
	@bash tools/install-deps.sh

clean:
	rm -rf $(BUILD_DIR)
