# Thin wrapper over the CMake presets. `make demo` and `make test` also
# install what a fresh Debian machine is missing (scripts/bootstrap).
.PHONY: all build demo test test-asan fuzz bench clean bootstrap

FUZZ_SECONDS ?= 5

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake --preset default
	cmake --build --preset default

demo: build
	@scripts/demo

test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	@scripts/run_fuzz $(FUZZ_SECONDS)

fuzz: bootstrap
	@scripts/run_fuzz $(FUZZ_SECONDS)

bench: build
	build/update_scale
	build/removal_scale
	bench/scan_vs_rg.sh
	bench/poll_timer_idle.sh

clean:
	rm -rf build build-asan build-fuzz
