JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests benchmarks -name '*.h' -o -name '*.cpp')

.PHONY: run test playthrough abuse kills cuts bench texts format lint packages dev release

run: release
	build/release/glamfold

test: dev
	ctest --test-dir build/dev --parallel $(JOBS) --output-on-failure

playthrough: release
	build/release/glamfold-drive --quiet tests/scenarios/long/play_whole_story.play
	build/release/glamfold-drive --quiet tests/scenarios/long/play_fourth_episode.play
	build/release/glamfold-drive --quiet tests/scenarios/long/play_fifth_episode.play

# Twenty monkeys under AddressSanitizer. One of them by itself: make abuse-advanced-12
abuse: dev
	$(MAKE) --jobs $(JOBS) --keep-going --old-file dev \
	    $(addprefix abuse-new-,$(shell seq 1 10)) $(addprefix abuse-advanced-,$(shell seq 11 20))

abuse-%: dev
	build/dev/glamfold-drive --seed $(lastword $(subst -, ,$*)) \
	    tests/scenarios/long/monkey_$(firstword $(subst -, ,$*))_player.play \
	    2> build/dev/$@.log || { tail -n 60 build/dev/$@.log; exit 1; }

kills: release
	tools/kill_game.py build/release/glamfold-drive --kills 200

# Map tasks cut short by a crash or an absence, every second of their scripts.
cuts: release
	tools/cut_map_tasks.py build/release/glamfold-drive --jobs $(JOBS)

bench: release
	cmake --build build/release --target glamfold-bench
	build/release/glamfold-bench
	benchmarks/launch.py build/release
	build/release/glamfold-drive --quiet benchmarks/pop_ups.play
	build/release/glamfold-drive --quiet benchmarks/long_play.play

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
