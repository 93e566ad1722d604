# Olvenar: the two commands that set up everything on a fresh Debian machine are
#   make demo    the main job (builds linux64 and runs the demo)
#   make test    every test suite on all three builds (linux64, linux32, win32 under Wine)

SHELL := /bin/bash
PRESETS := linux64 linux32 win32
JOBS ?= $(shell nproc)
DEMO_DIR ?= out/demo
WINE_ENV = WINEPREFIX=$(CURDIR)/build/win32/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The virtual X display has no window manager: Wine manages its windows itself, so that hiding
# or destroying one does not wait for a window manager that never answers.
WINE_START = wineboot -i >/dev/null 2>&1; wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# Debian packages the builds and tests need (amd64 unless marked).
DEB_PACKAGES := cmake ninja-build g++ g++-multilib g++-mingw-w64-i686 binutils-mingw-w64-i686 \
  wine wine32:i386 xvfb xauth povray locales nlohmann-json3-dev libstb-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev

.PHONY: all deps build test demo bench screenshots clean $(addprefix build-,$(PRESETS)) $(addprefix test-,$(PRESETS))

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
$(foreach preset,$(PRESETS),$(eval $(call BUILD_PRESET,$(preset))))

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

# Wine starts its prefix once, then the tests run inside one virtual X display.
test-win32: build-win32
	mkdir -p build/win32/wineprefix
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); ctest --preset win32 -j $(JOBS) --no-tests=error; rc=\$$?; wineserver -k 2>/dev/null; exit \$$rc"

test: $(addprefix test-,$(PRESETS))
	$(WINE_ENV) xvfb-run -a bash tests/compare_builds.sh $(CURDIR)/build
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); bash tests/compare_pad.sh $(CURDIR)/build"

demo: build-linux64
	./build/linux64/bin/olvenar demo $(DEMO_DIR)

bench: build-linux64
	@test -x build/linux64/bin/olvenar_bench || { echo "benchmarks need libbenchmark-dev (make deps)"; exit 2; }
	./build/linux64/bin/olvenar_bench

# Pictures of the real Win32 panel and BSpline Creation dialog, made under Wine in a virtual X
# display (docs/ keeps a copy for the README).
SCREENSHOT_DIR ?= out/screenshots
screenshots: build-win32
	mkdir -p $(SCREENSHOT_DIR) build/win32/wineprefix
	$(WINE_ENV) xvfb-run -a bash -c "$(WINE_START); \
	  wine build/win32/bin/olvenar.exe screenshot panel -o $(SCREENSHOT_DIR)/panel.png && \
	  wine build/win32/bin/olvenar.exe screenshot creation -o $(SCREENSHOT_DIR)/creation.png; \
	  rc=\$$?; wineserver -k 2>/dev/null; exit \$$rc"
	@echo "wrote $(SCREENSHOT_DIR)/panel.png and $(SCREENSHOT_DIR)/creation.png"

clean:
	rm -rf build out

# Fuzz targets (clang libFuzzer with AddressSanitizer); FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I. -Ibuild/linux64/third_party
FUZZ_PLUGIN := Olvenar/OlvenarObject.cpp Olvenar/OlvenarCurve.cpp Olvenar/OlvenarWireFrame.cpp \
  Olvenar/OlvenarExport.cpp Olvenar/VectorMath.cpp Olvenar/PortableMath.cpp MFCPluginObject.cpp MFCRecords.cpp MFCTextFormat.cpp platform/headless/Trace.cpp
.PHONY: fuzz
fuzz: build-linux64
	mkdir -p build/fuzz/stored build/fuzz/json
	clang++ $(FUZZ_FLAGS) fuzz/StoredFormFuzz.cpp $(FUZZ_PLUGIN) -o build/fuzz/stored_form
	clang++ $(FUZZ_FLAGS) fuzz/ObjectJsonFuzz.cpp host/StoredForm.cpp -o build/fuzz/object_json
	ASAN_OPTIONS=allocator_may_return_null=1 ./build/fuzz/stored_form -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 build/fuzz/stored
	./build/fuzz/object_json -max_total_time=$(FUZZ_SECONDS) build/fuzz/json
