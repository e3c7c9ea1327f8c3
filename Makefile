JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests benchmarks -name '*.h' -o -name '*.cpp')

.PHONY: run test playthrough play-standalone abuse kills cuts damage bench texts format lint packages \
        dev release

run: release
	build/release/glamfold

# The server's tests run on SQLite and on a PostgreSQL server of their own, which lives as long as
# the tests. The server's kill tests kill it under many players, on both stores.
test: dev
	tools/postgres.sh run sh -c '\
	    ctest --test-dir build/dev --parallel $(JOBS) --output-on-failure && \
	    tools/kill_server.py build/dev --seconds 6 && \
	    tools/kill_server.py build/dev --store postgres --processes 4 --seconds 6'

# The story, each later episode and the side story; every event as a new player meets it; and the
# whole story against a standalone server. Longest first, so that side by side the run takes little
# longer than its longest play.
PLAYS = side_story standalone whole_story fifth_episode gift_rush sixth_episode fourth_episode \
        energy_lottery zodidavid_iveda christmas avatar_tour halloween gems_bank train_order \
        season_pass weekend_tournament

# Each play prints its result and its time, and keeps its log in build/release/; one by itself:
# make play-christmas
playthrough: release
	$(MAKE) --jobs $(JOBS) --keep-going --old-file release $(addprefix play-,$(PLAYS))

# Runs the play's command, and prints its result and its time.
define timed_play
	@started=$$(date +%s); $(1) 2> build/release/$@.log; status=$$?; \
	echo "$@: $$(test $$status = 0 && echo passed || echo FAILED) in $$(($$(date +%s) - started)) s"; \
	test $$status = 0 || { tail -n 60 build/release/$@.log; exit 1; }
endef

play-standalone: release
	$(call timed_play,tests/programs/standalone_play.sh build/release/glamfold-server \
	    build/release/glamfold-drive tests/scenarios/long/play_whole_story.play)

play-%: release
	$(call timed_play,build/release/glamfold-drive --quiet tests/scenarios/long/play_$*.play)

# Forty monkeys under AddressSanitizer: ten from a new player, ten from an advanced one and two from
# inside each event (tests/scenarios/long/monkey_*_player.play). One by itself: make abuse-advanced-12
EVENTS_ABUSED = christmas halloween gift_rush energy_lottery season_pass tournament piggy_bank \
    premiere train_order payback
abuse: dev
	$(MAKE) --jobs $(JOBS) --keep-going --old-file dev \
	    $(addprefix abuse-new-,$(shell seq 1 10)) $(addprefix abuse-advanced-,$(shell seq 11 20)) \
	    $(join $(addprefix abuse-,$(EVENTS_ABUSED) $(EVENTS_ABUSED)),$(addprefix -,$(shell seq 21 40)))

abuse-%: dev
	@started=$$(date +%s); \
	build/dev/glamfold-drive --seed $(lastword $(subst -, ,$*)) \
	    tests/scenarios/long/monkey_$(firstword $(subst -, ,$*))_player.play \
	    2> build/dev/$@.log; status=$$?; \
	echo "$@: $$(test $$status = 0 && echo passed || echo FAILED) in $$(($$(date +%s) - started)) s"; \
	test $$status = 0 || { tail -n 60 build/dev/$@.log; exit 1; }

# The game killed, with its built-in server and with one on PostgreSQL; at every frame of each
# purchase and of each event's reward; then the servers killed.
kills: release
	tools/postgres.sh run sh -c '\
	    tools/kill_game.py build/release/glamfold-drive --kills 200 && \
	    tools/kill_payouts.py build/release/glamfold-drive --jobs $(JOBS) && \
	    tools/kill_game.py build/release/glamfold-drive --kills 200 --store postgres && \
	    tools/kill_server.py build/release --seconds 60 --players 32 && \
	    tools/kill_server.py build/release --store postgres --processes 4 --seconds 60 --players 32'

# Map tasks cut short by a crash or an absence, every second of their scripts; every purchase and
# event's reward cut short by an absence, every frame after its tap.
cuts: release
	tools/cut_map_tasks.py build/release/glamfold-drive --jobs $(JOBS)
	tools/kill_payouts.py build/release/glamfold-drive --cut away --jobs $(JOBS)

# Each way that the data folder's files can be damaged or lost, after a player's own progress, and
# a standalone server's file and the game's own server's write-ahead log; and the preferences lost
# with a kill at every frame after each purchase's or event reward's tap.
damage: release
	tests/programs/damaged_preferences_test.sh $(CURDIR)/build/release/glamfold-drive --long
	tests/programs/damaged_server_test.py build/release
	tools/kill_payouts.py build/release/glamfold-drive --cut lost-preferences --jobs $(JOBS)

# A Saturday in December, when the most events run at once (benchmarks/steps/inside_every_event.play).
INSIDE_EVERY_EVENT = 2026-12-05T10:00:00

# The benchmarks run the game as it runs: in real windows on a virtual display of a 1080 x 1920
# desktop, on which the game opens at 972 x 1728, and at 540 x 960; memory against a bare window of
# the same size, and the whole process's CPU. Each benchmark is a target of its own, so that all of
# them run, one after another, and the run fails at the end if any line missed its target.
BENCHMARKS = bench-programs bench-launch bench-idle $(PLAY_BENCHMARKS) \
             $(addsuffix -desktop,$(PLAY_BENCHMARKS)) bench-server-growth bench-slow-clients \
             bench-server-load
# The driver's, each at 540 x 960 and, with -desktop, at 972 x 1728.
PLAY_BENCHMARKS = bench-pop-ups bench-every-pop-up bench-every-event bench-presents bench-at-rest \
                  bench-long-play
# Each figure's line gains the bare window's memory at its size and the CPU that its processes took.
BESIDE = benchmarks/beside.py build/release
DRIVE = $(BESIDE) build/release/glamfold-drive --quiet
.PHONY: $(BENCHMARKS)

bench: release
	cmake --build build/release --target glamfold-bench glamfold-server-load glamfold-bare-window
	rm -f build/release/bare_window_memory.json
	xvfb-run --auto-servernum --server-args='-screen 0 1080x1920x24 -nolisten tcp' \
	    $(MAKE) --no-print-directory --keep-going --jobs 1 $(BENCHMARKS)

bench-programs:
	$(BESIDE) build/release/glamfold-bench
bench-launch:
	$(BESIDE) benchmarks/launch.py build/release
bench-idle:
	$(BESIDE) benchmarks/idle.py build/release

SIZE = --size 540x960
%-desktop: SIZE = --size 972x1728
bench-pop-ups bench-pop-ups-desktop:
	$(DRIVE) $(SIZE) benchmarks/pop_ups.play
bench-every-pop-up bench-every-pop-up-desktop:
	$(DRIVE) $(SIZE) --now $(INSIDE_EVERY_EVENT) benchmarks/every_pop_up.play
bench-every-event bench-every-event-desktop:
	$(DRIVE) $(SIZE) --now $(INSIDE_EVERY_EVENT) benchmarks/every_event_play.play
bench-presents bench-presents-desktop:
	$(DRIVE) $(SIZE) --now $(INSIDE_EVERY_EVENT) benchmarks/presents.play
bench-at-rest bench-at-rest-desktop:
	$(DRIVE) $(SIZE) benchmarks/at_rest.play
# Its memory is sampled from outside, against the bare window's.
bench-long-play bench-long-play-desktop:
	$(BESIDE) benchmarks/memory.py build/release --quiet $(SIZE) benchmarks/long_play.play
bench-server-growth:
	$(BESIDE) benchmarks/server_growth.py build/release
bench-slow-clients:
	$(BESIDE) benchmarks/slow_clients.py build/release
bench-server-load:
	benchmarks/baseline_server.sh build/baseline
	tools/postgres.sh run --durable $(BESIDE) benchmarks/server_load.py build/release \
	    --baseline build/baseline/build/release/glamfold-server

texts: packages
	tools/extract_texts.py

format: packages
	@clang-format-19 -i $(SOURCES)

lint: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)
	tools/check_includes.py
	@! grep -rln '^ *screenshot /' tests/scenarios benchmarks || \
	    { echo 'a scenario writes a screenshot to a fixed path'; exit 1; }

dev release: packages
	@test -f build/$@/build.ninja || cmake --preset $@
	cmake --build build/$@ --parallel $(JOBS)

packages:
	@tools/install_packages.sh
