# What the scripts share. Source it; it leaves the working directory alone.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

say() { printf '\n== %s\n' "$*" >&2; }

fail() {
    printf '%s: %s\n' "${0##*/}" "$*" >&2
    exit 1
}

is_debian_12() (
    [[ -r /etc/os-release ]] && . /etc/os-release && [[ ${ID-}-${VERSION_ID-} == debian-12 ]]
)

# A package of several architectures answers once for each.
is_installed() { dpkg-query -W -f '${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed; }

# require_packages PURPOSE...
# Installs what packages.txt lists for those purposes and this machine lacks. Another system has
# other names for them, so there it only says what to look for and lets the build have its try.
require_packages() {
    local purpose names package missing=()
    while read -r purpose names; do
        [[ -n $purpose && " $* " == *" $purpose "* ]] || continue
        for package in $names; do is_installed "$package" || missing+=("$package"); done
    done <"$root/scripts/packages.txt"
    ((${#missing[@]})) || return 0

    if ! is_debian_12; then
        echo "This is not Debian 12, so nothing is installed for you." \
            "Fenwix needs your system's equivalents of: ${missing[*]}" >&2
        return 0
    fi

    local as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "please have these packages installed: ${missing[*]}"
        as_root=(sudo)
    fi
    say "Installing ${missing[*]}"
    if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${as_root[@]}" dpkg --add-architecture i386
    fi
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET]...
# Standard output is left to whatever the script goes on to run.
build() (
    local preset=$1
    shift
    cd "$root"
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >&2
    cmake --build --preset "$preset" ${1:+--target "$@"} >&2
)

# run_tests PRESET [CTEST OPTION]...
run_tests() (
    cd "$root"
    env -u DISPLAY -u WAYLAND_DISPLAY ctest --parallel "$(nproc)" --preset "$@"
)
