# The commands of the project. Each first installs the Debian packages it needs when they are
# missing (tools/install-deps.sh: as root through apt-get, otherwise it prints the command).
#
#   make run       build what running needs, then start tavo in run/ (build/bin first on PATH)
#   make test      build everything, then run the whole test suite
#   make install   install into PREFIX (default /usr/local); DESTDIR is honoured
#   make uninstall remove what the last make install put there
#   make package   build the Debian package build/tavo_VERSION_ARCH.deb (MAINTAINER="Name <address>"
#                  sets its maintainer field)
#   make clean     remove the build directory; run/ and the files in it stay
BUILD_DIR ?= build
RUN_DIR ?= run
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
MAINTAINER ?=

build_dir := $(abspath $(BUILD_DIR))

.PHONY: run test install uninstall package build-run deps-run deps-test clean

run: build-run
	@mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && PATH="$(build_dir)/bin:$$PATH" "$(build_dir)/bin/tavo"

# The test suite and the benchmarks are switched on here, also in a build directory that
# `make run` configured without them.
test: deps-test
	cmake -S . -B $(BUILD_DIR) -DTAVO_BUILD_TESTS=ON -DTAVO_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build-run
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# The files and the directories the last install put there, below its own DESTDIR and
# prefix (cmake/Uninstall.cmake).
uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

# The package's programs are linked dynamically, also in a build directory that was
# configured with TAVO_STATIC.
package: deps-package
	$(configure_new)
	cmake -S . -B $(BUILD_DIR) -DTAVO_STATIC=OFF \
	  $(if $(MAINTAINER),-DTAVO_PACKAGE_MAINTAINER="$(MAINTAINER)")
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavo-run
	cd $(BUILD_DIR) && cpack -G DEB

# A new build directory is configured without the test suite, so that running needs neither
# the test packages nor the time to build the tests; an existing one is kept as it is. Either
# way only the target tavo-run is built.
configure_new = @test -f $(BUILD_DIR)/CMakeCache.txt || \
  cmake -S . -B $(BUILD_DIR) -DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS)

build-run: deps-run
	$(configure_new)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavo-run

deps-run:
	@bash tools/install-deps.sh run

deps-test:
	@bash tools/install-deps.sh test

# dpkg-shlibdeps finds the package's shared-library dependencies.
deps-package:
	@bash tools/install-deps.sh run dpkg-dev

clean:
	rm -rf $(BUILD_DIR)
