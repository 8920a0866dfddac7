# The two commands: `make run` and `make test`. Both install what is missing.
BUILD      ?= build
SAMPLES    ?= samples
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build test run samples bench clean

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

bench: deps
	cmake -S . -B $(BUILD) -DKORVANTA_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/bin/korvanta-bench --benchmark_counters_tabular=true
	bench/report_gegen_sqlite.sh $(BUILD) bench-data/schule_50x3

clean:
	rm -rf $(BUILD) $(SAMPLES)
