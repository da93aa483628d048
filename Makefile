# Thin wrapper over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings for the configure step, e.g. a build type.
CMAKE_FLAGS ?=

.PHONY: all deps configure build data run test bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Lexicons first; the dictionary, tagger and syntax data read them.
data: build
	@bash scripts/build-data $(BUILD)
	@for s in dict headwords tagger syntax grammar; do \
	  if [ -f scripts/build-data-$$s ]; then bash scripts/build-data-$$s $(BUILD) || exit 1; fi; \
	done

run: deps data
	@bash scripts/run $(BUILD)

test: build data
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD)
