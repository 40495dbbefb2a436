# Convenience front end over CMake + Ninja.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	cd examples && ../$(BUILD_DIR)/ui/dorvane

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j 2

bench: build
	$(BUILD_DIR)/bench/dorvane_core_bench

clean:
	rm -rf $(BUILD_DIR)
