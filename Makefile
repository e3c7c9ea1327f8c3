JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests benchmarks -name '*.h' -o -name '*.cpp')

.PHONY: run test playthrough bench texts format lint packages dev release

run: release
	build/release/glamfold

test: dev
	ctest --test-dir build/dev --parallel $(JOBS) --output-on-failure

playthrough: release
	build/release/glamfold-drive --quiet tests/scenarios/long/play_whole_story.play

bench: release
	cmake --build build/release --target glamfold-bench
	build/release/glamfold-bench

texts: packages
	tools/extract_texts.py

format: packages
	@clang-format-19 -i $(SOURCES)

lint: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)
	tools/check_includes.py

dev release: packages
	@test -f build/$@/build.ninja || cmake --preset $@
	cmake --build build/$@ --parallel $(JOBS)

packages:
	@tools/install_packages.sh
