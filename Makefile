# The front door: `make` builds, `make run` plays, `make check` checks a change in under a
# minute, `make test` tests everything, `make bench` measures, `make deb` packages, `make windows`
# makes the Windows zip, `make web` the browser version (`make serve-web` serves it on
# localhost). Each target first installs whatever Debian packages it needs that are missing:
# `make run` only what the game needs; `make` and `make check` also what the unit tests and the
# quick end-to-end tests need; `make deb`, `make windows` and `make web` what packaging or
# cross-building needs; `make test` and the targets of its stages everything they use (Wine,
# chromium, clang, valgrind, lintian...).
BUILD ?= build
JOBS ?= $(shell nproc)
# The Debian package's build: the game and its datafile only, with Debian's build flags.
DEB_BUILD ?= $(BUILD)-deb
# The checking build (AddressSanitizer, UndefinedBehaviorSanitizer) and the clang fuzzing build.
ASAN_BUILD ?= $(BUILD)-asan
FUZZ_BUILD ?= $(BUILD)-fuzz
SANITIZER_ENV = ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The Windows build: Allegro built for Windows once, the game, its unit tests, a Wine prefix, the zip.
WIN_BUILD ?= $(BUILD)-windows
WIN_ZIP = $(WIN_BUILD)/marrowdale-windows.zip
# The web build: Allegro and the game compiled with emcc, and the site that serves them.
WEB_BUILD ?= $(BUILD)-web
WEB_SITE = $(WEB_BUILD)/site
WEB_PORT ?= 8000
# emcc's optimiser needs Debian's acorn when another Node.js comes first on the PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs
# The main build's datafile folder; the checking and Windows builds use the same file.
DAT_DIR = $$(sed -n 's/^MARROWDALE_DAT_DIR:PATH=//p' $(BUILD)/CMakeCache.txt)

.PHONY: all deps deps-check deps-run configure configure-run run deb windows check test test-asan test-deb \
  test-fuzz test-windows test-web test-web-touch web-configure web web-zip serve-web bench-web playtest-all fuzz bench clean \
  datafile

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash tools/install-deps test

deps-check:
	@bash tools/install-deps check

deps-run:
	@bash tools/install-deps run

# A build that `make run` configured leaves the tests out: switch them on here.
configure: deps-check
	@grep -qs '^MARROWDALE_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWDALE_TESTS=ON

# A build for playing: without the tests, unless `make test` has switched them on already.
configure-run: deps-run
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWDALE_TESTS=OFF

# The quick path: the game and its datafile, nothing else.
run: configure-run
	cmake --build $(BUILD) -j $(JOBS) --target marrowdale datafile
	./$(BUILD)/marrowdale

# A datafile from any folder of level sources (level1.txt on, as many as the game has levels), every
# other object as ours: `make datafile LEVELS=DIR` writes $(PACK_DATAFILE), to put in place of
# dat/marrowdale.dat (README.md says where). Without LEVELS, the game's own datafile.
PACK_DATAFILE ?= $(BUILD)/pack/marrowdale.dat
datafile: configure-run
ifeq ($(LEVELS),)
	cmake --build $(BUILD) -j $(JOBS) --target datafile
else
	cmake --build $(BUILD) -j $(JOBS) --target assetgen levelc
	bash tools/make-datafile $(BUILD)/tools/assetgen/assetgen $(BUILD)/tools/levelc/levelc "$(abspath $(LEVELS))" \
	  $(BUILD)/pack-objects "$(abspath $(PACK_DATAFILE))"
	@echo "datafile: $(PACK_DATAFILE) holds the levels of $(LEVELS)"
endif

# marrowdale_VERSION_ARCH.deb in $(DEB_BUILD).
deb:
	@bash tools/install-deps deb
	@test -f $(DEB_BUILD)/CMakeCache.txt || { export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DMARROWDALE_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DMARROWDALE_DAT_DIR="$(abspath $(DEB_BUILD))/dat"; }
	cmake --build $(DEB_BUILD) -j $(JOBS) --target deb

# marrowdale.exe cross-built with mingw-w64, packed in $(WIN_ZIP) with the main build's datafile
# and a README for players.
windows: configure-run
	@bash tools/install-deps windows
	cmake --build $(BUILD) -j $(JOBS) --target datafile
	JOBS=$(JOBS) bash tools/windows/build-allegro $(WIN_BUILD)/allegro cmake/mingw-w64-x86_64.cmake
	@test -f $(WIN_BUILD)/game/CMakeCache.txt || cmake -S . -B $(WIN_BUILD)/game \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMARROWDALE_ALLEGRO_PREFIX=$(abspath $(WIN_BUILD))/allegro/prefix -DMARROWDALE_DAT_DIR="$(DAT_DIR)"
	cmake --build $(WIN_BUILD)/game -j $(JOBS) --target marrowdale
	bash tools/windows/make-zip $(WIN_BUILD)/game/marrowdale.exe "$(DAT_DIR)/marrowdale.dat" \
	  tools/windows/README.txt $(WIN_ZIP)

# The web build's common part: Allegro compiled with emcc (from the tarball the Windows build
# fetched, when it has), the game's web build configured, the datafile, and the icons drawn once
# for both sites.
WEB_ICONS = $(WEB_BUILD)/icons
web-configure: configure-run
	@bash tools/install-deps web
	cmake --build $(BUILD) -j $(JOBS) --target datafile assetgen
	@[ $(WEB_ICONS)/marrowdale-256.png -nt $(BUILD)/tools/assetgen/assetgen ] || \
	  { mkdir -p $(WEB_ICONS) && $(BUILD)/tools/assetgen/assetgen --icons $(WEB_ICONS); }
	JOBS=$(JOBS) bash tools/web/build-allegro $(WEB_BUILD)/allegro $(WIN_BUILD)/allegro
	@test -f $(WEB_BUILD)/game/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)/game \
	  -DCMAKE_BUILD_TYPE=Release -DMARROWDALE_TESTS=OFF -DMARROWDALE_ALLEGRO_DIR=$(abspath $(WEB_BUILD))/allegro

# $(WEB_SITE): our page, the game's script and WebAssembly, the main build's datafile, the icons,
# the web app manifest and the service worker; every file but the page and the worker named by
# its content. Beside it the level workshop, workshop.html, with the WebAssembly of its map rules
# and of the game's code for its workers.
MAKE_SITE = bash tools/web/make-site
SITE_INPUTS = $(WEB_BUILD)/game "$(DAT_DIR)/marrowdale.dat" $(WEB_ICONS)
# A build folder configured before a change to the CMake files learns of its new targets first.
web: web-configure
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game --target cmake_check_build_system
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game -j $(JOBS) --target site-parts
	$(MAKE_SITE) $(SITE_INPUTS) $(WEB_SITE)

# The game alone in one zip, index.html at its root, to upload to a game portal (docs/web.md):
# the workshop stays on our own site.
WEB_UPLOAD = $(WEB_BUILD)/upload
web-zip: web-configure
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game -j $(JOBS) --target marrowdale datafile-check
	$(MAKE_SITE) --without-workshop $(SITE_INPUTS) $(WEB_UPLOAD)
	bash tools/web/make-zip $(WEB_UPLOAD) $(WEB_BUILD)/marrowdale-web.zip

# Any static server will do; this one is Python's, on this machine only.
serve-web: web
	@echo "serve-web: open http://localhost:$(WEB_PORT)/ (Ctrl-C ends)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_SITE) $(WEB_PORT)

# The everyday check before the long run: the game, its datafile and the unit tests built, then the
# unit tests and the quick end-to-end tests (those labelled check: start-up to the menu, a level
# played and left, no display to be had). `make test` stays the proof: it runs the long parts too.
check: configure
	cmake --build $(BUILD) -j $(JOBS) --target marrowdale datafile unit_tests seam_tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L check

# The checking builds first, so that the main suite's summary closes the run; then how long each
# stage took, pass or fail.
TIMES = $(BUILD)/test-times.txt
STAGE = bash tools/timed $(TIMES)
test: deps
	@mkdir -p $(BUILD) && rm -f $(TIMES)
	@start=$$(date +%s); \
	$(STAGE) "build" $(MAKE) --no-print-directory all && \
	$(STAGE) "checking build and its tests" $(MAKE) --no-print-directory test-asan && \
	$(STAGE) "fuzzing" $(MAKE) --no-print-directory test-fuzz && \
	$(STAGE) "package" $(MAKE) --no-print-directory test-deb && \
	$(STAGE) "windows" $(MAKE) --no-print-directory test-windows && \
	$(STAGE) "web" $(MAKE) --no-print-directory test-web && \
	$(STAGE) "main suite" sh -c 'cd $(BUILD) && ctest --output-on-failure -j $(JOBS)'; \
	status=$$?; \
	echo "== make test, stage by stage:"; cat $(TIMES); \
	printf '%-30s %5d s\n' "all" $$(( $$(date +%s) - start )); \
	exit $$status

# The unit tests and a shorter soak again, side by side, with every memory error and undefined
# behaviour fatal. This build packs no datafile of its own: it reads the one the main build packed.
# Leaks count in the soak, which starts level after level; the unit tests drop and reload the
# pictures and voices that the game keeps for its whole run, so they run without the leak check
# (tests/CMakeLists.txt). Each unit test runs in a process of its own, as in the main build
# (their names are Suite.Test). The game itself runs here once too, losing its X server at every
# moment from start-up to play, where the library's two threads race at their worst.
test-asan: deps all
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DMARROWDALE_SANITIZE=ON -DMARROWDALE_PACK_DATAFILE=OFF \
	  -DMARROWDALE_DAT_DIR="$(DAT_DIR)"
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target unit_tests seam_tests soak marrowdale
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) \
	  -R '^[A-Z][A-Za-z0-9_]*\.|^soak$$|^e2e\.test_display_lost$$'

# The package checked, installed, played from another folder and removed again.
test-deb: deps deb
	bash tests/package/test_installed.sh "$$(ls -t $(DEB_BUILD)/marrowdale_*.deb | head -1)"

# The unit tests cross-built for Windows, then the game from its zip beside the main build's, under
# Wine.
test-windows: deps all windows
	cmake --build $(WIN_BUILD)/game -j $(JOBS) --target unit_tests seam_tests
	bash tests/windows/unit_tests.sh $(WIN_BUILD)/game/tests/unit_tests.exe \
	  $(WIN_BUILD)/game/tests/seam/seam_tests.exe $(WIN_BUILD)/wineprefix
	bash tests/windows/test_game.sh $(WIN_ZIP) $(WIN_BUILD)/wineprefix $(BUILD)/marrowdale

# The web version in headless chromium beside the Linux build: the game as the zip holds it, the
# workshop in the whole site; the DevTools client is installed from npm into
# $(WEB_BUILD)/browser-client. Level 1 won by touch alone plays beside the other pages;
# `make test-web-touch` runs it by itself.
WEB_TEST = bash tests/web/test_browser.sh $(WEB_BUILD)/marrowdale-web.zip $(WEB_SITE) $(BUILD)/marrowdale \
  $(WEB_BUILD)/browser-client
test-web: deps all web web-zip
	WEB_TESTS="desktop failures layouts slowThenOffline touchWin workshop packs" $(WEB_TEST)

test-web-touch: deps all web web-zip
	WEB_TESTS=touchWin $(WEB_TEST)

# The web version's figures in headless chromium, beside the native frame measured in the same
# run: download size, time to progress on a slow network and to the title, frames per second
# and main-thread time per frame in level 1.
bench-web: configure web
	cmake --build $(BUILD) -j $(JOBS) --target bench_frame
	bash bench/web/run.sh $(WEB_SITE) $(WEB_BUILD)/browser-client 3 $(BUILD)/bench/bench_frame

# The fuzzers over their committed seeds: the same 10,000 inputs each on every machine (a fixed
# seed, no finds of earlier runs), so that a run of make test can be repeated exactly. A fuzzer
# still running after a quarter of an hour fails as hung. `make fuzz` hunts at random.
test-fuzz: deps
	bash tests/fuzz/run $(FUZZ_BUILD) repeat 10000

# The whole proof of the levels: every plan over 100 seeds with a person's hand, and with its
# waits x1.5; doing nothing and the beacon left on the nearest exit over 100 seeds; and the
# newcomer over 100 seeds, within each level's bounds (tests/playtest/newcomer-bounds); and 300
# members of the population that make test does not play, within tests/playtest/population-bounds.
PLAYTEST = bash tests/playtest/levels.sh $(BUILD)/tools/playtest/playtest \
  "$$(sed -n 's/^MARROWDALE_DAT_DIR:PATH=//p' $(BUILD)/CMakeCache.txt)/marrowdale.dat" assets/levels
playtest-all: all
	@for n in $$(seq $$(bash tools/level-count)); do $(PLAYTEST) wins $$n 100 || exit 1; done
	$(PLAYTEST) idle 100
	$(PLAYTEST) naive 100
	$(PLAYTEST) newcomer 100
	$(PLAYTEST) population 300 1001

# A longer hunt: ten minutes per fuzzer.
fuzz: deps
	bash tests/fuzz/run $(FUZZ_BUILD) hunt 600

bench: all
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(WIN_BUILD) $(WEB_BUILD) dat
