# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: configure build test run screenshot install package clean

# Each target installs the Debian packages of the parts of the work it does, and no others.
DEPS = @bash scripts/install-deps.sh

# WERROR=1 turns the project's warnings into errors, as continuous integration builds.
WERROR ?=
WERROR_FLAG = -DDELTAQ_WERROR=$(if $(WERROR),ON,OFF)

# Configures the build folder $(1) with the further cache settings $(2). Every build of the project
# is configured here: optimised with debug information unless $(2) says otherwise, warnings as
# errors when WERROR=1.
configure_in = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG) $(2) >/dev/null

# The default build compiles each target's files together (a unity build), which halves the time of a
# fresh build; the sanitizer build compiles them one by one, so a file missing an include still fails.
configure:
	@$(call configure_in,$(BUILD_DIR),-DCMAKE_UNITY_BUILD=ON)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The test tools are installed while the build runs: the build needs none of them.
test:
	$(DEPS) build python
	$(DEPS) test -- $(MAKE) --no-print-directory build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Builds the window program alone, not the tests, so that it starts sooner.
run:
	$(DEPS) build
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Project1
	@$(BUILD_DIR)/ui/Project1

# A PNG of the main window under a virtual display at 96 dpi; SCALE=2 for a high-density one.
SCALE ?= 1
screenshot:
	$(DEPS) build test
	@$(MAKE) --no-print-directory build
	@bash scripts/screenshot.sh $(BUILD_DIR)/ui/Project1 $(BUILD_DIR)/screenshot$(if $(filter-out 1,$(SCALE)),-$(SCALE)x).png $(SCALE)

# Installs under PREFIX (the configured prefix, /usr/local, when not given), staged under DESTDIR.
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the program in the build folder.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Every build folder: the default ones and any other that a *_DIR setting names. The source folder
# itself is never one of them, whatever a setting says.
BUILD_FOLDERS = $(filter-out . ./ .. ../ / $(CURDIR) $(CURDIR)/,$(sort build build-bench build-sanitize build-fuzz \
  build-windows build-aarch64 build-web $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) \
  $(AARCH64_DIR) $(WEB_DIR)))
clean:
	@rm -rf $(BUILD_FOLDERS)

# The Linux deltaq of $(BUILD_DIR) alone, which the Windows, ARM and web builds are compared with.
.PHONY: reference-deltaq
reference-deltaq:
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target deltaq

# The README's map of ΔQ over a range whose largest error lies inside an edge, drawn by deltaq itself.
EXAMPLE_RANGE := T1Edit=-40 T2Edit=20 P1Edit=100 P2Edit=10000 PaEdit=100 \
  N2Edit=2,36 CO2Edit=0,43 RoEdit=0,6991 NewN2Edit=4,77 NewCO2Edit=3,44 NewRoEdit=0,7311
.PHONY: example-map
example-map:
	$(DEPS) build
	@$(MAKE) --no-print-directory build
	@mkdir -p docs
	@$(BUILD_DIR)/cli/deltaq --sep , --scan 101 --map docs/range-map.svg $(EXAMPLE_RANGE)

# Benchmarks, in their own optimised build: the numeric core against the C library, one whole
# calculate command, deltaq --batch over generated cases, deltaq --table over the same cases, and a
# workbook of 100 000 rows written and read back. Figures are printed, never judged.
BENCH_DIR ?= build-bench
BENCH_REPETITIONS ?= 15
.PHONY: bench bench-build
bench-build:
	$(DEPS) build bench
	@$(call configure_in,$(BENCH_DIR),-DDELTAQ_BENCHMARKS=ON -DBUILD_TESTING=OFF)
	@cmake --build $(BENCH_DIR) -j $(JOBS)

bench: bench-build
	@bash scripts/bench-calc.sh $(BENCH_DIR)/bench/calc_bench $(BENCH_REPETITIONS)
	@bash scripts/bench-batch.sh $(BENCH_DIR)/cli/deltaq $(BENCH_OTHER_DELTAQ)
	@bash scripts/bench-table.sh $(BENCH_DIR)/cli/deltaq
	@if [ -x $(BENCH_DIR)/bench/workbook_bench ]; then bash scripts/bench-workbook.sh $(BENCH_DIR)/bench/workbook_bench $(BENCH_DIR)/cli/deltaq; fi

# The whole test suite built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# its own build folder. Only third-party leaks are suppressed (scripts/lsan-suppressions.txt).
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_SETTINGS := -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
.PHONY: test-sanitize
test-sanitize:
	$(DEPS) build python test
	@$(call configure_in,$(SANITIZE_DIR),$(SANITIZE_SETTINGS))
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/ over the calc library, both built with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, each run for FUZZ_SECONDS from the seed corpus
# in fuzz/corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
FUZZ_SETTINGS := -DCMAKE_CXX_COMPILER=clang++-14 -DDELTAQ_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
.PHONY: fuzz
fuzz:
	$(DEPS) fuzz
	@$(call configure_in,$(FUZZ_DIR),$(FUZZ_SETTINGS))
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Start-up as a user feels it: the program against a bare Qt 6 window with as many controls, each
# started many times under its own virtual display (RUNS), to the window mapped, with peak memory.
.PHONY: bench-startup
bench-startup: bench-build
	@bash scripts/bench-startup.sh $(BENCH_DIR)/bench/map_watch $(BENCH_DIR)/ui/Project1 $(BENCH_DIR)/bench/bare_window \
	  $(BENCH_STARTUP_OTHERS)

# The Windows program, cross-built with MinGW-w64 into its own folder; its tests run under Wine with
# a prefix inside that folder and a virtual display of their own. deltaq.exe is compared with the
# Linux deltaq of $(BUILD_DIR).
WINDOWS_DIR ?= build-windows
.PHONY: windows test-windows package-windows installer screenshot-windows bench-startup-windows
windows:
	$(DEPS) windows
	@$(call configure_in,$(WINDOWS_DIR),-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DDELTAQ_LINUX_DELTAQ=$(CURDIR)/$(BUILD_DIR)/cli/deltaq)
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

test-windows:
	$(DEPS) build windows
	@$(MAKE) --no-print-directory reference-deltaq
	@$(MAKE) --no-print-directory windows
	@bash scripts/test-windows.sh $(WINDOWS_DIR) $(JOBS)

# deltaq-setup-VERSION.exe (NSIS) and a ZIP of the two programs, in $(WINDOWS_DIR).
package-windows installer:
	$(DEPS) windows
	@$(MAKE) --no-print-directory windows
	@ls $(WINDOWS_DIR)/deltaq-setup-*.exe $(WINDOWS_DIR)/deltaq-*-windows-x86_64.zip

# A PNG of the Win32 window under Wine and a virtual display at 96 dpi; DPI=144 or DPI=192 for a
# screen scaled by 150 % or 200 %.
DPI ?= 96
screenshot-windows:
	$(DEPS) windows
	@$(MAKE) --no-print-directory windows
	@bash scripts/screenshot-windows.sh $(WINDOWS_DIR) \
	  $(WINDOWS_DIR)/screenshot-windows$(if $(filter-out 96,$(DPI)),-$(DPI)dpi).png $(DPI)

# Start-up under Wine: Project1.exe against a bare Win32 window with as many controls of each kind,
# each started many times (RUNS) to its window shown. Figures are printed, never judged.
bench-startup-windows:
	$(DEPS) windows
	@$(MAKE) --no-print-directory windows
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target startup_watch bare_window
	@bash scripts/bench-startup-windows.sh $(WINDOWS_DIR)

# extended::Extended against this machine's x87 on 10^8 operand pairs per operation (make test runs 10^6).
.PHONY: test-extended-long
test-extended-long:
	$(DEPS) build
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target extended_x87_tests
	@DELTAQ_EXTENDED_LONG=1 $(BUILD_DIR)/extended/tests/extended_x87_tests

# The numeric core and deltaq cross-built for 64-bit ARM into their own folder, their tests run under
# qemu, and deltaq compared with this machine's deltaq of $(BUILD_DIR), case for case.
AARCH64_DIR ?= build-aarch64
.PHONY: test-aarch64
test-aarch64:
	$(DEPS) build aarch64
	@$(MAKE) --no-print-directory reference-deltaq
	@$(call configure_in,$(AARCH64_DIR),-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DDELTAQ_CORE_ONLY=ON \
	  -DDELTAQ_LINUX_DELTAQ=$(CURDIR)/$(BUILD_DIR)/cli/deltaq)
	@cmake --build $(AARCH64_DIR) -j $(JOBS)
	@cd $(AARCH64_DIR) && ctest --output-on-failure -j $(JOBS)

# The web page, $(WEB_DIR)/deltaq.html: one file holding the core compiled to WebAssembly by Debian's
# emscripten, the window of form/'s table and the map of deltaq. Node finds emscripten's JavaScript
# tools through NODE_PATH whichever node is installed.
WEB_DIR ?= build-web
WEB_ENV := NODE_PATH=/usr/share/nodejs
EMSCRIPTEN_TOOLCHAIN := /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
.PHONY: web test-web screenshot-web
web:
	$(DEPS) web
	@$(WEB_ENV) $(call configure_in,$(WEB_DIR),-DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF)
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

# The page driven in headless Chromium, its cases compared with the deltaq of $(BUILD_DIR), and
# audited by axe-core when npm can install it (the audit's test is skipped otherwise).
AXE_DIR = $(WEB_DIR)/axe
AXE := $(AXE_DIR)/node_modules/axe-core/axe.min.js
test-web:
	$(DEPS) build web test-web
	@$(MAKE) --no-print-directory reference-deltaq
	@$(MAKE) --no-print-directory web
	@[ -f $(AXE) ] || ! command -v npm >/dev/null || \
	  npm install --prefix $(AXE_DIR) --no-save --no-audit --no-fund axe-core@4.14.1 >/dev/null
	@DELTAQ_PAGE=$(WEB_DIR)/deltaq.html DELTAQ_FORM_JSON=$(WEB_DIR)/form.json DELTAQ_CLI=$(BUILD_DIR)/cli/deltaq \
	  DELTAQ_AXE=$(AXE) /usr/bin/python3 -m pytest -q -p no:cacheprovider web/tests

# The README's pictures of the page in headless Chromium, its language Russian: the example range
# of example-map calculated, and the table area with a year of analyses pasted.
screenshot-web:
	$(DEPS) web test-web
	@$(MAKE) --no-print-directory web
	@/usr/bin/python3 web/screenshot.py $(WEB_DIR)/deltaq.html docs/web-page.png $(EXAMPLE_RANGE)
	@/usr/bin/python3 web/screenshot_table.py $(WEB_DIR)/deltaq.html docs/web-table.png

# The page's size, the time from opening it to a usable form with the layouts it took, on a desktop
# and on a phone's screen, of one click with the map redrawn, and of 10 000 rows pasted into its
# table, in headless Chromium. Figures are printed, never judged.
.PHONY: bench-web
bench-web:
	$(DEPS) web test-web
	@$(MAKE) --no-print-directory web
	@/usr/bin/python3 web/bench_page.py $(WEB_DIR)/deltaq.html
	@/usr/bin/python3 web/bench_table.py $(WEB_DIR)/deltaq.html
