#!/usr/bin/env bash
# Hunt: set up a Debian 12 machine, build, and run the game or its tests.
#   ./hunt.sh run  [hunt play/run options]   build and start the game (window, or the headless demo)
#   ./hunt.sh test                          build and run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libfmt-dev
          libcli11-dev libsdl2-dev libepoxy-dev libimgui-dev libstb-dev
          libassimp-dev libmeshoptimizer-dev libharfbuzz-dev
          xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-thai-tlwg fonts-nanum fonts-ipafont-gothic
          clang libclang-rt-14-dev)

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
            err=$(mktemp)
            ./build/hunt play "$@" 2> >(tee "$err" >&2) || rc=$?
            wait 2>/dev/null || true  # let tee finish writing before the file is read
            # Only a window that could not open falls back to the demo; a mistyped option is an error.
            if [ "$rc" -ne 2 ] || ! grep -qE '^hunt play: (no display|cannot open a window|cannot make an OpenGL|the OpenGL context)' "$err"; then
                rm -f "$err"
                exit "$rc"
            fi
            rm -f "$err"
            echo "hunt.sh: the game window did not open; playing the headless demo"
            window_tried=1
        else
            echo "hunt.sh: no display; playing the headless demo"
            window_tried=0
        fi
        # The demo takes the options both commands share, and --verbose and --trace.
        demo=()
        data_dir=""
        while [ $# -gt 0 ]; do
            case "$1" in
                --content|--seed)
                    [ $# -ge 2 ] || { echo "hunt.sh run: $1 needs a value" >&2; exit 2; }
                    demo+=("$1" "$2"); shift 2 ;;
                --data-dir)
                    [ $# -ge 2 ] || { echo "hunt.sh run: $1 needs a value" >&2; exit 2; }
                    data_dir=$2; shift 2 ;;
                --content=*|--seed=*) demo+=("$1"); shift ;;
                --data-dir=*) data_dir=${1#--data-dir=}; shift ;;
                --verbose|--trace) demo+=("$1"); shift ;;
                --scene|--screenshot|--frames)
                    # Options of the window: meaningless to the demo once the window could not open.
                    [ "$window_tried" -eq 1 ] || { echo "hunt.sh run: $1 needs the game window; the demo takes --content, --data-dir, --seed, --verbose, --trace" >&2; exit 2; }
                    shift; [ $# -gt 0 ] && shift ;;
                --fullscreen)
                    [ "$window_tried" -eq 1 ] || { echo "hunt.sh run: $1 needs the game window; the demo takes --content, --data-dir, --seed, --verbose, --trace" >&2; exit 2; }
                    shift ;;
                *)
                    echo "hunt.sh run: unknown option $1; the demo takes --content, --data-dir, --seed, --verbose, --trace" >&2
                    exit 2 ;;
            esac
        done
        # The demo plays on a save of its own unless told otherwise: the player's progress stays as it was.
        scratch=0
        if [ -z "$data_dir" ]; then
            data_dir=$(mktemp -d "${TMPDIR:-/tmp}/hunt-demo-XXXXXX")
            scratch=1
            trap 'rm -rf "$data_dir"' EXIT
            echo "hunt.sh: the demo plays on a fresh save (removed afterwards); your own progress is not touched"
        fi
        rc=0
        ./build/hunt run --script content/demo/main_path.json --data-dir "$data_dir" "${demo[@]}" || rc=$?
        [ "$scratch" -eq 0 ] && echo "hunt.sh: every line of the run is in $data_dir/hunt.log"
        exit "$rc"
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
