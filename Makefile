# Tavoru: `make run` plays, `make test` tests.  Both install what is missing first.
# `make run` builds only the program and its content; `make test` builds
# everything (tests, contact sheets) and runs the tests.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build program run test bench fuzz install package clean

all: build

deps:
	@scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

program: configure
	cmake --build $(BUILD) --target tavoru tavoru-cli content

run: program
	@scripts/run.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2 --timeout 600

bench: configure
	cmake --build $(BUILD) --target benchmarks
	@scripts/bench.sh $(BUILD)

# Installs into PREFIX (programs in games/, content in share/games/tavoru/);
# a Debian package of the same tree lands in the build directory.  Both
# build only what is installed, not the tests.
PREFIX ?= /usr/local
INSTALLED = tavoru tavoru-cli content package_docs
install: configure
	cmake --build $(BUILD) --target $(INSTALLED)
	cmake --install $(BUILD) --prefix $(PREFIX)

package: configure
	cmake --build $(BUILD) --target $(INSTALLED)
	cd $(BUILD) && cpack -G DEB

# Each reader under libFuzzer with the address and undefined-behaviour
# sanitizers (clang): FUZZ_SECONDS per reader, FUZZ_READERS to pick some.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_READERS ?=
FUZZ_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAVORU_LIBFUZZER=ON \
	  "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_BUILD) --target fuzzers
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_READERS)

clean:
	rm -rf $(BUILD)
