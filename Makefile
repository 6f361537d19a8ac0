# make play: install what is missing, build, run the game.  make test: the same, then every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build deps asan release bench web web-deps web-serve web-test

play:
	@scripts/play.sh

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

build: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

deps:
	@scripts/install-deps.sh

# Debug build (at -O1) with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/. The tests that
# make a GL context run without leak checks: Mesa keeps ~100 bytes per context in a module it unloads.
# The 20-fight soak (about 90 s there) runs with a small quarantine, so that freed memory ASan holds
# back does not read as growth, and stops at the first undefined-behaviour report.
asan: deps
	@cmake --preset asan >/dev/null && cmake --build --preset asan -j$(JOBS) && ctest --preset asan -j$(JOBS) && ctest --preset asan-gl -j$(JOBS) && ctest --preset asan-soak

release: deps
	@cmake --preset release >/dev/null && cmake --build --preset release -j$(JOBS)

# Every benchmark runs; the target fails if any of them failed (an error, a crash).
bench: build
	@failed=""; for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || failed="$$failed $$b"; done; \
	if [ -n "$$failed" ]; then echo "benchmarks that failed:$$failed"; exit 1; fi

# The browser build (WebAssembly on WebGL 2) in build-web/: its libraries are compiled with emcc from
# Debian's source packages the first time. make web-serve serves it on http://127.0.0.1:8080/.
WEB_BUILD ?= build-web
web-deps:
	@scripts/install-deps.sh --web && scripts/web-deps.sh $(WEB_BUILD)

web: web-deps
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j$(JOBS)

web-serve: web
	@python3 web/serve.py --dir $(WEB_BUILD) --port $${PORT:-8080}

# Plays the browser build in Debian's chromium, headless, with a phone's screen and touch and on a desktop.
web-test: web
	@cd web/test && npm ci --no-audit --no-fund --silent
	@node web/test/run.mjs --dir $(WEB_BUILD)
