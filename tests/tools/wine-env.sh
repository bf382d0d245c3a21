# Sourced by wine-run, ./test and ./run: the Wine environment of one build tree.
# kv_wine_env BUILD_DIR exports it; kv_wine_prefix makes the private prefix once;
# kv_start_xvfb starts a virtual display on a free number.

kv_wine_env() {
  local build=$1
  export KV_BUILD_DIR=$build
  export WINEPREFIX=$build/wineprefix
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=cs_CZ.UTF-8
  # Sound goes to ALSA's null device through the test home's .asoundrc, unless KV_REAL_SOUND is set.
  if [ -z "${KV_REAL_SOUND:-}" ]; then
    export XAUTHORITY=${XAUTHORITY:-${HOME:-/root}/.Xauthority}
    export HOME=$build/wine-home
    if [ ! -f "$HOME/.asoundrc" ]; then
      mkdir -p "$HOME"
      echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
    fi
  fi
}

# Creates the prefix on first use: crash dialog off, sound through ALSA, windows unmanaged;
# the recorder handles the shell's documents (not with KV_OWN_SHELL set: ./run's prefix).
kv_wine_prefix() {
  [ -f "$WINEPREFIX/.kv-ready" ] || kv_wine_new_prefix
  [ -n "${KV_OWN_SHELL:-}" ] || kv_wine_recorder
}

kv_wine_new_prefix() {
  mkdir -p "$KV_BUILD_DIR"
  (
    flock 9
    [ -f "$WINEPREFIX/.kv-ready" ] && exit 0
    echo "wine-env: creating the Wine prefix $WINEPREFIX" >&2
    rm -rf "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d alsa /f >/dev/null 2>&1
    kv_wine_managed N
    wineserver -w
    touch "$WINEPREFIX/.kv-ready"
  ) 9>"$KV_BUILD_DIR/.wineprefix.lock"
}

# The tests' recorder program (tests/programs/recorder.cpp) is the shell's handler of text and
# help files, web and mail addresses and folder exploring, so tests see what the shell started.
# Registered again whenever the recorder's path or these entries change.
kv_wine_recorder() {
  local recorder marker=$WINEPREFIX/.kv-recorder
  recorder="Z:$(echo "$KV_BUILD_DIR/tests/programs/recorder.exe" | sed 's|/|\\\\|g')"
  local wanted="2 $recorder"
  [ -f "$marker" ] && [ "$(cat "$marker")" = "$wanted" ] && return 0
  (
    flock 9
    [ -f "$marker" ] && [ "$(cat "$marker")" = "$wanted" ] && exit 0
    local reg=$WINEPREFIX/kv-recorder.reg key
    {
      printf 'REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@="txtfile"\r\n\r\n'
      for key in txtfile hlpfile http https mailto; do
        printf '[HKEY_CLASSES_ROOT\\%s\\shell\\open\\command]\r\n@="\\"%s\\" \\"%%1\\""\r\n\r\n' "$key" "$recorder"
      done
      for key in Folder Directory; do
        printf '[HKEY_CLASSES_ROOT\\%s\\shell\\explore\\command]\r\n@="\\"%s\\" \\"%%1\\""\r\n\r\n' "$key" "$recorder"
      done
    } >"$reg"
    wine regedit /S "$(echo "$reg" | sed 's|^|Z:|; s|/|\\|g')" >/dev/null 2>&1
    [ -n "${KV_WINE_SERVICES:-}" ] || wineserver -w
    echo "$wanted" >"$marker"
  ) 9>"$KV_BUILD_DIR/.wineprefix.lock"
}

# Y: a window manager frames the windows (a desktop). N: Wine frames them itself, as on Xvfb,
# where waiting for a window manager that is not there costs seconds a window.
kv_wine_managed() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$1" /f >/dev/null 2>&1
}

# Starts one persistent wineserver, then Wine's service processes and the desktop with their
# output going nowhere: test processes that start them would pass on their output pipes,
# and CTest would wait for those pipes to close.
kv_start_wineserver() {
  # A server left by a program run by hand in this prefix would refuse the persistent one.
  if ! wineserver -p 2>/dev/null; then
    echo "wine-env: ending the Wine programs still running in $WINEPREFIX" >&2
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
  fi
  wine wineboot </dev/null >/dev/null 2>&1
  kv_start_desktop
  export KV_WINE_SERVICES=1
}

kv_start_desktop() {
  wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
}

# Starts Xvfb on the first free display (screen size WxH, default 1280x1024); sets
# KV_XVFB_PID and exports DISPLAY.
kv_start_xvfb() {
  local fifo dir size=${1:-1280x1024}
  dir=$(mktemp -d)
  fifo=$dir/display
  mkfifo "$fifo"
  Xvfb -displayfd 9 -screen 0 ${size}x24 -nolisten tcp 9>"$fifo" >/dev/null 2>&1 &
  KV_XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || number=
  rm -rf "$dir"
  if [ -z "$number" ]; then
    echo "wine-env: Xvfb did not start" >&2
    kill "$KV_XVFB_PID" 2>/dev/null
    return 1
  fi
  export DISPLAY=:$number
}
