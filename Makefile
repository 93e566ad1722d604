# Olvenar: the two commands that set up everything on a fresh Debian machine are
#   make demo    the main job (builds linux64 and runs the demo)
#   make test    every test suite on all three builds (linux64, linux32, win32 under Wine), on
#                the two sanitizer builds, and every fuzz target for 30 seconds

SHELL := /bin/bash
PRESETS := linux64 linux32 win32
SANITIZER_PRESETS := linux64-asan linux32-asan
JOBS ?= $(shell nproc)
DEMO_DIR ?= out/demo
WINE_ENV = WINEPREFIX=$(CURDIR)/build/win32/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The virtual X display has no window manager: Wine manages its windows itself, so that hiding
# or destroying one does not wait for a window manager that never answers.
WINE_START = wineboot -i >/dev/null 2>&1; wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# Debian packages the builds and tests need (amd64 unless marked).
DEB_PACKAGES := cmake ninja-build g++ g++-multilib g++-mingw-w64-i686 binutils-mingw-w64-i686 \
  wine wine32:i386 xvfb xauth povray locales nlohmann-json3-dev libstb-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev libasan8 libubsan1 lib32asan8 lib32ubsan1
# llvm-profdata and llvm-cov of the installed clang's own version (make fuzz-coverage).
DEB_PACKAGES += $(or $(addprefix llvm-,$(shell clang -dumpversion 2>/dev/null | cut -d. -f1)),llvm)

.PHONY: all deps build test demo bench bench-render screenshots clean fuzz build-fuzz \
  $(addprefix build-,$(PRESETS) $(SANITIZER_PRESETS)) $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS))

all: build

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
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

# One explicit rule per preset (pattern rules do not apply to phony targets).
define BUILD_PRESET
build-$(1): deps
	cmake --preset $(1) >/dev/null
	cmake --build --preset $(1) -j $(JOBS)
endef
$(foreach preset,$(PRESETS) $(SANITIZER_PRESETS) fuzz,$(eval $(call BUILD_PRESET,$(preset))))

build: $(addprefix build-,$(PRESETS))

# A locale whose decimal mark is a comma, made inside the build folder: the exported numbers
# must keep their point under it.
COMMA_LOCALE := build/locale/de_DE.UTF-8
$(COMMA_LOCALE): | deps
	mkdir -p build/locale
	localedef -i de_DE -f UTF-8 $@ 2>/dev/null || test -d $@
LOCALE_ENV = LOCPATH=$(CURDIR)/build/locale

test-linux64: build-linux64 $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux64 -j $(JOBS) --no-tests=error

test-linux32: build-linux32 $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux32 -j $(JOBS) --no-tests=error

# The sanitizer builds run the same suites; the presets set the sanitizers' options.
test-linux64-asan: build-linux64-asan $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux64-asan -j $(JOBS) --no-tests=error

test-linux32-asan: build-linux32-asan $(COMMA_LOCALE)
	$(LOCALE_ENV) ctest --preset linux32-asan -j $(JOBS) --no-tests=error

# Wine starts its prefix once, then the tests run inside one virtual X display.
test-win32: build-win32
	mkdir -p build/win32/wineprefix
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); ctest --preset win32 -j $(JOBS) --no-tests=error; rc=\$$?; wineserver -k 2>/dev/null; exit \$$rc"

test: $(addprefix test-,$(PRESETS) $(SANITIZER_PRESETS))
	$(WINE_ENV) xvfb-run -a bash tests/compare_builds.sh $(CURDIR)/build
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); bash tests/compare_pad.sh $(CURDIR)/build"
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS)

demo: build-linux64
	./build/linux64/bin/olvenar demo $(DEMO_DIR)

bench: build-linux64
	@test -x build/linux64/bin/olvenar_bench || { echo "benchmarks need libbenchmark-dev (make deps)"; exit 2; }
	./build/linux64/bin/olvenar_bench

# The README's pictures, small, in docs/: the default object's four views and its render, a
# coil made from points in a text file rendered as a mesh2, the default object as a Mesh, that coil
# as a Mesh with a user's checker texture in uv_mapping, the Drawing Pad's default preview,
# and the real Win32 panel and BSpline Creation dialog, made under Wine in a virtual X display.
SHOTS := out/screenshots
screenshots: build-linux64 build-win32
	mkdir -p docs/screenshots $(SHOTS) build/win32/wineprefix
	echo '{}' >$(SHOTS)/default.json
	./build/linux64/bin/olvenar views $(SHOTS)/default.json --show-points -o docs/views.png
	./build/linux64/bin/olvenar render $(SHOTS)/default.json -o docs/render.png --width 320 --height 240
	awk 'BEGIN { print "count 40"; for (i = 0; i < 40; ++i) printf "%.6f %.6f %.6f\n", 6*cos(0.35*i), 6*sin(0.35*i), 0.6*i }' >$(SHOTS)/coil.txt
	echo '{"radiusX": 1, "radiusY": 0.6, "radialDivisions": 12, "resolution": 8, "primitive": 1}' >$(SHOTS)/coil.json
	./build/linux64/bin/olvenar render $(SHOTS)/coil.json --points $(SHOTS)/coil.txt --container mesh2 \
	  -o docs/coil.png --width 320 --height 240
	echo '{"primitive": 4}' >$(SHOTS)/mesh.json
	./build/linux64/bin/olvenar render $(SHOTS)/mesh.json -o $(SHOTS)/mesh.png --width 320 --height 240
	echo '{"radiusX": 1, "radiusY": 0.6, "radialDivisions": 12, "resolution": 8, "primitive": 4}' >$(SHOTS)/checker.json
	./build/linux64/bin/olvenar scene $(SHOTS)/checker.json --points $(SHOTS)/coil.txt -o $(SHOTS)/checker.pov
	sed -i 's|^    pigment { color rgb <[^>]*> }|    pigment { uv_mapping checker color rgb <0.95, 0.95, 0.9> color rgb <0.1, 0.3, 0.75> scale <1/40, 1/6, 1> }|' $(SHOTS)/checker.pov
	povray +I$(SHOTS)/checker.pov +O$(SHOTS)/checker.png +W320 +H240 -D +A +FN >$(SHOTS)/checker.log 2>&1
	cp $(SHOTS)/mesh.png $(SHOTS)/checker.png docs/
	./build/linux64/bin/olvenar pad -o docs/drawpad.png >/dev/null
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); \
	  wine build/win32/bin/olvenar.exe screenshot panel -o $(SHOTS)/panel.png && \
	  wine build/win32/bin/olvenar.exe screenshot creation -o $(SHOTS)/creation.png; \
	  rc=\$$?; wineserver -k 2>/dev/null; exit \$$rc"
	cp $(SHOTS)/panel.png $(SHOTS)/creation.png docs/screenshots/
	@echo "wrote docs/views.png, docs/render.png, docs/coil.png, docs/mesh.png, docs/checker.png, docs/drawpad.png, docs/screenshots/panel.png and docs/screenshots/creation.png"

# POV-Ray's render times of one object in each scene container (not part of make test).
bench-render: build-linux64
	PIXEL_DIFF=$(CURDIR)/build/linux64/bin/olvenar_pixel_diff bash bench/render_bench.sh ./build/linux64/bin/olvenar

clean:
	rm -rf build out

# Fuzz targets (clang libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# preset): each runs FUZZ_SECONDS from its seeds; one line per target; fails on any crash.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 30
fuzz: build-fuzz
	bash fuzz/run_fuzz.sh $(CURDIR)/build/fuzz $(FUZZ_SECONDS)

# Line coverage of the plug-in's own code reached by the committed fuzz seeds, one row per file:
# every target of a build with clang's source-based coverage runs once over its seeds.
.PHONY: fuzz-coverage
fuzz-coverage: deps
	cmake --preset fuzz-coverage >/dev/null
	cmake --build --preset fuzz-coverage -j $(JOBS)
	bash fuzz/coverage_report.sh $(CURDIR)/build/fuzz-coverage
