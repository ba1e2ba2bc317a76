# make play: install what is missing, build, and play in a window.
# make test: install what is missing, build, and run the whole test suite.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test build deps configure bench clean package

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/perfect-torque $(ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/*_bench; do echo "== $$b"; $$b; done

# A .deb of the game (binaries, content, desktop entry, icons) in $(BUILD)/package.
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls package/*.deb

clean:
	rm -rf $(BUILD)
