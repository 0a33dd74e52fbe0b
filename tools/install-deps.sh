#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need;
# only what is missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg-dev
  # Qt Charts for the analysis windows; its CMake package needs Qt OpenGL's,
  # which Debian's qt6-charts-dev does not pull in.
  qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libglib2.0-dev
  fonts-wine fonts-liberation2
  # Qt's own texts in Russian (qtbase_ru: file, print and message dialogs).
  qt6-translations-l10n
  xvfb xauth x11-utils locales
  # The window manager of the window-fit test on Xvfb (tests/ui/run-on-xvfb.sh).
  openbox
  at-spi2-core dbus gir1.2-atspi-2.0 python3-gi
  dpkg-dev desktop-file-utils file appstream shared-mime-info libglib2.0-bin
  # The report: the font its PDF embeds (Cyrillic included), and pdftotext,
  # pdffonts and pdftoppm for its tests and its screenshot. Qt Print Support
  # comes with qt6-base-dev.
  fonts-dejavu-core poppler-utils
)
# Extra packages a caller may ask for (the test command asks for its tools).
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
