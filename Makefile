# Olvenar: the two commands that set up everything on a fresh Debian machine are
#   make demo    the main job (builds linux64 and runs the demo)
#   make test    every test suite on all three builds (linux64, linux32, win32 under Wine), on
#                the two sanitizer builds, and every fuzz target for 30 seconds
# and `make dist` makes the release zip for the host's users under out/dist; `make help` lists
# every target a user runs, one line each.

SHELL := /bin/bash
PRESETS := linux64 linux32 win32
SANITIZER_PRESETS := linux64-asan linux32-asan
JOBS ?= $(shell nproc)
# `make test` builds its six presets side by side, each with a third of JOBS: their serial parts
# (configuring, linking, the largest files) leave the cores to the others.
PRESET_JOBS ?= $(shell echo $$(( ($(JOBS) + 2) / 3 )))
DEMO_DIR ?= out/demo
WINE_PREFIX := $(CURDIR)/build/win32/wineprefix
# The prefix of the display and Wine server kept for the tests that need the keyboard focus.
FOCUS_PREFIX := $(CURDIR)/build/win32/wineprefix-focus
WINE_ENV = WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine made ready in a virtual X display of its own (tests/wine_session.sh).
WINE_SESSION = $(WINE_ENV) bash tests/wine_session.sh

# Debian packages the builds and tests need (amd64 unless marked). The compilers bring their own
# sanitizer runtimes; clang's (a recommendation only) is added for the clang found installed.
DEB_PACKAGES := cmake ninja-build g++ g++-multilib g++-mingw-w64-i686 binutils-mingw-w64-i686 \
  wine wine32:i386 xvfb xauth povray locales nlohmann-json3-dev libstb-dev googletest libbenchmark-dev \
  clang python3
CLANG_RUNTIME = libclang-rt-$$(clang -dumpversion | cut -d. -f1)-dev
# llvm-profdata and llvm-cov of the installed clang's own version (make fuzz-coverage).
DEB_PACKAGES += $(or $(addprefix llvm-,$(shell clang -dumpversion 2>/dev/null | cut -d. -f1)),llvm)

.PHONY: all help deps build test test-all demo bench bench-render screenshots docs-pictures clean fuzz \
  fuzz-ci fuzz-coverage dist compare-builds \
  $(addprefix build-,$(PRESETS) $(SANITIZER_PRESETS) fuzz fuzz-coverage) $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS))

all: build

demo: build-linux64  ## the main job: builds linux64 and writes a demo scene into out/demo/
	./build/linux64/bin/olvenar demo $(DEMO_DIR)

# The builds side by side, then the suites; the steps that use the win32 build's Wine prefix
# run one after another.
test:  ## every suite on the five builds, the three builds compared, every fuzz target 30 s
	$(MAKE) --no-print-directory -j $(JOBS) -O JOBS=$(JOBS) PRESET_BUILD_JOBS=$(PRESET_JOBS) test-all

# The release for the host's users: out/dist/Olvenar-VERSION-win32.zip (dist/make_dist.sh).
dist: build-win32  ## the release zip for the host's users, in out/dist
	bash dist/make_dist.sh build/win32/bin/Olvenar.dll out/dist

# The targets a user runs are those with a "## " comment after their prerequisites: one line each.
# In the rules made for every preset, $(1) stands for the preset.
help:  ## this list
	@echo "make TARGET [JOBS=N] (default: all cores), TARGET one of:"
	@sed -n 's/^\([^ :=]*\):[^=]*## \(.*\)/\1\t\2/p' $(firstword $(MAKEFILE_LIST)) | sed 's/\$$(1)/<preset>/' | \
	  awk -F'\t' '{ printf "  %-20s %s\n", $$1, $$2 }'
	@echo "<preset>: $(PRESETS) $(SANITIZER_PRESETS) (and for build-: fuzz fuzz-coverage)"

# Twice: the packages of the list first, then the runtimes that the installed compilers need. The
# builds check once, through the stamp (again after the Makefile changes or make clean);
# `make deps` checks at once.
DEPS_STAMP := build/deps.stamp
define INSTALL_DEPS
@$(call INSTALL_MISSING,$(DEB_PACKAGES))
@$(call INSTALL_MISSING,$(CLANG_RUNTIME))
@mkdir -p $(dir $(DEPS_STAMP)) && touch $(DEPS_STAMP)
endef
deps:  ## installs the Debian packages that are missing (as root; otherwise says what to run)
	$(INSTALL_DEPS)
$(DEPS_STAMP): Makefile
	$(INSTALL_DEPS)

INSTALL_MISSING = missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	if [ "$$(id -u)" != 0 ]; then \
	  echo "missing packages:$$missing; run: sudo sh -c 'dpkg --add-architecture i386 && apt-get update && apt-get install -y$$missing'"; \
	  exit 2; \
	fi; \
	echo "installing:$$missing"; \
	dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386; \
	apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing

# One explicit rule per preset (pattern rules do not apply to phony targets). Alone, a build
# takes JOBS; inside `make test`, PRESET_JOBS.
BUILD_JOBS = $(or $(PRESET_BUILD_JOBS),$(JOBS))
define BUILD_PRESET
build-$(1): $(DEPS_STAMP)  ## configures and builds one preset into build/<preset>
	cmake --preset $(1) >/dev/null
	cmake --build --preset $(1) -j $$(BUILD_JOBS)
endef
$(foreach preset,$(PRESETS) $(SANITIZER_PRESETS) fuzz fuzz-coverage,$(eval $(call BUILD_PRESET,$(preset))))

build: $(addprefix build-,$(PRESETS))  ## builds linux64, linux32 and win32 (what `make` alone does)

# A locale whose decimal mark is a comma, made inside the build folder: the exported numbers
# must keep their point under it, and the tests that switch to it must find it (a skip fails).
COMMA_LOCALE := build/locale/de_DE.UTF-8
$(COMMA_LOCALE): | $(DEPS_STAMP)
	mkdir -p build/locale
	localedef -i de_DE -f UTF-8 $@ 2>/dev/null || test -d $@
LOCALE_ENV = LOCPATH=$(CURDIR)/build/locale OLVENAR_REQUIRE_COMMA_LOCALE=1

# The linux builds' suites (the sanitizer presets set the sanitizers' options), and win32's below.
define TEST_PRESET
test-$(1): build-$(1) $(COMMA_LOCALE)  ## builds one preset and runs its tests (win32: under Wine)
	$$(LOCALE_ENV) ctest --preset $(1) -j $$(JOBS) --no-tests=error
endef
$(foreach preset,$(filter-out win32,$(PRESETS)) $(SANITIZER_PRESETS),$(eval $(call TEST_PRESET,$(preset))))

# Under Wine, in a display of their own, with a second display and Wine server for the tests that
# need the keyboard focus. ctest -N reads the programs' test lists once, before the tests start.
# Wine's C library has its own locale tables: the comma locale needs nothing made for it.
test-win32: build-win32
	$(WINE_SESSION) $(WINE_PREFIX) $(FOCUS_PREFIX) -- bash -c \
	  "ctest --preset win32 -N >/dev/null && OLVENAR_REQUIRE_COMMA_LOCALE=1 ctest --preset win32 -j $(JOBS) --no-tests=error"

test-all: $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS)) compare-builds fuzz-ci

compare-builds: build-linux64 build-linux32 build-win32 | test-win32  ## the three builds' outputs, byte for byte
	$(WINE_SESSION) $(WINE_PREFIX) -- bash -c \
	  "bash tests/compare_builds.sh $(CURDIR)/build && bash tests/compare_pad.sh $(CURDIR)/build"

bench: build-linux64  ## the benchmarks (linux64)
	@test -x build/linux64/bin/olvenar_bench || { echo "benchmarks need libbenchmark-dev (make deps)"; exit 2; }
	./build/linux64/bin/olvenar_bench

# The README's pictures, small, in out/pictures: those that the README's own examples write
# (tools/readme_pictures.sh), the real Win32 windows by the win32 build under Wine in a virtual X
# display.
SHOTS := out/screenshots
PICTURES := out/pictures
screenshots: build-linux64 build-win32  ## the README's pictures, from its own examples, into out/pictures
	$(WINE_SESSION) $(WINE_PREFIX) -- bash tools/readme_pictures.sh README.md build/linux64/bin/olvenar \
	  build/win32/bin/olvenar.exe $(SHOTS) $(PICTURES)

# The deliberate refresh of the README's pictures in docs/ (tracked files): without the dates
# that POV-Ray writes into its pictures, so the same pictures give the same bytes.
docs-pictures: screenshots  ## copies them over the committed ones in docs/
	cd $(PICTURES) && for f in $$(find . -name '*.png' | sort); do \
	  python3 $(CURDIR)/tools/png_without_times.py $$f $(CURDIR)/docs/$$f || exit 1; done

# POV-Ray's render times of one object in each scene container (not part of make test).
bench-render: build-linux64  ## POV-Ray's render times of each scene container
	PIXEL_DIFF=$(CURDIR)/build/linux64/bin/olvenar_pixel_diff bash bench/render_bench.sh ./build/linux64/bin/olvenar

clean:  ## removes build/ and out/
	rm -rf build out

# Fuzz targets (clang libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# preset): each runs FUZZ_SECONDS from its seeds, all side by side; one line per target; fails on
# any crash.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 30
fuzz: build-fuzz  ## every fuzz target for FUZZ_SECONDS (60), side by side
	bash fuzz/run_fuzz.sh $(CURDIR)/build/fuzz $(FUZZ_SECONDS)

fuzz-ci: build-fuzz
	bash fuzz/run_fuzz.sh $(CURDIR)/build/fuzz $(CI_FUZZ_SECONDS)

# Line coverage of the plug-in's own code reached by the committed fuzz seeds, one row per file:
# every target of a build with clang's source-based coverage runs once over its seeds.
fuzz-coverage: build-fuzz-coverage  ## the plug-in's lines that the committed fuzz seeds reach
	bash fuzz/coverage_report.sh $(CURDIR)/build/fuzz-coverage
