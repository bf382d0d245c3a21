# Sourced by ./test and ./fuzz: the native sanitizer tree (native/CMakeLists.txt) in
# $KV_BUILD_DIR/native. kv_native_build configures it (once, or again when KV_FUZZ_SECONDS
# is set) and builds it; kv_native_test runs its tests. Sets KV_NATIVE_DIR.

kv_native_build() {
  local root=$1 args=()
  KV_NATIVE_DIR=$KV_BUILD_DIR/native
  [ -n "${KV_FUZZ_SECONDS:-}" ] && args+=(-DKV_FUZZ_SECONDS="$KV_FUZZ_SECONDS")
  if [ ! -f "$KV_NATIVE_DIR/CMakeCache.txt" ]; then
    command -v ninja >/dev/null && args+=(-G Ninja)
    args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_CROSS_BUILD_DIR="$KV_BUILD_DIR")
  fi
  if [ ${#args[@]} -gt 0 ]; then
    cmake -S "$root/native" -B "$KV_NATIVE_DIR" "${args[@]}" >/dev/null || return 1
  fi
  cmake --build "$KV_NATIVE_DIR" --parallel "$(nproc)"
}

# kv_native_test [ctest args]: the sanitizer tests (native.*) and the short fuzz runs (fuzz.*).
kv_native_test() {
  local empty=error
  [ $# -gt 0 ] && empty=ignore
  ctest --test-dir "$KV_NATIVE_DIR" --output-on-failure --no-tests=$empty -j"$(nproc)" "$@"
}
