# The two commands a new machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps release debug bench soak clean format

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	@scripts/play

test: debug
	@cd build/debug && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# Every non-boss level played to its end by the autopilot, in the release build, with a table of results.
soak: release
	@build/release/tests/test_e2e --gtest_also_run_disabled_tests --gtest_filter='LevelSoak.*'

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
