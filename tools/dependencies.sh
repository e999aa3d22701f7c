# Sourced by the build scripts: installs the Debian packages the game needs when any is missing.
# As root it runs apt-get itself; otherwise it prints the one line to run and stops.

JIGSAW_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-dev pkg-config
    libsdl2-dev libsdl2-mixer-dev
    libpng-dev libjpeg62-turbo-dev zlib1g-dev libminizip-dev libtinyxml-dev
    libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
    python3 python3-pil
)

# Optional, for tools/screenshot.sh and tools/measure_game.py only: a virtual X display, a
# pointer driver and screen capture. Asked for with JIGSAW_SCREENSHOTS=1.
JIGSAW_SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick)
if [ "${JIGSAW_SCREENSHOTS:-0}" = 1 ]; then
    JIGSAW_PACKAGES+=("${JIGSAW_SCREENSHOT_PACKAGES[@]}")
fi

jigsaw_install_dependencies() {
    local missing=()
    local package
    for package in "${JIGSAW_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "These packages are missing. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        return 1
    fi
}
