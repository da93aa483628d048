# Thin wrapper over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings for the configure step, e.g. a build type.
CMAKE_FLAGS ?=

# Sanitizer and fuzz builds live beside the normal one.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each harness runs in "make fuzz"; 0 only builds them.
FUZZ_SECONDS ?= 0

.PHONY: all deps configure build data run test bench clean sanitize fuzz

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Lexicons first; the dictionary, tagger and syntax data read them.
DATA_STEPS = bash scripts/build-data $(BUILD) && \
	for s in dict headwords tagger syntax grammar mini popup splash setup; do \
	  if [ -f scripts/build-data-$$s ]; then bash scripts/build-data-$$s $(BUILD) || exit 1; fi; \
	done

# With the data in place the engine is optimised by profile (once per build
# folder; PROFILE=0 leaves it out). The tools are linked again with it, so the
# data steps run once more: those whose outputs are newer than the tools are
# skipped.
PROFILE ?= 1
data: build
	@$(DATA_STEPS)
	@if [ "$(PROFILE)" = 1 ]; then \
	  bash scripts/build-profile $(BUILD) $(JOBS) && $(DATA_STEPS); \
	fi

run: deps data
	@bash scripts/run $(BUILD)

test: deps build data
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Run before landing engine, model or application changes: CI does not run it
# (on a 2-core machine it adds more than an hour).
# Unit tests under AddressSanitizer and UBSan (the data and translation
# suites too when the normal build has its data folder). Instrumented frames
# are larger: the stack limit is raised so that the deepest nesting the
# readers accept still fits.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DDRAVOLIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@if [ -d $(BUILD)/bin/data ] && [ ! -e $(SANITIZE_BUILD)/bin/data ]; then ln -s $(abspath $(BUILD))/bin/data $(SANITIZE_BUILD)/bin/data; fi
	cd $(SANITIZE_BUILD) && ulimit -s 65536 && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# libFuzzer harnesses (clang); FUZZ_SECONDS=N runs each for N seconds.
fuzz:
	@bash scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDRAVOLIN_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD)
