"""The analysis windows of the menu "Анализ", seen through the accessibility
bus, checked against the analyses of cablesel-cli (its JSON gives the exact
numbers; the windows show them as the main window shows values)."""

import json
import os
import subprocess
from decimal import ROUND_DOWN, Decimal

from desktop_session import has_state, name_of, press, role_of, set_text, text_of, wait_until

XK_ESCAPE = 0xFF1B

# The pole list the route window opens, and the clearance it requires.
POLE_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "route", "line-utf8-semicolon.csv")
ROUTE_CLEARANCE = "7"
NO_FIGURE = "—"

STATUS_TEXTS = {"selected": "выбран", "passes": "проходит", "fails": "не проходит"}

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


def cut_fixed(value, decimals, separator):
    """formatCutFixed, as a table column shows a quantity: cut toward zero,
    every one of its decimals written."""
    cut = _fifteen_digits(value).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_DOWN)
    text = format(cut, "f")
    if cut == 0:
        text = text.lstrip("-")
    return text.replace(".", separator)


def padded(text, decimals, separator):
    """A number shown by the main window (no trailing zeros) with all the
    decimals of a table's column."""
    whole, _, fraction = text.partition(separator)
    return whole + separator + fraction.ljust(decimals, "0")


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

    def wait_for_table(self, table_name, expected):
        """The rows once they equal the expected ones: a table filled from
        options set earlier (in another window) is replaced when the
        window's own calculation ends. After 30 s, what it shows."""
        try:
            return wait_until(lambda: (lambda rows: rows if rows == expected else None)(self.cells(table_name)), 30,
                              f"the expected rows in {table_name}")
        except AssertionError:
            return self.cells(table_name)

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
            rows.append([general_text(row["rating"], separator), cut_fixed(row["maxPermissibleLoad"], 2, separator)]
                        + [""] * 8 + ["ошибка: " + row["error"]])
            continue
        values = [general_text(row["rating"], separator)]
        values += [cut_fixed(row[key], 2, separator) for key in ("maxPermissibleLoad", "designTension")]
        values += [cut_percent(row["utilisationPercent"], separator), cut_fixed(row["supportTension"], 2, separator)]
        values += [cut_percent(row["supportUtilisationPercent"], separator),
                   cut_fixed(row["longTermLoad"], 2, separator)]
        values += [cut_percent(row["longTermUtilisationPercent"], separator)]
        values += [cut_fixed(row[key], 2, separator) for key in ("largestSag", "largestVerticalSag")]
        rows.append(values + [STATUS_TEXTS[row["status"]]])
    expect_rows(window.wait_for_rows("Все марки кабеля группы волокон", len(rows)), rows, "all ratings")
    window.label_starting("Итог расчёта: " + expected["verdict"])
    window.close_with_escape()
    return expected


def check_stringing(app, cli, design, separator):
    expected = cli_json(cli, "stringing", design, separator)
    window = AnalysisWindow(app, "Монтажная таблица…", "Монтажная таблица")
    rows = [
        [general_text(row["temperature"], separator)]
        + [cut_fixed(row[key], 2, separator) for key in ("sag", "tension", "supportTension", "waveReturnTime")]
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
        return "нет" if value is None else cut_fixed(value, 2, separator)

    rows = []
    for row in expected["rows"]:
        windows = "; ".join(f"{cut_fixed(a, 2, separator)} – {cut_fixed(b, 2, separator)}" for a, b in row["windows"])
        rows.append([general_text(row["rating"], separator), windows or "нет", cut_or_none(row["tensionFrom"]),
                     cut_or_none(row["clearanceTo"]), row.get("error", "")])
    expect_rows(window.wait_for_table("Окна стрелы провиса по маркам кабеля", rows), rows, "the sag window")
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
    expect_rows(shown_values,
                [[padded(calculation["shown"][s], 2, separator), padded(calculation["shown"][t], 2, separator)]
                 for s, t in PROFILE_FIELDS],
                "the profile's sags and tensions")
    selected = next(row for row in ratings["rows"] if row["status"] == "selected")
    deepest = max((row[4] for row in shown), key=lambda text: Decimal(text.replace(separator, ".")))
    if deepest != cut_fixed(selected["largestVerticalSag"], 2, separator):
        raise AssertionError(f"the profile's deepest vertical sag is {deepest}, the rating table's "
                             f"{cut_fixed(selected['largestVerticalSag'], 2, separator)}")
    window.label_starting(f"Кабель на {cut_text(selected['rating'], separator)} кН: наименьший габарит до земли")
    window.close_with_escape()


def choose_file(app, title, path):
    """In the file dialog of that title: the file's path typed into its name
    box, then its "Open" button pressed."""
    dialog = wait_until(
        lambda: next((w for w in app.windows() if name_of(w) == title and has_state(w, "showing")), None),
        20,
        f'the file dialog "{title}"',
    )
    names = [node for node in app.find_all("text", dialog) if has_state(node, "editable")]
    if len(names) != 1:
        raise AssertionError(f"the file dialog has {len(names)} edit boxes: {[name_of(n) for n in names]}")
    set_text(names[0], os.path.abspath(path))
    buttons = [b for b in app.find_all("push button", dialog) if (name_of(b) or "").replace("&", "") in ("Open", "Открыть")]
    if len(buttons) != 1:
        raise AssertionError(f"the file dialog has no one Open button: {[name_of(b) for b in buttons]}")
    press(buttons[0])
    wait_until(lambda: not has_state(dialog, "showing"), 10, "the file dialog to close")


def expected_route_rows(route, separator):
    """The rows of the tables "Анкерные участки" and "Пролёты" from
    cablesel-cli route --json."""
    poles = route["poles"]

    def names(a, b):
        return f"{poles[a]['name']} — {poles[b]['name']}"

    def rating(choice):
        if "error" in choice or choice["noCableFits"]:
            return NO_FIGURE
        return general_text(choice["rating"], separator)

    sections, spans = [], []
    for k, section in enumerate(route["sections"]):
        first, last, choice = section["firstPole"], section["lastPole"], section["choice"]
        verdict = "ошибка: " + choice["error"] if "error" in choice else choice["verdict"]
        if "error" in section and "error" not in choice:
            verdict += "; ошибка участка: " + section["error"]
        sections.append([str(k + 1), names(first, last), f"{poles[first]['line']}–{poles[last]['line']}"]
                        + [cut_fixed(section[key], 2, separator)
                           for key in ("rulingSpan", "largestSpan", "suspensionHeight")]
                        + [rating(choice), verdict, rating(section["largestSpanChoice"])])
        for span in section["spans"]:
            start = span["fromPole"]
            required = span["requiredClearance"]
            passes = {None: NO_FIGURE, True: "проходит", False: "не проходит"}[span["passes"]]
            spans.append([str(k + 1), names(start, start + 1), cut_fixed(span["length"], 2, separator),
                          cut_fixed(poles[start]["height"], 2, separator),
                          cut_fixed(poles[start + 1]["height"], 2, separator),
                          cut_fixed(poles[start]["groundRise"], 2, separator),
                          cut_fixed(span["largestVerticalSag"], 2, separator),
                          cut_fixed(span["clearance"], 2, separator),
                          NO_FIGURE if required is None else cut_fixed(required, 2, separator), passes])
    return sections, spans


def check_route(app, cli, design, separator):
    """Анализ -> Трасса…: the required clearance typed, the pole list opened
    through the file dialog, the sections and spans read cell by cell (the
    spans on their tab, clicked with the mouse) against cablesel-cli route."""
    inputs = {option: text for option, text in design.items() if option not in ("--span", "--height")}
    expected = cli_json(cli, "route", inputs, separator, os.path.abspath(POLE_LIST), "--clearance", ROUTE_CLEARANCE)
    sections, spans = expected_route_rows(expected, separator)
    window = AnalysisWindow(app, "Трасса…", "Трасса")
    set_text(window.find("text", "Требуемый габарит до земли, м"), ROUTE_CLEARANCE)
    press(window.find("push button", "Открыть список опор…"))
    choose_file(app, "Открыть список опор", POLE_LIST)
    expect_rows(window.wait_for_rows("Анкерные участки", len(sections)), sections, "the route's sections")
    app.click(window.find("page tab", "Пролёты"))
    wait_until(lambda: has_state(window.find("table", "Пролёты"), "showing"), 10, "the tab Пролёты")
    expect_rows(window.wait_for_rows("Пролёты", len(spans)), spans, "the route's spans")
    governing = expected["governing"]
    if governing is not None:
        shown = window.label_starting(f"Список опор «{os.path.basename(POLE_LIST)}»")
        rating = f"Определяющий номинал {cut_text(governing['rating'], separator)} кН (участок {governing['section'] + 1})"
        if rating not in shown:
            raise AssertionError(f'the route window says "{shown}", not "{rating}"')
    window.close_with_escape()


def check_analyses(app, cli, design, separator, calculation, sag_input):
    """Each window through the menu, read cell by cell. The design is the
    one the main window holds; the sag window's suggestion goes last, since
    it changes the main window's sag."""
    ratings = check_ratings(app, cli, design, separator)
    check_stringing(app, cli, design, separator)
    check_span_profile(app, calculation, ratings, separator)
    check_route(app, cli, design, separator)
    check_sag_window(app, cli, design, separator, sag_input)
