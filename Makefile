# The two commands: `make run` and `make test`. Both install what is missing.
BUILD      ?= build
SAMPLES    ?= samples
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

WINDOWS_BUILD ?= build-windows

.PHONY: all deps configure build test run samples bench fuzz test-asan test-tsan package windows windows-quelltext test-windows clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SAMPLES)/Korvanta\ Supervisor.ini: | build
	$(BUILD)/bin/korvanta-samples $(SAMPLES)

samples: build $(SAMPLES)/Korvanta\ Supervisor.ini

run: build samples
	cd $(SAMPLES) && ../$(BUILD)/bin/korvanta-supervisor

# Every book read whole, as before the store of unchanged books, except in
# bench/zwischenspeicher.sh, which measures that store.
bench: export KORVANTA_BENCH_OPTIONEN = --ohne-zwischenspeicher
bench: deps
	cmake -S . -B $(BUILD) -DKORVANTA_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	bench/verhaeltnisse.sh $(BUILD) bench-data
	bench/zwischenspeicher.sh $(BUILD) bench-data
	$(BUILD)/bin/korvanta-bench --benchmark_counters_tabular=true
	bench/report_gegen_sqlite.sh $(BUILD) bench-data/schule_50x3 9
	bench/fenster_start.sh $(BUILD) bench-data/schule_50x3
	bench/schriften.sh $(BUILD) bench-data/schule_50x3
	bench/berichte.sh $(BUILD) bench-data/schule_50x3 5
	test -f bench-data/schule_500x5/Korvanta\ Supervisor.ini || \
	  $(BUILD)/bin/korvanta-samples bench-data/schule_500x5 --students 500 --years 5 --seed 11
	bench/report_gegen_sqlite.sh $(BUILD) bench-data/schule_500x5 5
	bench/report_gegen_sqlite.sh $(BUILD) bench-data/schule_500x5 3 tagebuch
	bench/fenster_start.sh $(BUILD) bench-data/schule_500x5 3
	bench/freigabe.sh $(BUILD) bench-data/schule_50x3 5
	test -f bench-data/schule_10000x1/Korvanta\ Supervisor.ini || \
	  $(BUILD)/bin/korvanta-samples bench-data/schule_10000x1 --students 10000 --years 1 --seed 13
	bench/report_gegen_sqlite.sh $(BUILD) bench-data/schule_10000x1 1
	bench/fenster_start.sh $(BUILD) bench-data/schule_10000x1 1

# libFuzzer with address and undefined-behaviour sanitizers (clang), each
# target for FUZZ_SECONDS; new inputs go to build-fuzz/, the seeds stay in
# fuzz/corpus/.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := fuzz_registry fuzz_registeraenderungen fuzz_logzusammenfassung fuzz_uebungsbuch fuzz_auszug
SAN_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVANTA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link $(SAN_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SAN_FLAGS)"
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  build-fuzz/bin/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$t fuzz/corpus/$$t \
	    || exit 1; \
	done

# Every test built with address and undefined-behaviour sanitizers.
# The books read side by side, under the thread sanitizer: only the tests
# that read books on several threads (Qt itself is not instrumented).
test-tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=-fsanitize=thread" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread"
	cmake --build build-tsan -j $(JOBS) --target test_nebeneinander test_robustheit test_stoerungen test_zwischenspeicher korvanta-report
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$(CURDIR)/tests/tsan.supp" \
	  ctest --output-on-failure -R '^(test_nebeneinander|test_robustheit|test_stoerungen|test_zwischenspeicher)$$'

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$(SAN_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(SAN_FLAGS)"
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The Debian package, built for release in a folder of its own.
package: deps
	cmake -S . -B build-paket -DCMAKE_BUILD_TYPE=Release \
	  "-DCMAKE_CXX_FLAGS=-fstack-protector-strong -D_FORTIFY_SOURCE=2" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
	cmake --build build-paket -j $(JOBS) --target korvanta-supervisor korvanta-report man_seiten changelog_gz
	cd build-paket && cpack -G DEB
	@ls build-paket/*.deb

# Windows, cross-built with MinGW-w64 against the Qt for Windows that
# scripts/qt-windows builds once into a cache (about an hour): the installer
# and a zip in $(WINDOWS_BUILD); test-windows runs them under wine.
windows:
	KORVANTA_BAU_WINDOWS=$(WINDOWS_BUILD) scripts/windows-bauen

# The corresponding source of what the Windows package bundles (its licence
# notice offers it): Debian's source packages, in $(WINDOWS_BUILD)/quelltext.
windows-quelltext:
	scripts/qt-windows --quelltext $(WINDOWS_BUILD)/quelltext

# The comparisons need only the Linux report tool and the sample maker:
# what is built already is reused, nothing else of the Linux tree is built.
test-windows: deps configure windows
	cmake --build $(BUILD) -j $(JOBS) --target korvanta-report korvanta-samples
	tests/windows/windows_pruefen.sh $(BUILD) $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) build-fuzz build-asan build-paket $(WINDOWS_BUILD) $(SAMPLES)
