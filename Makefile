# Convenience front end over CMake + Ninja.
BUILD_DIR ?= build
SAN_DIR ?= build-san
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all deps test-deps configure build run test test-plain test-sanitized check-fresh package fuzz bench clean \
        windows-deps windows test-windows release

all: build

# The Debian packages that building, running and packaging need; test-deps
# adds those that the tests and the checks below run.
deps:
	@sh scripts/setup/install-deps.sh

test-deps:
	@sh scripts/setup/install-deps.sh --tests

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	cd examples && ../$(BUILD_DIR)/ui/dorvane

# The tests of the normal build, then those of a build by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, with a short run of each
# fuzzer; docs/testing.md says which tests run in which. In a new random order
# each time, so that a test depending on another's order fails here rather
# than by chance elsewhere.
test: test-plain test-sanitized

test-plain: test-deps build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --schedule-random -j 2

$(SAN_DIR)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DDORVANE_SANITIZE=ON -DDORVANE_BUILD_FUZZ=ON -DDORVANE_BUILD_BENCH=OFF $(CMAKE_FLAGS)

test-sanitized: test-deps $(SAN_DIR)/build.ninja
	cmake --build $(SAN_DIR)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(SAN_DIR) --output-on-failure --schedule-random -j 2

# The README's test and run lines and `make package` in a fresh Debian root
# (needs root; never part of `make test`; docs/testing.md, A fresh machine):
# Debian 12, or the release RELEASE names (bookworm, trixie or forky), e.g.
# `make check-fresh RELEASE=forky`.
check-fresh:
	$(if $(RELEASE),CHECK_FRESH_RELEASE=$(RELEASE) )sh scripts/setup/check-fresh.sh

# A longer fuzzing session: FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 600
fuzz: test-deps $(SAN_DIR)/build.ninja
	cmake --build $(SAN_DIR)
	cd $(SAN_DIR)/fuzz && for t in fuzz_parse_number fuzz_fi_table fuzz_format_distance fuzz_speed_filter; do \
	    mkdir -p corpus-$$t && ./$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        corpus-$$t $(CURDIR)/fuzz/corpus/$$t || exit 1; done

# Two builds of HEAD must give the same package bytes: the Debian packages
# built twice by Debian's reprotest from HEAD's source package, which varies
# the time, time zone, locale, umask, build path, file order and more between
# them; the Windows installer and zip, where the Windows Qt is built, twice by
# hand. diffoscope shows what differs. `make test` runs a lighter form of it
# (packaging.reproducible: one varied build, compared with the package that
# the other package tests check).
.PHONY: check-reproducible
check-reproducible: test-deps
	sh scripts/release/check-reproducible.sh

# The Debian source and binary packages, built by dpkg-buildpackage for the
# Debian release the machine runs, in $(BUILD_DIR)/package
# (scripts/release/debian-package.sh).
package: deps
	nice sh scripts/release/debian-package.sh $(BUILD_DIR)/package -jauto

# Benchmarks, never part of `make test`: the core beside the standard library,
# one Calculate through the window beside the core alone, and start-up beside
# a plain Qt program (STARTUP_RUNS alternating runs each, under Xvfb).
STARTUP_RUNS ?= 20
bench: test-deps build
	$(BUILD_DIR)/bench/dorvane_core_bench
	sh scripts/testing/run-in-xvfb.sh $(BUILD_DIR)/bench/dorvane_calculate_bench
	sh scripts/testing/run-in-xvfb.sh $(BUILD_DIR)/bench/startup/dorvane_startup_runner $(STARTUP_RUNS) \
	    $(BUILD_DIR)/bench/startup/dorvane_startup_dorvane $(BUILD_DIR)/bench/startup/dorvane_startup_anchor

# Windows, cross-built with MinGW-w64 against Qt 6.8 built once from Debian
# 13's source (scripts/windows/build-qt-windows.sh, cached in ~/.cache/dorvane), and tested
# under Wine. On Debian 13 and later all of it runs on this machine; on Debian 12, whose
# MinGW-w64 is too old for that Qt, in a Debian 13 root made for it
# (scripts/windows/windows-root.sh, cached there too). Nothing here runs for the
# Linux targets above.
WIN_DIR ?= build-windows
QT_WINDOWS = $(shell sh scripts/windows/build-qt-windows.sh --prefix)
IN_WINDOWS_ROOT = sh scripts/windows/windows-root.sh

# The Windows build's packages (build-qt-windows.sh installs them first), then Qt.
windows-deps:
	@$(IN_WINDOWS_ROOT) nice -n 19 sh scripts/windows/build-qt-windows.sh

# $(WIN_DIR)/Dorvane: the program with every DLL and plugin beside it; and in
# $(WIN_DIR) dorvane-<version>-win64.exe (the installer) and .zip.
windows: windows-deps
	$(IN_WINDOWS_ROOT) sh scripts/windows/build-windows.sh $(WIN_DIR) $(QT_WINDOWS) $(CMAKE_FLAGS)

# The way into the Debian 13 root; the Windows tests under Wine and Xvfb, then
# the installer in a fresh Wine prefix.
test-windows: windows
	sh tests/windows/windows-root-test.sh
	$(IN_WINDOWS_ROOT) sh scripts/testing/test-windows.sh $(WIN_DIR) $(QT_WINDOWS)

# dist/: the Debian source and binary packages, the Windows installer and
# zip, the source of the Qt the Windows build ships, and SHA256SUMS. With
# DORVANE_SIGN_CERT and DORVANE_SIGN_KEY (scripts/release/sign-windows.sh) the Windows
# programs are signed.
release: package windows
	$(IN_WINDOWS_ROOT) sh scripts/release/release.sh $(BUILD_DIR)/package $(WIN_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(WIN_DIR) dist
