"""The analysis windows of the menu "Анализ", seen through the accessibility
bus, checked against the analyses of cablesel-cli (its JSON gives the exact
numbers; the windows show them as the main window shows values)."""

import json
import subprocess
from decimal import ROUND_DOWN, Decimal

from desktop_session import has_state, name_of, press, role_of, set_text, text_of, wait_until

XK_ESCAPE = 0xFF1B

STATUS_TEXTS = {"selected": "выбран расчётом", "passes": "проходит", "fails": "не проходит"}

# The main calculation's sag and tension of the profile's six load cases, in
# its order.
PROFILE_FIELDS = [
    ("maxSag", "maxTension"),
    ("plus5Sag", "plus5Tension"),
    ("plus50Sag", "plus50Tension"),
    ("minus50Sag", "minus50Tension"),
    ("iceOnlySag", "iceOnlyTension"),
    ("windOnlySag", "windOnlyTension"),
]


def _fifteen_digits(value):
    """The value's 15-digit decimal reading, as the engine reads a double."""
    return Decimal(f"{value:.14e}")


def cut_text(value, separator):
    """formatCutValue: cut toward zero to two decimals, no trailing zeros."""
    cut = _fifteen_digits(value).quantize(Decimal("0.01"), rounding=ROUND_DOWN)
    if cut == 0:
        return "0"
    text = format(cut, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text.replace(".", separator)


def cut_percent(value, separator):
    """formatCutPercent: cut toward zero to one decimal, which always shows."""
    cut = _fifteen_digits(value).quantize(Decimal("0.1"), rounding=ROUND_DOWN)
    text = format(cut, "f")
    if text == "-0.0":
        text = "0.0"
    return text.replace(".", separator)


def general_text(value, separator):
    """formatGeneral: 15 significant digits, no trailing zeros."""
    text = format(_fifteen_digits(value).normalize(), "f")
    return text.replace(".", separator)


def cli_json(cli, subcommand, design, separator, *options):
    arguments = [cli, subcommand, "--json", "--decimal-separator", separator, *options]
    for option, text in design.items():
        arguments += [option, text]
    done = subprocess.run(arguments, capture_output=True, text=True, timeout=60)
    try:
        answer = json.loads(done.stdout)
    except json.JSONDecodeError:
        raise AssertionError(f"cablesel-cli {subcommand} gave no JSON (status {done.returncode}): {done.stderr}")
    if not answer.get("ok"):
        raise AssertionError(f"cablesel-cli {subcommand} failed: {answer}")
    return answer


def expect_rows(shown, expected, what):
    if shown != expected:
        lines = [f"  row {i}: shows {s}, expected {e}" for i, (s, e) in enumerate(zip(shown, expected)) if s != e]
        raise AssertionError(f"{what}: {len(shown)} rows shown, {len(expected)} expected\n" + "\n".join(lines))


class AnalysisWindow:
    """One analysis window, opened through the menu with the mouse."""

    def __init__(self, app, item, title):
        self.app = app
        app.click(app.find("menu item", "Анализ"))
        entry = app.find("menu item", item)
        wait_until(lambda: has_state(entry, "showing"), 5, "the menu Анализ to open")
        app.click(entry)
        self.window = wait_until(
            lambda: [w for w in app.windows() if name_of(w) == title and has_state(w, "showing")],
            20,
            f'the window "{title}"',
        )[0]
        self.title = title

    def find(self, role, name):
        return self.app.find(role, name, within=self.window)

    def cells(self, table_name):
        """The table's rows, each a list of its cells' texts."""
        table = self.find("table", table_name)
        rows, columns = table.get_n_rows(), table.get_n_columns()
        return [[name_of(table.get_accessible_at(r, c)) for c in range(columns)] for r in range(rows)]

    def wait_for_rows(self, table_name, count):
        return wait_until(
            lambda: (lambda rows: rows if len(rows) == count else None)(self.cells(table_name)),
            30,
            f"{count} rows in {table_name}",
        )

    def label_starting(self, start):
        return wait_until(
            lambda: next(
                (name_of(n) for n in self.app.find_all("label", self.window) if (name_of(n) or "").startswith(start)),
                None,
            ),
            30,
            f'a line "{start}…" in {self.title}',
        )

    def close_with_escape(self):
        """Esc closes the window; the focus is in it once it is active."""
        wait_until(lambda: has_state(self.window, "active"), 10, f"{self.title} to be active")
        Atspi = self.app.Atspi
        Atspi.generate_keyboard_event(XK_ESCAPE, None, Atspi.KeySynthType.SYM)
        wait_until(lambda: not has_state(self.window, "showing"), 10, f"{self.title} to close on Esc")


def check_ratings(app, cli, design, separator):
    expected = cli_json(cli, "ratings", design, separator)
    window = AnalysisWindow(app, "Все марки кабеля…", "Все марки кабеля")
    rows = []
    for row in expected["rows"]:
        if row["status"] == "error":
            rows.append([cut_text(row["rating"], separator), cut_text(row["maxPermissibleLoad"], separator)]
                        + [""] * 8 + ["ошибка: " + row["error"]])
            continue
        values = [cut_text(row[key], separator) for key in ("rating", "maxPermissibleLoad", "designTension")]
        values += [cut_percent(row["utilisationPercent"], separator), cut_text(row["supportTension"], separator)]
        values += [cut_percent(row["supportUtilisationPercent"], separator), cut_text(row["longTermLoad"], separator)]
        values += [cut_percent(row["longTermUtilisationPercent"], separator)]
        values += [cut_text(row[key], separator) for key in ("largestSag", "largestVerticalSag")]
        rows.append(values + [STATUS_TEXTS[row["status"]]])
    expect_rows(window.wait_for_rows("Все марки кабеля группы волокон", len(rows)), rows, "all ratings")
    window.label_starting("Итог расчёта: " + expected["verdict"])
    window.close_with_escape()
    return expected


def check_stringing(app, cli, design, separator):
    expected = cli_json(cli, "stringing", design, separator)
    window = AnalysisWindow(app, "Монтажная таблица…", "Монтажная таблица")
    rows = [
        [cut_text(row[key], separator) for key in ("temperature", "sag", "tension", "supportTension", "waveReturnTime")]
        for row in expected["rows"]
    ]
    expect_rows(window.wait_for_rows("Монтажная таблица", len(rows)), rows, "the stringing table")
    window.close_with_escape()


def check_sag_window(app, cli, design, separator, sag_input):
    """Types the clearance and the ground's rise, presses "Рассчитать",
    reads the windows and puts the suggested sag into the main window."""
    clearance, rise = "12", "0" + separator + "5"
    expected = cli_json(cli, "sag-window", design, separator, "--clearance", clearance, "--ground-rise", rise)
    recommended = expected["recommended"]
    if recommended is None:
        raise AssertionError(f"cablesel-cli recommends no sag for the check: {expected}")
    window = AnalysisWindow(app, "Подбор стрелы провиса…", "Подбор стрелы провиса")
    set_text(window.find("text", "Требуемый габарит до земли, м"), clearance)
    set_text(window.find("text", "Подъём земли к середине пролёта, м"), rise)
    press(window.find("push button", "Рассчитать"))

    def cut_or_none(value):
        return "нет" if value is None else cut_text(value, separator)

    rows = []
    for row in expected["rows"]:
        windows = "; ".join(f"{cut_text(a, separator)} – {cut_text(b, separator)}" for a, b in row["windows"])
        rows.append([cut_text(row["rating"], separator), windows or "нет", cut_or_none(row["tensionFrom"]),
                     cut_or_none(row["clearanceTo"]), row.get("error", "")])
    expect_rows(window.wait_for_rows("Окна стрелы провиса по маркам кабеля", len(rows)), rows, "the sag window")
    suggested = general_text(recommended["sagPercent"], separator)
    window.label_starting(f"Рекомендуется кабель на {cut_text(recommended['rating'], separator)} кН со стрелой "
                          f"провиса {suggested} %")
    press(window.find("push button", "Подставить стрелу"))
    wait_until(lambda: text_of(sag_input) == suggested, 10, f"the sag {suggested} in the main window")
    window.close_with_escape()


def check_span_profile(app, calculation, ratings, separator):
    """The profile of the selected cable: its sags and tensions are those
    of the main calculation, its deepest vertical sag the rating table's."""
    window = AnalysisWindow(app, "Профиль пролёта…", "Профиль пролёта")
    shown = window.wait_for_rows("Стрелы провиса по режимам", 6)
    shown_values = [[row[2], row[3]] for row in shown]
    expect_rows(shown_values, [[calculation["shown"][s], calculation["shown"][t]] for s, t in PROFILE_FIELDS],
                "the profile's sags and tensions")
    selected = next(row for row in ratings["rows"] if row["status"] == "selected")
    deepest = max((row[4] for row in shown), key=lambda text: Decimal(text.replace(separator, ".")))
    if deepest != cut_text(selected["largestVerticalSag"], separator):
        raise AssertionError(f"the profile's deepest vertical sag is {deepest}, the rating table's "
                             f"{cut_text(selected['largestVerticalSag'], separator)}")
    window.label_starting(f"Кабель на {cut_text(selected['rating'], separator)} кН: наименьший габарит до земли")
    window.close_with_escape()


def check_analyses(app, cli, design, separator, calculation, sag_input):
    """Each window through the menu, read cell by cell. The design is the
    one the main window holds; the sag window's suggestion goes last, since
    it changes the main window's sag."""
    ratings = check_ratings(app, cli, design, separator)
    check_stringing(app, cli, design, separator)
    check_span_profile(app, calculation, ratings, separator)
    check_sag_window(app, cli, design, separator, sag_input)
