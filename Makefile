# Thin wrapper over the CMake presets. Each target first installs what a fresh
# Debian machine is missing for its purpose (scripts/bootstrap).
.PHONY: all build demo test test-asan fuzz bench deb clean

FUZZ_SECONDS ?= 5
# The program and the bad-base generator, without the tests.
PROGRAM = cmake --preset default -DDEZAZIV_TESTS=OFF >/dev/null && \
          cmake --build --preset default --target dezaziv make_bad_sqd

all: build

build:
	@scripts/bootstrap build
	cmake --preset default -DDEZAZIV_TESTS=OFF
	cmake --build --preset default

demo:
	@scripts/bootstrap build
	$(PROGRAM)
	@scripts/demo

test:
	@scripts/bootstrap test
	cmake --preset default -DDEZAZIV_TESTS=ON
	cmake --build --preset default
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	@scripts/run_fuzz $(FUZZ_SECONDS)

test-asan:
	@scripts/bootstrap test
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

fuzz:
	@scripts/bootstrap test
	@scripts/run_fuzz $(FUZZ_SECONDS)

bench:
	@scripts/bootstrap bench
	$(PROGRAM) update_scale removal_scale
	build/update_scale
	build/removal_scale
	bench/scan_vs_rg.sh
	bench/poll_timer_idle.sh

deb:
	@scripts/bootstrap deb
	cmake --preset default -DDEZAZIV_TESTS=OFF
	cmake --build --preset default
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-fuzz
