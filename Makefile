# Two entry points on a fresh Debian 12 machine:
#   make run   installs what is missing, builds, and starts Quorvela
#   make test  installs what is missing, builds, and runs every test (then again under ASan/UBSan),
#              then fuzzes every reader of outside data for about a minute
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds of fuzzing in all, shared among the fuzz targets.
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
# ccache, where it is installed, lets several checkouts of the tree share their compiled objects.
CCACHE     := $(shell command -v ccache 2>/dev/null)
CMAKE_LAUNCHER = $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))
export CCACHE_BASEDIR := $(CURDIR)
# What building and running the program needs (`make install`, `make deb`): the compilers and
# libraries, and the fonts, sound and texts the program finds at run time.
BUILD_DEBS = cmake ninja-build g++ pkg-config dpkg-dev file \
       qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libx11-dev \
       libfluidsynth-dev libglib2.0-dev libcups2-dev \
       fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 \
       libfluidsynth3 timgm6mb-soundfont gsettings-desktop-schemas qt6-translations-l10n xdg-utils
# What the tests, benchmarks and fuzzing add (`make test`, `make run`).
TEST_DEBS = git clang-format \
       libgtest-dev libgmock-dev googletest libbenchmark-dev \
       libglib2.0-bin \
       xvfb openbox xdotool x11-utils dbus-daemon at-spi2-core qt6-gtk-platformtheme \
       clang libclang-rt-14-dev \
       cups-daemon cups-client printer-driver-cups-pdf poppler-utils xclip \
       desktop-file-utils appstream lintian man-db stress-ng
DEBS = $(BUILD_DEBS) $(TEST_DEBS)
# Where `make install` puts the program (DESTDIR, when given, is put before it).
PREFIX     ?= /usr/local

.PHONY: deps build-deps configure build programs run install uninstall deb test test-fast test-asan fuzz clean

# Installs whichever of $(1) are missing.
define install_debs
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_debs,$(DEBS))

build-deps:
	$(call install_debs,$(BUILD_DEBS))

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER) -DQVL_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/quorvela

# The two programs, their module and their files, without the tests and benchmarks.
programs: build-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER) -DQVL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The program, its module, desktop entry, icons, metainfo, manual pages and manual under
# $(DESTDIR)$(PREFIX); the list of what was installed, each file with its DESTDIR, is kept for
# `make uninstall` (the build's own install_manifest.txt leaves the DESTDIR out and is written
# again by every install, the tests' among them).
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	awk -v destdir="$(DESTDIR)" '{ print destdir $$0 }' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

uninstall:
	cmake -DMANIFEST=$(BUILD)/installed-files.txt -P packaging/uninstall.cmake
	rm -f $(BUILD)/installed-files.txt

# A Debian package of the program, build/quorvela_<version>-1_<architecture>.deb.
deb: programs
	cd $(BUILD) && cpack -G DEB

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_LAUNCHER) -DQVL_SANITIZE=ON -DQVL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 600

# Every reader of outside data under libFuzzer with ASan/UBSan, for a bounded time: a clang
# build of its own with only the libraries the fuzzers link. Any crash fails; its input is kept
# in $(FUZZ_BUILD)/fuzz/artifacts/.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_LAUNCHER) \
	  -DCMAKE_CXX_COMPILER=clang++ -DQVL_FUZZ=ON -DQVL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && QT_QPA_PLATFORM=offscreen \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -L fuzz -j $(JOBS)

test: test-fast test-asan fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
