# The commands of the project. Each first installs the Debian packages it needs when they are
# missing (tools/install-deps.sh: as root through apt-get, otherwise it prints the command).
#
#   make run       build what running needs, then start tavo in run/ (build/bin first on PATH)
#   make test      build everything, then run the whole test suite
#   make install   install into PREFIX (default /usr/local); DESTDIR is honoured
#   make uninstall remove what the last make install put there
#   make package   build the Debian package build/tavo_VERSION_ARCH.deb (MAINTAINER="Name <address>"
#                  sets its maintainer field)
#   make web       build the browser site into build-web/site/ (emscripten)
#   make web-serve build it, then serve it on 127.0.0.1 (WEB_PORT, default 8437)
#   make clean     remove the build directories; run/ and the files in it stay
BUILD_DIR ?= build
RUN_DIR ?= run
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
WEB_BUILD_DIR ?= build-web
WEB_PORT ?= 8437
MAINTAINER ?=

build_dir := $(abspath $(BUILD_DIR))

.PHONY: run test install uninstall package build-run deps-run deps-test clean web web-serve \
  npm-packages

run: build-run
	@mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && PATH="$(build_dir)/bin:$$PATH" "$(build_dir)/bin/tavo"

# The test suite and the benchmarks are switched on here, also in a build directory that
# `make run` configured without them.
# The browser tests run against the site of `make web`, built first.
test: deps-test web
	cmake -S . -B $(BUILD_DIR) -DTAVO_BUILD_TESTS=ON -DTAVO_BUILD_BENCHMARKS=ON \
	  -DTAVO_WEB_SITE=$(abspath $(WEB_BUILD_DIR))/site $(CMAKE_FLAGS)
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

# The site: the program compiled by emscripten (its own configuration, cmake/Web.cmake) and
# the page's files. The page's libraries and the test driver come pinned from npm.
web: deps-web npm-packages
	@test -f $(WEB_BUILD_DIR)/CMakeCache.txt || \
	  emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	@echo "The site is in $(WEB_BUILD_DIR)/site/"

web-serve: web
	@echo "Serving the site on http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C ends)"
	cd $(WEB_BUILD_DIR)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

npm-packages: node_modules/.package-lock.json

node_modules/.package-lock.json: package.json package-lock.json
	npm ci --no-audit --no-fund --ignore-scripts

deps-web:
	@bash tools/install-deps.sh web

deps-run:
	@bash tools/install-deps.sh run

deps-test:
	@bash tools/install-deps.sh test

# dpkg-shlibdeps finds the package's shared-library dependencies.
deps-package:
	@bash tools/install-deps.sh run dpkg-dev

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR)
