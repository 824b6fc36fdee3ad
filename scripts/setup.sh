#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12. Quiet and idempotent:
# apt runs only when a package is missing, npm only when the lock file changed.
#   scripts/setup.sh            the desktop program
#   scripts/setup.sh --test     and its tests
#   scripts/setup.sh --web      the web edition and its browser tests (flags combine)
set -euo pipefail
cd "$(dirname "$0")/.."

test=false
web=false
for arg in "$@"; do
  case "$arg" in
    --test) test=true ;;
    --web) web=true ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config libxcb1-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-liberation fontconfig
  # The catalogue of texts is turned into the program's table by a Node.js script; Qt's own
  # dialogs and messages speak the program's language with Qt's translations.
  nodejs qt6-translations-l10n
  # cpack's Debian generator sorts the files it packages with `file` and dpkg-shlibdeps.
  file dpkg-dev
)
if $test; then
  packages+=(libgtest-dev libbenchmark-dev libexpat1-dev qt6-l10n-tools desktop-file-utils xvfb xauth xdotool wmctrl x11-utils imagemagick openbox clang libclang-rt-14-dev dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
  # The package's check: Debian's checker, AppStream's and man's own warnings on its manual pages.
  packages+=(lintian appstream man-db)
  # The screen reader check listens to Orca itself, which speaks through speech-dispatcher's dummy voice.
  packages+=(orca speech-dispatcher)
  # The lesson's schema is checked against the lessons as an editor would check it.
  packages+=(python3-jsonschema)
fi
if $web; then
  packages+=(emscripten nodejs chromium firefox-esr fonts-liberation)
  # The page's cut-down fonts are compared with Debian's full ones where DejaVu is the only other.
  packages+=(fonts-dejavu-core)
  # The page's fonts are cut down to its characters as WOFF2 at build time (web/tools/subset_fonts.py).
  packages+=(python3-fonttools python3-brotli)
  # Some Node.js builds bring npm themselves and conflict with Debian's.
  if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' driver, pinned by its lock file; it downloads no browser.
if $web; then
  lock=tests/web/package-lock.json
  stamp=tests/web/node_modules/.installed-lock
  if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
    echo "Installing the browser tests' npm packages"
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$lock" "$stamp"
  fi
fi
