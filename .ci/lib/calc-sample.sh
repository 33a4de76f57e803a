# Sourced by the checks that compare the calculation across compilers and platforms: the sweep's
# fixed-seed sample of a million inputs, and the lines of its output that must be the same
# everywhere. Run from the source root.

# build_sweep FOLDER [CMAKE_OPTION...]: the sweep alone (the calculation, no window, no tests)
# built in FOLDER, warnings as errors.
build_sweep() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DTIRVEL_GUI=OFF -DBUILD_TESTING=OFF "$@" >/dev/null
    cmake --build "$folder" --parallel --target dose_sweep
}

# run_sample FOLDER [EMULATOR...]: the sweep built in FOLDER run on the sample, under EMULATOR if
# given; prints its whole output.
run_sample() {
    local folder=$1
    shift
    (cd "$folder" && "$@" tools/sweep/dose_sweep --sample 1000000 --threads "$(nproc)")
}

# sample_figures OUTPUT: the figures and the fingerprint; not the header, which names the
# arithmetic, nor the time.
sample_figures() {
    grep -E '^(smallest|largest|stored exactly|fingerprint)' <<<"$1"
}
