"""The real program on a real X display, driven from outside through the
accessibility bus as a screen reader user would drive it.

Usage: test_window_e2e.py CABLESEL CABLESEL_CLI
Run from the folder that holds the catalogues. cablesel-cli computes what the
window must show for the same inputs and the same decimal separator.
"""

import json
import os
import shutil
import subprocess
import sys
import time

from analysis_windows import check_analyses
from desktop_session import (
    SKIP,
    DesktopSession,
    Interrupted,
    Unavailable,
    has_state,
    name_of,
    press,
    role_of,
    set_text,
    text_of,
    wait_until,
)

# Russian regional settings: the window reads and writes "," as the
# decimal separator.
REGIONAL_SETTINGS = {"LC_ALL": "ru_RU.UTF-8"}
DECIMAL_SEPARATOR = ","

# cablesel-cli option -> the input's accessible name (its caption).
INPUTS = {
    "--span": "Введите максимальное расстояние между опорами",
    "--sag": "Введите стрелу провиса (при t=20С), % от длины между опорами",
    "--wind-region": "Выберите район по ветровому давлению, согласно карте",
    "--icing-region": "Выберите район по гололеду, согласно карте",
    "--cable-type": "Выберите тип подвесного кабеля",
    "--fibres": "Введите число волокон в кабеле",
    "--terrain": "Выберите тип местности",
    "--height": "Высота подвеса",
}

MAX_LOAD = "Режим: максимальный ветер и максимальный гололед"
PLUS_5 = "Температура плюс 5 без ветра и гололеда"
PLUS_50 = "Максимальная температура: плюс 50 С"
MINUS_50 = "Минимальная температура: минус 50 С"
ICE_ONLY = "Максимальный гололед без ветра"
WIND_ONLY = "Максимальный ветер без гололеда"

# Result field -> the output box's accessible name, per tab.
RESULT_TAB = {
    "maxSag": f"{MAX_LOAD} — Максимальная стрела провиса, м",
    "maxTension": f"{MAX_LOAD} — Максимальная растягивающая нагрузка кН",
    "plus5Sag": f"{PLUS_5} — Стрела провиса, м",
    "plus5Tension": f"{PLUS_5} — Растягивающая нагрузка, кН",
    "longTermLoad": "Длительно допустимая растягивающая нагрузка, кН",
}
CLIMATE_TAB = {
    "plus50Sag": f"{PLUS_50} — Стрела провиса, м",
    "plus50Tension": f"{PLUS_50} — Растягивающая нагрузка, кН",
    "minus50Sag": f"{MINUS_50} — Стрела провиса, м",
    "minus50Tension": f"{MINUS_50} — Растягивающая нагрузка, кН",
    "iceOnlySag": f"{ICE_ONLY} — Стрела провиса, м",
    "iceOnlyTension": f"{ICE_ONLY} — Растягивающая нагрузка, кН",
    "windOnlySag": f"{WIND_ONLY} — Стрела провиса, м",
    "windOnlyTension": f"{WIND_ONLY} — Растягивающая нагрузка, кН",
}
OUTPUTS = {**RESULT_TAB, **CLIMATE_TAB}

INPUT_TAB, RESULT_TAB_NAME, CLIMATE_TAB_NAME = "Исходные данные", "Результат выбора", "Температуры и климатика"

# Designs as a designer types them, with decimal commas where they belong.
DESIGNS = [
    (
        "a 72,5 m span of QR-1 over low obstacles gets a cable",
        {
            "--span": "72,5",
            "--sag": "1,5",
            "--wind-region": "3",
            "--icing-region": "3",
            "--cable-type": "QR-1",
            "--fibres": "24",
            "--terrain": "с препятствиями ниже опор",
            "--height": "17,5",
        },
    ),
    (
        "a 300 m span in icing region 7 finds no cable",
        {
            "--span": "300",
            "--sag": "1",
            "--wind-region": "2",
            "--icing-region": "7",
            "--cable-type": "ZV-1",
            "--fibres": "16",
            "--terrain": "открытая местность",
            "--height": "15",
        },
    ),
]

# The window's default inputs, as cablesel-cli options.
DEFAULT_DESIGN = {
    "--span": "50",
    "--sag": "1",
    "--wind-region": "2",
    "--icing-region": "2",
    "--cable-type": "ZV-1",
    "--fibres": "16",
    "--terrain": "открытая местность",
    "--height": "15",
}

# Texts typed key by key into a combo box. The engine compares them exactly,
# so the first three are no known type or terrain and are refused: the box
# must keep each as typed, and the window must refuse it as typed (or
# calculate it, when it is an item of the list).
TYPED_INTO_COMBO_BOXES = [
    ("--cable-type", "qr-1"),
    ("--cable-type", "QR-"),
    ("--terrain", "Открытая местность"),
    ("--cable-type", "QR-1"),
]

WINDOW_TITLE = 'Выбор оптического кабеля ООО "Ревон"'

# _MOTIF_WM_HINTS: the flags say which fields count.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20
MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x10, 0x20, 0x40

XK_TAB = 0xFF09

ABOUT_TEXTS = [
    "\"Выбор оптического кабеля производства ООО \"Ревон\"",
    "Версия: 3.2",
    "Комментарии: Обращаем Ваше внимание, что программа предназначена исключительно в информационных целях. "
    "Рекомендации по выбору приводятся для СПРАВКИ и при соблюдении правил монтажа и эксплуатации. Конкретный "
    "выбор расстояний между опорами и нагрузок рассчитывается проектными организациями исходя из действительных "
    "условий и параметров проектируемой линии. ",
    "В программе использована методика расчета цепных линий. А климатические нагрузки рассчитаны по ПУЭ-7 ред. "
    "Глава 2.5.",
    "В связи с тем, что на допустимые расстояния между опорами влияет не только физико-механические "
    "характеристики кабеля, но и в значительной степени условия и параметры монтажа: Изготовитель оптического "
    "кабеля гарантирует лишь соответствие оптического кабеля по стойкости к максимальным растягивающим нагрузкам.",
]


def expect_equal(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: shows {actual!r}, expected {expected!r}")


class MainWindow:
    """The main window as a screen reader sees it."""

    def __init__(self, app):
        self.app = app
        # Edit boxes, and the edit fields of the editable combo boxes.
        edits = app.find_each("text", [*INPUTS.values(), *OUTPUTS.values()])
        self.inputs = {option: edits[name] for option, name in INPUTS.items()}
        self.outputs = {field: edits[name] for field, name in OUTPUTS.items()}
        self.verdict = app.find("label", description="Итог выбора кабеля")
        buttons = app.find_each("push button", ["Рассчитать", "Выход"])
        self.calculate, self.exit = buttons["Рассчитать"], buttons["Выход"]
        self.tabs = app.find_each("page tab", [INPUT_TAB, RESULT_TAB_NAME, CLIMATE_TAB_NAME])
        # A control that shows only while its tab is the active one.
        self._on_tab = {
            INPUT_TAB: self.inputs["--span"],
            RESULT_TAB_NAME: self.outputs["maxSag"],
            CLIMATE_TAB_NAME: self.outputs["plus50Sag"],
        }

    def shown_tab(self):
        shown = [name for name, control in self._on_tab.items() if has_state(control, "showing")]
        return shown[0] if len(shown) == 1 else None

    def open_tab(self, name):
        press(self.tabs[name])
        wait_until(lambda: self.shown_tab() == name, 5, f'the tab "{name}"')

    def type_design(self, design):
        self.open_tab(INPUT_TAB)
        for option, text in design.items():
            set_text(self.inputs[option], text)
            expect_equal(text_of(self.inputs[option]), text, INPUTS[option])

    def read_outputs(self):
        return {field: text_of(box) for field, box in self.outputs.items()}


def expected_by_cli(cli, design):
    arguments = [cli, "--json", "--decimal-separator", DECIMAL_SEPARATOR]
    for option, text in design.items():
        arguments += [option, text]
    done = subprocess.run(arguments, capture_output=True, text=True, timeout=30)
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError:
        raise AssertionError(f"cablesel-cli gave no JSON (status {done.returncode}): {done.stderr.strip()}")


def check_names_and_captions(window):
    """Every input and output is announced with its caption: the caption is
    also its label (the relation screen readers follow)."""
    from gi.repository import Atspi

    for control in [*window.inputs.values(), *window.outputs.values()]:
        # An editable combo box is labelled as a whole, not its edit field.
        parent = control.get_parent()
        labelled = parent if role_of(parent) == "combo box" else control
        labels = [
            relation.get_target(i).get_name()
            for relation in labelled.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for i in range(relation.get_n_targets())
        ]
        if len(labels) != 1 or not control.get_name().endswith(labels[0]):
            raise AssertionError(f'"{control.get_name()}" is labelled by {labels}')


def check_design(window, cli, title, design):
    expected = expected_by_cli(cli, design)
    if not expected.get("ok"):
        raise AssertionError(f"{title}: cablesel-cli failed: {expected}")
    window.type_design(design)
    press(window.calculate)
    wait_until(lambda: window.shown_tab() == RESULT_TAB_NAME, 20, f"{title}: the tab {RESULT_TAB_NAME}")
    for field in RESULT_TAB:
        expect_equal(text_of(window.outputs[field]), expected["shown"][field], f"{title}: {OUTPUTS[field]}")
    expect_equal(window.verdict.get_name(), expected["verdict"], f"{title}: the verdict")
    window.open_tab(CLIMATE_TAB_NAME)
    for field in CLIMATE_TAB:
        expect_equal(text_of(window.outputs[field]), expected["shown"][field], f"{title}: {OUTPUTS[field]}")


def check_typed_into_combo_box(window, cli, option, typed):
    """Types into a combo box key by key, leaves it with Tab and clicks
    "Рассчитать" with the mouse: the box shows what was typed, and the
    outputs are those of exactly that text."""
    Atspi = window.app.Atspi
    design = dict(DEFAULT_DESIGN, **{"--fibres": "40", option: typed})
    expected = expected_by_cli(cli, design)
    window.type_design(dict(design, **{option: ""}))
    box = window.inputs[option]
    window.app.click(box)
    wait_until(lambda: has_state(box, "focused"), 5, f"the focus in {INPUTS[option]}")
    # One key at a time: for a letter the keyboard map lacks, AT-SPI maps a
    # spare key anew, and the next letter must wait until this one arrived.
    # A completer may change the letters; the length tells when one arrived.
    # On a busy machine the X server now and then drops a letter that needed
    # a spare key: while the box still shows exactly the letters before it,
    # the letter is sent again (what arrives is checked after Tab).
    for count, letter in enumerate(typed, 1):
        for attempt in range(3):
            Atspi.generate_keyboard_event(0, letter, Atspi.KeySynthType.STRING)
            try:
                wait_until(lambda: len(text_of(box)) >= count, 4, f"{typed[:count]!r} typed into {INPUTS[option]}")
                break
            except AssertionError:
                if attempt == 2 or text_of(box) != typed[: count - 1]:
                    raise
    Atspi.generate_keyboard_event(XK_TAB, None, Atspi.KeySynthType.SYM)
    wait_until(lambda: not has_state(box, "focused"), 5, f"the focus to leave {INPUTS[option]}")
    expect_equal(text_of(box), typed, f"{INPUTS[option]} after Tab")
    window.app.click(window.calculate)
    if not expected.get("ok"):
        alert = window.app.window("alert")
        texts = [label.get_name() for label in window.app.find_all("label", alert) if label.get_name()]
        expect_equal(texts, [expected["error"] + "."], f"{typed!r}: the error box's text")
        press(window.app.find("push button", "OK", within=alert))
        wait_until(lambda: not [w for w in window.app.windows() if role_of(w) == "alert"], 5, "the error box to close")
        expect_equal(window.shown_tab(), INPUT_TAB, f"{typed!r}: the tab after the refusal")
        expect_equal(text_of(box), typed, f"{INPUTS[option]} after the refusal")
        return
    wait_until(lambda: window.shown_tab() == RESULT_TAB_NAME, 20, f"{typed!r}: the tab {RESULT_TAB_NAME}")
    expect_equal(text_of(box), typed, f"{INPUTS[option]} after the calculation")
    for field in RESULT_TAB:
        expect_equal(text_of(window.outputs[field]), expected["shown"][field], f"{typed!r}: {OUTPUTS[field]}")
    expect_equal(window.verdict.get_name(), expected["verdict"], f"{typed!r}: the verdict")


def check_window_hints(session):
    """The main window asks the window manager for a title bar with a
    minimise button only: no window menu, no close or maximise button."""
    tree = subprocess.run(
        ["xwininfo", "-root", "-children"], env=session.env, capture_output=True, timeout=10
    ).stdout.decode("utf-8", "replace")
    windows = [line.split()[0] for line in tree.splitlines() if f'"{WINDOW_TITLE}"' in line]
    if len(windows) != 1:
        raise AssertionError(f"{len(windows)} top-level windows are titled {WINDOW_TITLE!r}")
    shown = subprocess.run(
        ["xprop", "-id", windows[0], "_MOTIF_WM_HINTS"], env=session.env, capture_output=True, timeout=10
    ).stdout.decode("utf-8", "replace")
    if "=" not in shown:
        raise AssertionError(f"the main window has no _MOTIF_WM_HINTS: {shown.strip()}")
    flags, functions, decorations = (int(value, 16) for value in shown.split("=", 1)[1].split(",")[:3])
    hints = f"_MOTIF_WM_HINTS {flags:#x}, {functions:#x}, {decorations:#x}"
    if not flags & MWM_HINTS_DECORATIONS or decorations & (MWM_DECOR_MENU | MWM_DECOR_MAXIMIZE):
        raise AssertionError(f"{hints}: the decorations must leave out the window menu and maximise")
    if not decorations & MWM_DECOR_MINIMIZE:
        raise AssertionError(f"{hints}: the decorations lack the minimise button")
    if flags & MWM_HINTS_FUNCTIONS and (
        functions & (MWM_FUNC_CLOSE | MWM_FUNC_MAXIMIZE) or not functions & MWM_FUNC_MINIMIZE
    ):
        raise AssertionError(f"{hints}: the functions must be minimise without close and maximise")


def check_error_box(window, cli, program):
    """A bad icing region: the message box names the program and the error;
    after OK, the tab, the outputs and the verdict are as they were."""
    before, verdict_before = window.read_outputs(), window.verdict.get_name()
    design = dict(DESIGNS[0][1], **{"--icing-region": "abc"})
    failure = expected_by_cli(cli, design)
    if failure.get("ok") is not False:
        raise AssertionError(f"cablesel-cli accepted an icing region of abc: {failure}")
    window.type_design(design)
    press(window.calculate)

    box = window.app.window("alert")
    expect_equal(box.get_name(), os.path.splitext(os.path.basename(program))[0], "the error box's caption")
    texts = [label.get_name() for label in window.app.find_all("label", box) if label.get_name()]
    expect_equal(texts, [failure["error"] + "."], "the error box's text")
    press(window.app.find("push button", "OK", within=box))
    wait_until(lambda: not [w for w in window.app.windows() if role_of(w) == "alert"], 5, "the error box to close")

    expect_equal(window.shown_tab(), INPUT_TAB, "the tab after the error")
    expect_equal(window.read_outputs(), before, "the outputs after the error")
    expect_equal(window.verdict.get_name(), verdict_before, "the verdict after the error")
    expect_equal(text_of(window.inputs["--icing-region"]), "abc", "the icing region after the error")


def check_about_window(window):
    """Помощь -> О программе with the mouse; read it; close it with OK."""
    app = window.app
    app.click(app.find("menu item", "Помощь"))
    item = app.find("menu item", "О программе")
    wait_until(lambda: has_state(item, "showing"), 5, "the menu Помощь to open")
    app.click(item)
    about = wait_until(
        lambda: [w for w in app.windows() if name_of(w) == "О программе" and has_state(w, "showing")],
        10,
        "the About window",
    )[0]
    texts = [label.get_name() for label in app.find_all("label", about)]
    missing = [text for text in ABOUT_TEXTS if text not in texts]
    if missing:
        raise AssertionError(f"the About window lacks {missing}; it shows {texts}")
    press(app.find("push button", "OK", within=about))
    wait_until(lambda: not has_state(about, "showing"), 5, "the About window to close")


def check_analysis_windows(window, cli):
    """The design calculated in the main window, then each window of the
    menu "Анализ" read cell by cell against cablesel-cli's analyses."""
    title, design = DESIGNS[0]
    calculation = expected_by_cli(cli, design)
    window.type_design(design)
    press(window.calculate)
    wait_until(lambda: window.shown_tab() == RESULT_TAB_NAME, 20, f"{title}: the tab {RESULT_TAB_NAME}")
    check_analyses(window.app, cli, design, DECIMAL_SEPARATOR, calculation, window.inputs["--sag"])


def check_exit(window):
    press(window.exit)
    process = window.app.process
    wait_until(lambda: process.poll() is not None, 10, "the program to end after Выход")
    expect_equal(process.returncode, 0, "the exit status after Выход")


def run(program, cli):
    with DesktopSession(deadline=240) as session:
        window = MainWindow(session.launch([program], env=REGIONAL_SETTINGS))
        hints = [("the title bar offers minimise only", lambda: check_window_hints(session))]
        if not (shutil.which("xwininfo") and shutil.which("xprop")):
            print("skipped - the window manager hints: xwininfo and xprop are missing (package x11-utils)")
            hints = []
        steps = [("accessible names and their captions", lambda: check_names_and_captions(window))]
        steps += hints
        steps += [(title, lambda t=title, d=design: check_design(window, cli, t, d)) for title, design in DESIGNS]
        steps += [
            (f"{typed!r} typed into a combo box stays as typed and is what is calculated or refused",
             lambda o=option, t=typed: check_typed_into_combo_box(window, cli, o, t))
            for option, typed in TYPED_INTO_COMBO_BOXES
        ]
        steps += [
            ("an error in a message box, outputs kept", lambda: check_error_box(window, cli, program)),
            ("the About window", lambda: check_about_window(window)),
            ("the analysis windows against cablesel-cli", lambda: check_analysis_windows(window, cli)),
        ]
        steps += [(f"{title}, after all that", step) for title, step in hints]
        steps += [("Выход ends the program", lambda: check_exit(window))]
        for title, step in steps:
            started = time.monotonic()
            step()
            print(f"ok - {title} ({time.monotonic() - started:.1f} s)", flush=True)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    started = time.monotonic()
    try:
        run(os.path.abspath(argv[1]), os.path.abspath(argv[2]))
    except Unavailable as why:
        print(f"SKIPPED: no desktop for the end-to-end test: {why}")
        return SKIP
    except (AssertionError, Interrupted) as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
