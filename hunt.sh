#!/usr/bin/env bash
# Hunt: set up a Debian 12 machine, build, and run the game or its tests.
#   ./hunt.sh run  [hunt play/run options]   build and start the game (window, or the headless demo)
#   ./hunt.sh test                          build and run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libfmt-dev
          libcli11-dev libsdl2-dev libepoxy-dev libimgui-dev libstb-dev
          xvfb xauth libgl1-mesa-dri fonts-dejavu-core)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "hunt.sh: installing ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "hunt.sh: need root or sudo to install: ${missing[*]}" >&2; exit 2; }
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${HUNT_BUILD_TYPE:-Release}" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)
        install_missing
        build build
        if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            rc=0
            ./build/hunt play "$@" || rc=$?
            # 2: no display after all, no OpenGL 3.3, or bad input; the demo says which it is not.
            [ "$rc" -ne 2 ] && exit "$rc"
            echo "hunt.sh: the game window did not open; playing the headless demo"
        else
            echo "hunt.sh: no display; playing the headless demo"
        fi
        # Only the options both commands share go on to the demo.
        demo=()
        while [ $# -gt 0 ]; do
            case "$1" in
                --content|--data-dir|--seed) [ $# -ge 2 ] && demo+=("$1" "$2"); shift 2 || shift ;;
                --content=*|--data-dir=*|--seed=*) demo+=("$1"); shift ;;
                *) shift ;;
            esac
        done
        exec ./build/hunt run --script content/demo/main_path.json "${demo[@]}"
        ;;
    test)
        install_missing
        build build
        cd build && ctest --output-on-failure -j"$(nproc)" "$@"
        ;;
    *)
        echo "usage: ./hunt.sh run [options] | ./hunt.sh test [ctest options]" >&2
        exit 2
        ;;
esac
