# The two set-up commands of the README: `make run` and `make test`.
RUN_BUILD  ?= build/release
TEST_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
APP_ARGS   ?= --demo

.PHONY: run test build package check-package deps test-deps bench-deps bench screenshots clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

build: deps
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALIX_BUILD_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS)

run: build
	$(RUN_BUILD)/bin/talix-control $(APP_ARGS)

# The Debian package of the release build: $(RUN_BUILD)/talix-control_VERSION_ARCH.deb.
package: build
	rm -f $(RUN_BUILD)/talix-control_*.deb
	cd $(RUN_BUILD) && cpack -G DEB

check-package: package
	scripts/check-package $(RUN_BUILD)

# Every test, built with AddressSanitizer + UndefinedBehaviorSanitizer and warnings as errors.
test: test-deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALIX_SANITIZE=ON -DTALIX_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	scripts/fuzz-csv 15
	scripts/fuzz-replies 15
	$(MAKE) check-package

# The real-time graph bench's anchor, a plotting widget measured beside ours; nothing else uses it.
bench-deps:
	@scripts/install-deps --bench

bench: bench-deps build
	@for b in $(RUN_BUILD)/bin/bench_*; do echo "== $$b"; "$$b"; done

clean:
	rm -rf build
