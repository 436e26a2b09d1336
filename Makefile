# The two commands of the README: `make run` and `make test`.
# Each installs what is missing, configures, builds, then runs.

BUILD      ?= build
SAN_BUILD  ?= build-san
TSAN_BUILD ?= build-tsan
TSAN_QT_BUILD ?= build-tsan-qt
DEBUG_BUILD ?= build-debug
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
GEN        := -G Ninja

.PHONY: all deps build run test test-format test-main test-debug test-san test-tsan test-tsan-qt test-package package bench fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD)

run: build
	@scripts/run $(BUILD)

test: test-format test-main test-debug test-san test-tsan test-tsan-qt test-package

# Every C++ file as clang-format writes it with the repository's .clang-format.
test-format: deps
	@scripts/comprueba-formato

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

# The grid and the window again in a debug build, where their assertions
# run: the mouse's modes move only as drawn, the kept sum of the row heights
# is the sum. The other builds define NDEBUG.
test-debug: deps
	cmake -S . -B $(DEBUG_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DMETROVA_PYTHON=OFF
	cmake --build $(DEBUG_BUILD) --target test_grid_model test_grid_widget test_ventana
	ctest --test-dir $(DEBUG_BUILD) --output-on-failure -j2 -R '^(CellRange|Grid[A-Za-z]*|TitleTip|VerseEditor|Ventana[A-Za-z]*|Conserva|Idioma)\.'

# The Debian package (build/paquete/metrova_VERSION_amd64.deb), made by CPack
# from what `cmake --install` installs, with its dependencies computed by
# dpkg-shlibdeps.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/paquete/metrova_*_amd64.deb

# The package installed with apt-get, tried, checked by lintian and removed.
test-package: package
	@scripts/prueba-paquete $(BUILD)

# The engine, metrova-scan and their tests again under ASan + UBSan.
test-san: deps
	cmake -S . -B $(SAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DMETROVA_ENGINE_ONLY=ON -DMETROVA_SANITIZE=ON
	cmake --build $(SAN_BUILD)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j2

# The engine, metrova-scan and their tests again under ThreadSanitizer: the
# scanner shares verses among its threads, the engine keeps per-thread state.
# Three long single-threaded tests are left to the builds above.
TSAN_SKIP := ^Robustez\.(VeryLongLine|WordMemoryStartsAfreshAtItsBound|WordMemoryIsBoundedInBytesForLongWords)$$
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETROVA_ENGINE_ONLY=ON -DMETROVA_TSAN=ON
	cmake --build $(TSAN_BUILD)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_BUILD) --output-on-failure -j2 -E '$(TSAN_SKIP)'

# The threads of the Qt layer under ThreadSanitizer, without a display: a
# PDF's pages are compressed on a thread beside the drawing, and the batch
# export writes the workbook on one beside the PDF. Only the two test
# programs that start them are built; Qt and the system's libraries are not
# instrumented, and what they are known to report is in the suppressions
# file. Reports go to standard output: the workbook's writer silences
# standard error while the library works.
TSAN_QT_ENV := QT_QPA_PLATFORM=offscreen \
  TSAN_OPTIONS="halt_on_error=1 log_path=stdout suppressions=$(CURDIR)/tests/tsan-qt.supp"
test-tsan-qt: deps
	cmake -S . -B $(TSAN_QT_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETROVA_TSAN=ON -DMETROVA_PYTHON=OFF
	cmake --build $(TSAN_QT_BUILD) --target test_platform_qt test_poema
	$(TSAN_QT_ENV) $(TSAN_QT_BUILD)/tests/platform/test_platform_qt
	$(TSAN_QT_ENV) $(TSAN_QT_BUILD)/tests/app/test_poema

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release -DMETROVA_BENCH=ON -DMETROVA_TESTS=OFF
	cmake --build $(BENCH_BUILD)
	@scripts/run-bench $(BENCH_BUILD)

fuzz:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMETROVA_ENGINE_ONLY=ON -DMETROVA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target fuzz_verso fuzz_escaner
	mkdir -p $(FUZZ_BUILD)/corpus/verso $(FUZZ_BUILD)/corpus/escaner
	nice $(FUZZ_BUILD)/tests/fuzz/fuzz_verso -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  $(FUZZ_BUILD)/corpus/verso tests/fuzz/seeds
	nice $(FUZZ_BUILD)/tests/fuzz/fuzz_escaner -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
	  $(FUZZ_BUILD)/corpus/escaner tests/fuzz/seeds-escaner

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(TSAN_QT_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
