#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager and writes PNG
# screenshots into the folder it is given (default docs/screenshots):
#   main-input.png    the input tab at start
#   main-result.png   "Результат выбора" after a calculation
#   main-climate.png  "Температуры и климатика" after the same calculation
#   main-error.png    the error box of an icing region "abc"
#   about.png         the About window, opened from "Помощь" > "О программе"
#   catalogues.png    "Файл" > "Каталоги кабелей…" on the shipped catalogues
#   analysis-ratings.png, analysis-stringing.png, analysis-sag-window.png,
#   analysis-span-profile.png   the four windows of the menu "Анализ"
#   analysis-route.png           its window "Трасса" with the test line
#   analysis-methods.png         its window "Сравнение методик" of the defaults
#   method-menu.png   the menu "Расчёт" opened, the code's method in force
#   method-inputs.png its dialog "Коэффициенты ПУЭ-7"
#   title-block.png   "Файл" > "Основная надпись…" with names typed in
#   report-first.png  page 1 of the report of the default design with a
#                     title block, from cablesel-cli report through pdftoppm
#   report-page.png   the first page of the same report's catalogue rows (the
#                     first row with its load cases, the short title block)
#   report-route.png  the first page of the route's section in the report of
#                     the test line with a required clearance of 7 m
#   manual.png        the manual's window (F1) at its worked example
# The screen is the users' laptop's, 1366x768, with a 40-pixel panel at its
# bottom (the window manager's margin), so each window opens at the size it
# gets there. CABLESEL_SCREENSHOT_PRESET=test takes the programs of the test
# preset's build instead of the release one.
# Each shot starts a fresh program under Russian regional settings (the
# decimal separator is ",") and drives it with the keyboard as a user would
# (focus starts in the span box); add a shot as one more function.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-docs/screenshots}")
mkdir -p "$out"
tools/install-deps.sh xdotool openbox imagemagick
preset=${CABLESEL_SCREENSHOT_PRESET:-release}
build=$root/build-$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 --target cablesel cablesel-cli >/dev/null
program=$build/ui/cablesel
title='Выбор оптического кабеля ООО "Ревон"'

# A display of our own, and a window manager so that windows get title bars.
exec 3< <(Xvfb -displayfd 4 -screen 0 1366x768x24 -nolisten tcp 4>&1 2>/dev/null)
xvfb_pid=$!
read -r display <&3
export DISPLAY=:$display
unset WAYLAND_DISPLAY
# The panel as the window manager's bottom margin.
openbox_rc=$(mktemp --suffix=.xml)
sed '/<margins>/,/<\/margins>/ s|<bottom>[0-9]*</bottom>|<bottom>40</bottom>|' /etc/xdg/openbox/rc.xml >"$openbox_rc"
openbox --config-file "$openbox_rc" >/dev/null 2>&1 &
wm_pid=$!
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$openbox_rc"
}
trap cleanup EXIT
sleep 1

# The window titled exactly so, once it is there. The title is read from
# _NET_WM_NAME (UTF-8), which xwininfo lists: xdotool matches the legacy
# WM_NAME, which Qt fills in the C library's locale, and a Cyrillic title
# does not survive that unless the system has a UTF-8 locale generated.
window_titled() {  # title
  local id
  for _ in $(seq 200); do
    id=$(xwininfo -root -tree | awk -v title="\"$1\": (" 'index($0, title) { print $1; exit }')
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
  echo "no window titled $1" >&2
  return 1
}

# Starts the program from the catalogue folder and waits for its window.
start_program() {
  # Russian numbers (Qt reads LC_NUMERIC itself), the C library's locale
  # otherwise: a locale the system has not generated would garble the
  # window titles the window manager and xdotool see.
  (cd "$root/data" && LC_NUMERIC=ru_RU.UTF-8 exec "$program") >/dev/null 2>&1 &
  program_pid=$!
  main_window=$(window_titled "$title")
  xdotool windowactivate --sync "$main_window" >/dev/null 2>&1 || true
  sleep 0.5
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# The window with its frame.
shoot() {  # window file
  sleep 0.5
  import -frame -window "$1" "$out/$2"
  echo "wrote $out/$2"
}

keys() { xdotool key --delay 60 "$@"; }

shot_main_tabs() {
  start_program
  shoot "$main_window" main-input.png
  keys Tab Tab Tab Tab Tab space   # span -> ... -> "Рассчитать"
  shoot "$main_window" main-result.png
  keys ctrl+Tab
  shoot "$main_window" main-climate.png
  stop_program
}

shot_error_box() {
  start_program
  keys Tab Tab ctrl+a               # the icing region
  xdotool type --delay 60 abc
  keys Tab Tab Tab space            # type, fibres, "Рассчитать"
  local box
  box=$(xdotool search --sync --name '^cablesel$' | head -1)
  # The box over the main window, as the user sees it.
  sleep 0.5
  import -window root -crop 640x420+360+150 "$out/main-error.png"
  echo "wrote $out/main-error.png"
  xdotool key --window "$box" Return
  stop_program
}

# The menus have no accelerator letters: "Файл", the first, is opened with
# the mouse; the keyboard goes on from there.
open_first_menu() {
  xdotool mousemove --window "$main_window" 15 10 click 1
  sleep 0.5
}

shot_about_box() {
  start_program
  # Round to "Помощь", the last menu; "О программе" is its one item.
  open_first_menu
  keys Left Down Return
  local about
  about=$(window_titled 'О программе')
  shoot "$about" about.png
  keys Return                       # "OK", the default button
  stop_program
}

# Opens the n-th item of "Анализ" after a calculation of the window's
# defaults and waits for the window of that title.
open_analysis() {  # n title
  keys Tab Tab Tab Tab Tab space   # span -> ... -> "Рассчитать"
  # Right twice from "Файл" (past "Расчёт") opens "Анализ" with its first
  # item active.
  open_first_menu
  local down=()
  for ((i = 1; i < $1; i++)); do down+=(Down); done
  keys Right Right "${down[@]}" Return
  analysis_window=$(window_titled "$2")
  xdotool windowactivate --sync "$analysis_window" >/dev/null 2>&1 || true
  sleep 1
}

shot_analyses() {
  start_program
  open_analysis 1 'Все марки кабеля'
  shoot "$analysis_window" analysis-ratings.png
  stop_program

  start_program
  open_analysis 2 'Монтажная таблица'
  shoot "$analysis_window" analysis-stringing.png
  stop_program

  # The required clearance first (the window waits for it), then Enter.
  start_program
  open_analysis 3 'Подбор стрелы провиса'
  xdotool type --delay 60 12
  keys Return
  sleep 1
  shoot "$analysis_window" analysis-sag-window.png
  stop_program

  # The rating stays the calculation's; a clearance and a rise of the ground.
  start_program
  open_analysis 4 'Профиль пролёта'
  keys Tab
  xdotool type --delay 60 10
  keys Tab ctrl+a
  xdotool type --delay 60 1,5
  keys Return
  sleep 1
  shoot "$analysis_window" analysis-span-profile.png
  stop_program
}

# The required clearance typed, the pole list opened with Ctrl+O: its path
# typed into the file dialog, then Enter.
shot_route() {
  start_program
  open_analysis 5 'Трасса'
  xdotool type --delay 60 7
  keys ctrl+o
  local dialog
  dialog=$(window_titled 'Открыть список опор')
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool type --delay 20 "$root/tests/data/route/line-utf8-semicolon.csv"
  keys Return
  sleep 1.5
  # The tab "Пролёты", where the span that fails stands out.
  xdotool mousemove --window "$analysis_window" 127 437 click 1
  sleep 0.5
  shoot "$analysis_window" analysis-route.png
  stop_program
}

shot_methods() {
  start_program
  open_analysis 6 'Сравнение методик'
  shoot "$analysis_window" analysis-methods.png
  stop_program
}

# The code's method chosen from "Расчёт" (right of "Файл"), then the menu
# opened again: the popup lies over the main window, so the window is taken
# from the screen (-screen), with it. Its third item opens the dialog.
shot_method_menu() {
  start_program
  keys Tab Tab Tab Tab Tab space   # span -> ... -> "Рассчитать"
  open_first_menu
  keys Right Down Return           # "По ПУЭ-7"
  sleep 0.5
  open_first_menu
  keys Right
  sleep 0.5
  import -screen -frame -window "$main_window" "$out/method-menu.png"
  echo "wrote $out/method-menu.png"
  keys Down Down Return
  local dialog
  dialog=$(window_titled 'Коэффициенты ПУЭ-7')
  shoot "$dialog" method-inputs.png
  keys Escape
  stop_program
}

# No window: the report's PDF, pages drawn as the printer would print them.
shot_report_pages() {
  local pdf
  pdf=$(mktemp --suffix=.pdf)
  (cd "$root/data" && "$build/cli/cablesel-cli" report --decimal-separator , --pdf "$pdf" \
    --organisation 'ООО «Связьпроект»' --object 'ВОЛС Ивановка — Петровка' --designation '12-34-ВОЛС.ПЗ' \
    --stage П --developer Иванов --checker Петров --norm-controller Сидоров --approver Кузнецов \
    --date 18.12.2026)
  pdftoppm -f 1 -l 1 -r 100 -png -singlefile "$pdf" "$out/report-first"
  echo "wrote $out/report-first.png"
  # The rows' section starts a page: the page with its heading.
  local rows
  rows=$(for page in $(seq 1 "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"); do
    # The whole page's text first: a reader that stops early would end
    # pdftotext with SIGPIPE, and pipefail would take that for no match.
    if grep -E "^[0-9]+\. Расчёт по строкам каталога" <<<"$(pdftotext -layout -f "$page" -l "$page" "$pdf" -)" >/dev/null; then
      echo "$page"
      break
    fi
  done)
  [ -n "$rows" ] || { echo "no page of the report starts the catalogue rows" >&2; exit 1; }
  pdftoppm -f "$rows" -l "$rows" -r 100 -png -singlefile "$pdf" "$out/report-page"
  rm -f "$pdf"
  echo "wrote $out/report-page.png"
}

shot_report_route() {
  local pdf first
  pdf=$(mktemp --suffix=.pdf)
  (cd "$root/data" && "$build/cli/cablesel-cli" report --decimal-separator , --pdf "$pdf" \
    --poles "$root/tests/data/route/line-utf8-semicolon.csv" --clearance 7)
  # The route's section starts a page: the page whose text begins with it.
  first=$(for page in $(seq 1 "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"); do
    if head -1 <<<"$(pdftotext -f "$page" -l "$page" "$pdf" -)" | grep -q "Трасса"; then echo "$page"; break; fi
  done)
  [ -n "$first" ] || { echo "no page of the report starts the route" >&2; exit 1; }
  pdftoppm -f "$first" -l "$first" -r 100 -png -singlefile "$pdf" "$out/report-route"
  rm -f "$pdf"
  echo "wrote $out/report-route.png"
}

# F1, then Ctrl+F for the worked example.
shot_manual() {
  start_program
  keys F1
  local manual
  manual=$(window_titled 'Руководство')
  xdotool windowactivate --sync "$manual" >/dev/null 2>&1 || true
  sleep 0.5
  keys ctrl+f
  xdotool type --delay 60 'Строка каталога примера'
  keys Return
  sleep 0.5
  shoot "$manual" manual.png
  stop_program
}

# "Файл": Открыть, Сохранить, Отчёт, then "Основная надпись…"; the names
# typed from field to field.
shot_title_block() {
  start_program
  open_first_menu
  keys Down Down Down Down Return
  local dialog
  dialog=$(window_titled 'Основная надпись')
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  local field
  for field in 'ООО «Связьпроект»' 'ВОЛС Ивановка — Петровка' '12-34-ВОЛС.ПЗ' П Иванов Петров Сидоров Кузнецов \
    18.12.2026; do
    # Slowly: xdotool remaps a spare key for each Cyrillic letter, and a
    # fast run loses some.
    xdotool type --delay 150 "$field"
    keys Tab
  done
  shoot "$dialog" title-block.png
  keys Escape
  stop_program
}

shot_catalogues() {
  start_program
  # "Файл": Открыть, Сохранить, Отчёт, Основная надпись, then "Каталоги
  # кабелей…".
  open_first_menu
  keys Down Down Down Down Down Return
  local catalogues
  catalogues=$(window_titled 'Каталоги кабелей')
  shoot "$catalogues" catalogues.png
  stop_program
}

shot_main_tabs
shot_manual
shot_error_box
shot_catalogues
shot_title_block
shot_about_box
shot_analyses
shot_route
shot_methods
shot_method_menu
shot_report_pages
shot_report_route
