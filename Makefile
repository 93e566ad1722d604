# Olvenar: the two commands that set up everything on a fresh Debian machine are
#   make demo    the main job (builds linux64 and runs the demo)
#   make test    every test suite on all three builds (linux64, linux32, win32 under Wine), on
#                the two sanitizer builds, and every fuzz target for 30 seconds
# and `make dist` makes the release zip for the host's users under out/dist.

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

.PHONY: all deps build test test-all demo bench bench-render screenshots docs-pictures clean fuzz \
  fuzz-ci build-fuzz dist compare-builds \
  $(addprefix build-,$(PRESETS) $(SANITIZER_PRESETS)) $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS))

all: build

# Twice: the packages of the list first, then the runtimes that the installed compilers need.
deps:
	@$(call INSTALL_MISSING,$(DEB_PACKAGES))
	@$(call INSTALL_MISSING,$(CLANG_RUNTIME))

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
build-$(1): deps
	cmake --preset $(1) >/dev/null
	cmake --build --preset $(1) -j $$(BUILD_JOBS)
endef
$(foreach preset,$(PRESETS) $(SANITIZER_PRESETS) fuzz,$(eval $(call BUILD_PRESET,$(preset))))

build: $(addprefix build-,$(PRESETS))

# A locale whose decimal mark is a comma, made inside the build folder: the exported numbers
# must keep their point under it, and the tests that switch to it must find it (a skip fails).
COMMA_LOCALE := build/locale/de_DE.UTF-8
$(COMMA_LOCALE): | deps
	mkdir -p build/locale
	localedef -i de_DE -f UTF-8 $@ 2>/dev/null || test -d $@
LOCALE_ENV = LOCPATH=$(CURDIR)/build/locale OLVENAR_REQUIRE_COMMA_LOCALE=1

test-linux64: build-linux64 $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux64 -j $(JOBS) --no-tests=error

test-linux32: build-linux32 $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux32 -j $(JOBS) --no-tests=error

# The sanitizer builds run the same suites; the presets set the sanitizers' options.
test-linux64-asan: build-linux64-asan $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux64-asan -j $(JOBS) --no-tests=error

test-linux32-asan: build-linux32-asan $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux32-asan -j $(JOBS) --no-tests=error

# Under Wine, in a display of their own, with a second display and Wine server for the tests that
# need the keyboard focus. ctest -N reads the programs' test lists once, before the tests start.
# Wine's C library has its own locale tables: the comma locale needs nothing made for it.
test-win32: build-win32
	$(WINE_SESSION) $(WINE_PREFIX) $(FOCUS_PREFIX) -- bash -c \
	  "ctest --preset win32 -N >/dev/null && OLVENAR_REQUIRE_COMMA_LOCALE=1 ctest --preset win32 -j $(JOBS) --no-tests=error"

# The builds side by side, then the suites; the steps that use the win32 build's Wine prefix
# run one after another.
test:
	$(MAKE) --no-print-directory -j $(JOBS) -O JOBS=$(JOBS) PRESET_BUILD_JOBS=$(PRESET_JOBS) test-all

test-all: $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS)) compare-builds fuzz-ci

compare-builds: build-linux64 build-linux32 build-win32 | test-win32
	$(WINE_SESSION) $(WINE_PREFIX) -- bash -c \
	  "bash tests/compare_builds.sh $(CURDIR)/build && bash tests/compare_pad.sh $(CURDIR)/build"

demo: build-linux64
	./build/linux64/bin/olvenar demo $(DEMO_DIR)

bench: build-linux64
	@test -x build/linux64/bin/olvenar_bench || { echo "benchmarks need libbenchmark-dev (make deps)"; exit 2; }
	./build/linux64/bin/olvenar_bench

# The README's pictures, small, in out/pictures: the default object's four views and its render,
# a coil made from points in a text file rendered as a mesh2, the default object as a Mesh, that
# coil as a Mesh with a user's checker texture in uv_mapping, the Drawing Pad's default preview,
# and the real Win32 panel and BSpline Creation dialog, made under Wine in a virtual X display.
# `make docs-pictures` copies them over the committed ones in docs/.
SHOTS := out/screenshots
PICTURES := out/pictures
screenshots: build-linux64 build-win32
	mkdir -p $(PICTURES)/screenshots $(SHOTS)
	echo '{}' >$(SHOTS)/default.json
	./build/linux64/bin/olvenar views $(SHOTS)/default.json --show-points -o $(PICTURES)/views.png
	./build/linux64/bin/olvenar render $(SHOTS)/default.json -o $(PICTURES)/render.png --width 320 --height 240
	awk 'BEGIN { print "count 40"; for (i = 0; i < 40; ++i) printf "%.6f %.6f %.6f\n", 6*cos(0.35*i), 6*sin(0.35*i), 0.6*i }' >$(SHOTS)/coil.txt
	echo '{"radiusX": 1, "radiusY": 0.6, "radialDivisions": 12, "resolution": 8, "primitive": 1}' >$(SHOTS)/coil.json
	./build/linux64/bin/olvenar render $(SHOTS)/coil.json --points $(SHOTS)/coil.txt --container mesh2 \
	  -o $(PICTURES)/coil.png --width 320 --height 240
	echo '{"primitive": 4}' >$(SHOTS)/mesh.json
	./build/linux64/bin/olvenar render $(SHOTS)/mesh.json -o $(PICTURES)/mesh.png --width 320 --height 240
	echo '{"radiusX": 1, "radiusY": 0.6, "radialDivisions": 12, "resolution": 8, "primitive": 4}' >$(SHOTS)/checker.json
	./build/linux64/bin/olvenar scene $(SHOTS)/checker.json --points $(SHOTS)/coil.txt -o $(SHOTS)/checker.pov
	sed -i 's|^    pigment { color rgb <[^>]*> }|    pigment { uv_mapping checker color rgb <0.95, 0.95, 0.9> color rgb <0.1, 0.3, 0.75> scale <1/40, 1/6, 1> }|' $(SHOTS)/checker.pov
	povray +I$(SHOTS)/checker.pov +O$(PICTURES)/checker.png +W320 +H240 -D +A +FN >$(SHOTS)/checker.log 2>&1
	./build/linux64/bin/olvenar pad -o $(PICTURES)/drawpad.png >/dev/null
	$(WINE_SESSION) $(WINE_PREFIX) -- bash -c \
	  "wine build/win32/bin/olvenar.exe screenshot panel -o $(SHOTS)/panel.png && \
	   wine build/win32/bin/olvenar.exe screenshot creation -o $(SHOTS)/creation.png"
	cp $(SHOTS)/panel.png $(SHOTS)/creation.png $(PICTURES)/screenshots/
	@echo "wrote $(PICTURES): views.png, render.png, coil.png, mesh.png, checker.png, drawpad.png, screenshots/panel.png, screenshots/creation.png"

# The deliberate refresh of the README's pictures in docs/ (tracked files): without the dates
# that POV-Ray writes into its pictures, so the same pictures give the same bytes.
DOCS_PICTURES := views.png render.png coil.png mesh.png checker.png drawpad.png screenshots/panel.png \
  screenshots/creation.png
docs-pictures: screenshots
	for f in $(DOCS_PICTURES); do python3 tools/png_without_times.py $(PICTURES)/$$f docs/$$f || exit 1; done

# POV-Ray's render times of one object in each scene container (not part of make test).
bench-render: build-linux64
	PIXEL_DIFF=$(CURDIR)/build/linux64/bin/olvenar_pixel_diff bash bench/render_bench.sh ./build/linux64/bin/olvenar

clean:
	rm -rf build out

# Fuzz targets (clang libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# preset): each runs FUZZ_SECONDS from its seeds, all side by side; one line per target; fails on
# any crash.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 30
fuzz: build-fuzz
	bash fuzz/run_fuzz.sh $(CURDIR)/build/fuzz $(FUZZ_SECONDS)

fuzz-ci: build-fuzz
	bash fuzz/run_fuzz.sh $(CURDIR)/build/fuzz $(CI_FUZZ_SECONDS)

# The release for the host's users: out/dist/Olvenar-VERSION-win32.zip (dist/make_dist.sh).
dist: build-win32
	bash dist/make_dist.sh build/win32/bin/Olvenar.dll out/dist

# Line coverage of the plug-in's own code reached by the committed fuzz seeds, one row per file:
# every target of a build with clang's source-based coverage runs once over its seeds.
.PHONY: fuzz-coverage
fuzz-coverage: deps
	cmake --preset fuzz-coverage >/dev/null
	cmake --build --preset fuzz-coverage -j $(JOBS)
	bash fuzz/coverage_report.sh $(CURDIR)/build/fuzz-coverage
