# The two commands a new machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps release debug bench soak fuzz clean format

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

# Every level the game can start played to its end by the autopilot, in the release build, with a table of
# results.
soak: release
	@build/release/tests/test_e2e --gtest_also_run_disabled_tests --gtest_filter='LevelSoak.*'

# Coverage-guided fuzzing of every reader of outside data, each target for FUZZ_SECONDS, side by side on
# four cores; fails on any crash, leak or timeout. Not part of `make test`.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
