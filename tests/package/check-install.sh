#!/usr/bin/env bash
# Checks an installation of cablesel as a user would get it.
#   check-install.sh install ...  cmake --install into a temporary prefix
#   check-install.sh deb ...      cpack -G DEB, then dpkg-deb -x into a temporary root
# Exits 77 (skipped) when the Debian tools are missing.
set -euo pipefail

mode=$1; shift
sanitized=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2 ;; --source) source=$2 ;; --bindir) bindir=$2 ;; --datadir) datadir=$2 ;; --mandir) mandir=$2 ;;
    --window) window=$2 ;; --cmake) cmake=$2 ;; --cpack) cpack=$2 ;; --sanitized) sanitized=$2 ;;
    --plugindir) plugindir=$2 ;; --plugin) plugin=$2 ;; --plugin-check) plugin_check=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "SKIPPED: $*"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever data/ ships is installed.
catalogues=()
for file in "$source"/data/*.txt; do catalogues+=("$(basename "$file")"); done

# The value of a key of the desktop entry.
entry_value() { sed -n "s/^$2=//p" "$1"; }

# Runs cablesel-cli in a folder; prints its standard output, then its
# standard error, then its exit status, so one comparison checks all three.
run_cli() {
  local program=$1 folder=$2; shift 2
  local status=0
  (cd "$folder" && "$program" "$@" 2>"$work/stderr") || status=$?
  cat "$work/stderr"
  echo "exit $status"
}

# The desktop tells a design file by its name and by its first bytes, with
# nothing but the installed MIME type in its database.
check_design_file_type() {
  local share=$1
  local xml=$share/mime/packages/cablesel.xml root=$work/mime-root
  [ -f "$xml" ] || { fail "no MIME type $datadir/mime/packages/cablesel.xml"; return; }
  command -v update-mime-database >/dev/null && command -v gio >/dev/null || return 0
  mkdir -p "$root/mime/packages"
  cp "$xml" "$root/mime/packages/"
  local complaints
  complaints=$(XDG_DATA_DIRS=$root XDG_DATA_HOME=$work/no-home update-mime-database "$root/mime" 2>&1) ||
    fail "update-mime-database failed: $complaints"
  [ -z "$complaints" ] || fail "update-mime-database complains: $complaints"
  printf '{\n  "format": "cablesel-design",\n  "formatVersion": 1\n}\n' >"$root/design-without-extension"
  printf '{}' >"$root/named.cablesel"
  local file type
  for file in design-without-extension named.cablesel; do
    type=$(XDG_DATA_DIRS=$root XDG_DATA_HOME=$work/no-home gio info -a standard::content-type "$root/$file" |
      sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-cablesel-design ] || fail "$file is taken for '$type'"
  done
}

# The AppStream metainfo (appstreamcli, Debian package appstream): valid,
# of this version, showing the README's screenshots.
check_metainfo() {
  local files=$1 cli=$2
  local metainfo=$files/$datadir/metainfo/example.cablesel.cablesel.metainfo.xml
  [ -f "$metainfo" ] || { fail "no metainfo $datadir/metainfo/example.cablesel.cablesel.metainfo.xml"; return; }
  # The tree, not the file alone: its launchable must be the installed
  # desktop entry.
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$files" >"$work/appstream.log" 2>&1 ||
      fail "appstreamcli validate-tree refuses the metainfo: $(cat "$work/appstream.log")"
  fi
  local released version
  released=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  version=$("$cli" --version | awk '{print $2}')
  [ "$released" = "$version" ] || fail "the metainfo's latest release is '$released', the program's version '$version'"
  local shown on_disk
  shown=$(grep -o 'https://[^<]*/screenshots/[^<]*\.png' "$metainfo" | sed 's|.*/||' | sort)
  on_disk=$(cd "$source/docs/screenshots" && ls -- *.png | sort)
  [ "$shown" = "$on_disk" ] || fail "the metainfo shows
$shown
but docs/screenshots holds
$on_disk"
}

# files: where the installed tree lies now; prefix: where it was installed for.
check_tree() {
  local files=$1 prefix=$2
  local cli=$files/$bindir/cablesel-cli data=$files/$datadir/cablesel

  [ -x "$cli" ] || fail "cablesel-cli is not installed in $bindir"
  local manual=$files/$mandir/man1/cablesel-cli.1.gz
  if [ ! -f "$manual" ]; then
    fail "no manual page $mandir/man1/cablesel-cli.1.gz"
  else
    # Read whole first: grep -q stops at its match, and a writer still
    # writing would die of SIGPIPE, which pipefail takes for a failure.
    grep -q '^\.TH CABLESEL-CLI 1 ' <<<"$(zcat "$manual")" || fail "the manual page is not one of section 1"
    if command -v groff >/dev/null; then
      local warnings
      warnings=$(zcat "$manual" | groff -k -man -Tutf8 -ww -z 2>&1)
      [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
    fi
  fi
  for catalogue in "${catalogues[@]}"; do
    cmp -s "$data/$catalogue" "$source/data/$catalogue" || fail "$datadir/cablesel/$catalogue differs from data/$catalogue"
  done

  if [ "$window" = 1 ]; then
    [ -x "$files/$bindir/cablesel" ] || fail "the window program cablesel is not installed"
    # The manual that F1 shows, where the window looks for it, with its pictures.
    cmp -s "$files/$datadir/doc/cablesel/manual/cablesel.md" "$source/docs/manual/cablesel.md" ||
      fail "the manual is not installed as $datadir/doc/cablesel/manual/cablesel.md"
    [ -f "$files/$datadir/doc/cablesel/screenshots/main-input.png" ] || fail "the manual's pictures are not installed"
    local entry=$files/$datadir/applications/cablesel.desktop
    if [ ! -f "$entry" ]; then
      fail "no desktop entry"
    else
      if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
      fi
      # The window reads its catalogues from its working directory.
      [ "$(entry_value "$entry" Path)" = "$prefix/$datadir/cablesel" ] || fail "Path= is '$(entry_value "$entry" Path)'"
      [ "$(entry_value "$entry" Exec)" = "$prefix/$bindir/cablesel %f" ] || fail "Exec= is '$(entry_value "$entry" Exec)'"
      [ "$(entry_value "$entry" MimeType)" = "application/x-cablesel-design;" ] ||
        fail "MimeType= is '$(entry_value "$entry" MimeType)'"
      grep -qx 'Name\[ru\]=Выбор оптического кабеля' "$entry" || fail "no Russian name"
    fi
    check_design_file_type "$files/$datadir"
    check_metainfo "$files" "$cli"
    # The analysis windows: a plugin where the program looks for it, which
    # loads and opens its windows; the program itself does without Qt
    # Charts until then.
    [ -f "$files/$plugindir/$plugin" ] || fail "the analysis windows' plugin $plugin is not installed in $plugindir"
    local opened
    if ! opened=$(QT_QPA_PLATFORM=offscreen "$plugin_check" "$files/$bindir" "$data" 2>&1); then
      fail "the installed analysis windows do not open: $opened"
    fi
    if command -v readelf >/dev/null && grep -q 'libQt6Charts' <<<"$(readelf -d "$files/$bindir/cablesel")"; then
      fail "the program itself links Qt Charts"
    fi
    # The report: its module where the programs look for it, a PDF from the
    # installed command without a display; the window itself does without
    # Qt Print Support until a report is asked for.
    mkdir -p "$work/report"
    local made
    made=$(run_cli "$cli" "$work/report" report --pdf "$work/report/r.pdf")
    [ "$made" = "exit 0" ] || fail "the installed cablesel-cli report gave: $made"
    [ "$(head -c 5 "$work/report/r.pdf" 2>/dev/null)" = "%PDF-" ] || fail "the installed cablesel-cli report wrote no PDF"
    if command -v readelf >/dev/null && grep -q 'libQt6PrintSupport' <<<"$(readelf -d "$files/$bindir/cablesel")"; then
      fail "the program itself links Qt Print Support"
    fi
    for size in 32 128; do
      local icon=$files/$datadir/icons/hicolor/${size}x$size/apps/cablesel.png
      file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon in the hicolor theme"
    done
  fi

  # From a folder without catalogues the installed command reads the
  # installed ones, and calculates what the build does beside data/.
  mkdir -p "$work/empty"
  local installed expected
  installed=$(run_cli "$cli" "$work/empty" --json)
  expected=$(run_cli "$build/cli/cablesel-cli" "$source/data" --json)
  [ "$installed" = "$expected" ] || fail "installed cablesel-cli from an empty folder gave
$installed
instead of
$expected"
  grep -q '^{"ok":true' <<<"$installed" || fail "the window's default inputs do not calculate: $installed"
}

# Which folder wins: an explicit --catalogue-dir, then a working directory
# holding any catalogue, and only then the installed catalogues.
check_catalogue_folder_choice() {
  local cli=$1
  mkdir -p "$work/own" "$work/foreign" "$work/empty"
  head -n 1 "$source/data/zv1.txt" >"$work/own/zv1.txt"
  cp "$source/data/qr1.txt" "$work/foreign/qr1.txt"
  local folder message status option actual
  while IFS='|' read -r folder message status option; do
    actual=$(run_cli "$cli" "$work/$folder" $option | tail -n 2 | paste -sd'|')
    [ "$actual" = "$message|$status" ] || fail "in $folder ${option:-without options}: '$actual', expected '$message|$status'"
  done <<EOT
own|Каталог "zv1.txt" неполон: нужно строк не менее 50, прочитано 1|exit 1|
foreign|File not found|exit 1|
empty|File not found|exit 1|--catalogue-dir $work/empty
EOT
}

case $mode in
  install)
    "$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
    check_tree "$work/prefix" "$work/prefix"
    check_catalogue_folder_choice "$work/prefix/$bindir/cablesel-cli"
    ;;
  deb)
    [ "$sanitized" = 1 ] && skip "the sanitizer build is not packaged; the plain build's test builds the package"
    missing=()
    for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate file appstreamcli update-mime-database gio; do
      command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || skip "no ${missing[*]} (Debian packages dpkg-dev, desktop-file-utils, file, appstream, shared-mime-info and libglib2.0-bin; tools/install-deps.sh installs them)"

    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log"; exit 1; }
    packages=("$work"/out/cablesel_*.deb)
    [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { ls -l "$work/out"; exit 1; }
    package=${packages[0]}
    echo "$(basename "$package"): $(stat -c %s "$package") bytes"
    dpkg-deb -f "$package" Package Version Architecture Depends
    dpkg-deb -c "$package"

    depends=$(dpkg-deb -f "$package" Depends)
    needed=(libc6)
    # The Qt libraries by dpkg-shlibdeps, the plugins and the font by hand.
    [ "$window" = 1 ] && needed+=(libqt6widgets6 libqt6charts6 libqt6printsupport6 qt6-qpa-plugins fonts-liberation2
      fonts-dejavu-core qt6-translations-l10n)
    for dependency in "${needed[@]}"; do
      grep -q "\b$dependency\b" <<<"$depends" || fail "Depends lacks $dependency: $depends"
    done

    dpkg-deb -x "$package" "$work/root"
    check_tree "$work/root/usr" /usr
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
