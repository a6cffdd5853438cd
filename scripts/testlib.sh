# Shared by the scripts that build and run the tests; sourced, not run. Expects
# $root (the checkout).

# sanitized_build DIR OPT_LEVEL "TARGET..." CMAKE_OPTION...: a Debug build of the
# targets in DIR at that optimisation with the options given, through ccache when
# it is installed; the build's output only when it fails.
sanitized_build() {
    local build=$1 opt=$2 targets
    read -r -a targets <<<"$3"
    shift 3
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths inside the checkout are hashed relative to it, so a fresh clone in
    # another folder (CI) reuses what this machine compiled before.
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 $opt" \
        "$@" "${launcher[@]}" >/dev/null || return 1
    cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" \
        -- --no-print-directory >"$build/build.log" 2>&1 || { tail -50 "$build/build.log" >&2; return 1; }
}

# Starts the loopback server (if no one has) and exports what the tests read to find it.
start_test_server() {
    "$root/scripts/fbserver.sh" start || echo "warning: the Firebird server did not start; server tests will fail" >&2
    eval "$("$root/scripts/fbserver.sh" env)"
    export TARNWELL_TEST_SERVER TARNWELL_TEST_SYSDBA_PASSWORD TARNWELL_TEST_SERVER_DIR
}

# Prints a CTest log with its summary last.
ctest_summary() {
    grep -v -E '^[0-9]+% tests passed|^Total Test time' "$1"
    grep -E '^Total Test time' "$1"
    grep -E '^[0-9]+% tests passed' "$1"
}

# Runs a command with address-space randomisation off where the system allows it.
# This compiler's sanitizer runtimes expect the mappings of kernels with fewer
# random bits than some have now: a library or mapping placed where their shadow
# memory cannot follow ends the program, at start or at any later mmap.
without_aslr() {
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        setarch "$(uname -m)" -R "$@"
    else
        "$@"
    fi
}
