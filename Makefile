# make play: install what is missing, build, and play in a window.
# make test: install what is missing, build, and run the whole test suite.
# make web: the browser build, a folder for any static web server ($(WEB_BUILD)/game/dist).
# make test-web: the browser build played in headless Chromium at a phone's size.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
WEB_BUILD ?= build-web
# The node first on the PATH may not see Debian's node modules, where emscripten's acorn lives.
WEB_ENV = NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: play test build deps configure bench clean package web test-web

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/perfect-torque $(ARGS)

# A sanitizer build reports leaks of system libraries too (D-Bus under X); the suppressions say which
# are not ours, unless LSAN_OPTIONS is already set.
LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
export LSAN_OPTIONS

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/*_bench; do echo "== $$b"; $$b; done

# A .deb of the game (binaries, content, desktop entry, icons) in $(BUILD)/package.
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls package/*.deb

clean:
	rm -rf $(BUILD)

web:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) scripts/deps-web.sh
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)/game -DCMAKE_BUILD_TYPE=Release \
	  -DPT_WEB_PREFIX=$(abspath $(WEB_BUILD))/deps/prefix $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD)/game -j $(JOBS)

test-web: web
	@scripts/test-web.sh $(WEB_BUILD)/game/dist
