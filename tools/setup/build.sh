# Sourced by ./test and ./run: kv_build ROOT [TARGET...] configures (once) and builds the tree in
# $KV_BUILD (only the targets, when given). Sets KV_BUILD_DIR to its absolute path.

kv_build() {
  local root=$1 build=${KV_BUILD:-build} targets=()
  shift
  [ $# -gt 0 ] && targets=(--target "$@")
  case $build in /*) ;; *) build=$root/$build ;; esac
  mkdir -p "$build"
  KV_BUILD_DIR=$(cd "$build" && pwd)
  if [ ! -f "$KV_BUILD_DIR/CMakeCache.txt" ]; then
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$root" -B "$KV_BUILD_DIR" "${generator[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  fi
  cmake --build "$KV_BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}
