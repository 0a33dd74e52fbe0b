"""A private desktop for driving a real program from outside.

DesktopSession starts an X display (Xvfb), a session D-Bus and the
accessibility bus, runs programs on them and finds their controls through
AT-SPI, the interface screen readers use. Everything it starts is stopped
again on every path out of the `with` block.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
import warnings

# Exit status CTest treats as "skipped".
SKIP = 77

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
# Loaded once here: a child between fork and exec must not load libraries
# (another thread may hold the loader's lock).
_LIBC = ctypes.CDLL(None, use_errno=True)


class Unavailable(Exception):
    """The desktop cannot be set up here: a tool or package is missing."""


class Interrupted(Exception):
    """The run was stopped from outside or ran out of time."""


def _die_with_parent():
    # Runs in the child before exec: the child gets SIGKILL when the driver
    # dies, even by SIGKILL, so nothing outlives a killed test.
    _prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _prctl(option, value):
    if _LIBC.prctl(option, value, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl failed")


def _descendants(pids):
    """Every living process below the given ones (read from /proc)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], list(pids)
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def _signal_all(pids, sig):
    for pid in pids:
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass


def _reap_adopted():
    """Collects the exit status of every adopted process that has ended."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


def _pump_events(seconds):
    """Lets libatspi take in the bus's signals (applications joining,
    windows appearing) while we wait."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_until(condition, timeout, what):
    """Polls condition() until it returns something true; returns that."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        _pump_events(0.05)


class DesktopSession:
    """Xvfb + session bus + accessibility bus, torn down on exit.

    deadline: seconds after which the run is interrupted whatever it is
    doing, so a hung program cannot hang the test.
    """

    def __init__(self, deadline=120):
        self.deadline = deadline
        self.env = None
        self._processes = []
        self._folder = None
        self._old_handlers = {}
        self.Atspi = None

    # -- set-up and tear-down ------------------------------------------

    def __enter__(self):
        self._install_signal_handlers()
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _install_signal_handlers(self):
        def interrupt(signum, _frame):
            raise Interrupted(f"stopped by signal {signal.Signals(signum).name}")

        def out_of_time(_signum, _frame):
            raise Interrupted(f"the run took longer than {self.deadline} s")

        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            self._old_handlers[sig] = signal.signal(sig, interrupt)
        self._old_handlers[signal.SIGALRM] = signal.signal(signal.SIGALRM, out_of_time)
        signal.alarm(self.deadline)

    def _start(self):
        # The session bus starts the accessibility bus launcher as a daemon
        # (it forks twice); as subreaper this process adopts it, so it can
        # be found and stopped with the rest.
        _prctl(_PR_SET_CHILD_SUBREAPER, 1)
        tools = {
            "Xvfb": shutil.which("Xvfb"),
            "dbus-daemon": shutil.which("dbus-daemon"),
        }
        missing = [name for name, path in tools.items() if not path]
        if missing:
            raise Unavailable("not installed: " + ", ".join(missing) + " (packages xvfb, dbus)")
        try:
            import gi

            gi.require_version("Atspi", "2.0")
            gi.require_version("Gio", "2.0")
            from gi.repository import Gio, GLib  # noqa: F401
        except (ImportError, ValueError) as error:
            raise Unavailable(f"AT-SPI from Python is missing ({error}; packages python3-gi, gir1.2-atspi-2.0)")

        self._folder = tempfile.mkdtemp(prefix="cablesel-e2e-")
        env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("DBUS_", "AT_SPI_", "QT_", "XDG_", "WAYLAND_")) and key != "DISPLAY"
        }
        env["XDG_RUNTIME_DIR"] = self._folder
        env["HOME"] = self._folder
        env["DISPLAY"] = self._start_display(tools["Xvfb"], env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(tools["dbus-daemon"], env)
        env["AT_SPI_BUS_ADDRESS"] = self._start_accessibility_bus(env["DBUS_SESSION_BUS_ADDRESS"])
        self.env = env

        # libatspi reads the bus addresses from our own environment when it
        # first connects, so they go in before it is imported.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = env[key]
        from gi.repository import Atspi

        Atspi.set_timeout(5000, 15000)
        self.Atspi = Atspi

    def _spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL, start_new_session=True, preexec_fn=_die_with_parent, **kwargs
        )
        self._processes.append(process)
        return process

    def _start_display(self, xvfb, env):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        try:
            self._spawn(
                [xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                env,
                pass_fds=(write_end,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            os.close(write_end)
            write_end = -1
            number = b""
            with os.fdopen(read_end, "rb") as pipe:
                read_end = -1
                number = pipe.readline().strip()
        finally:
            for fd in (read_end, write_end):
                if fd >= 0:
                    os.close(fd)
        if not number.isdigit():
            raise Unavailable("Xvfb did not start")
        return ":" + number.decode()

    def _start_session_bus(self, dbus_daemon, env):
        bus = self._spawn(
            [
                dbus_daemon,
                "--session",
                "--nofork",
                "--nopidfile",
                "--print-address=1",
                f"--address=unix:dir={self._folder}",
            ],
            env,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise Unavailable("the session D-Bus did not start")
        return address

    def _start_accessibility_bus(self, session_address):
        # Asking org.a11y.Bus for its address makes the session bus start
        # at-spi-bus-launcher, which starts the accessibility bus and its
        # registry.
        from gi.repository import Gio, GLib

        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        connection = Gio.DBusConnection.new_for_address_sync(session_address, flags, None, None)
        try:
            reply = connection.call_sync(
                "org.a11y.Bus",
                "/org/a11y/bus",
                "org.a11y.Bus",
                "GetAddress",
                None,
                GLib.VariantType("(s)"),
                Gio.DBusCallFlags.NONE,
                20000,
                None,
            )
        except GLib.Error as error:
            raise Unavailable(f"the accessibility bus did not start ({error.message}; package at-spi2-core)")
        finally:
            connection.close_sync(None)
        return reply.unpack()[0]

    def _stop(self):
        signal.alarm(0)
        started = [process.pid for process in self._processes]
        # What the buses started (the adopted bus launcher, the
        # accessibility bus, its registry) lies below what we started.
        everything = started + _descendants(started)
        # Children first, so that no parent restarts or outlives them.
        _signal_all(reversed(everything), signal.SIGTERM)
        end = time.monotonic() + 5
        for process in self._processes:
            try:
                process.wait(max(0.1, end - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
        while time.monotonic() < end and any(_alive(pid) for pid in everything):
            time.sleep(0.05)
        _signal_all([pid for pid in everything if _alive(pid)], signal.SIGKILL)
        for process in self._processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self._processes = []
        _reap_adopted()
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None
        for sig, handler in self._old_handlers.items():
            signal.signal(sig, handler)
        self._old_handlers = {}

    # -- programs --------------------------------------------------------

    def launch(self, argv, cwd=None, env=None):
        """Starts a Qt program on the private desktop and returns its
        Application once it has joined the accessibility bus."""
        program_env = dict(self.env)
        # Qt 6.4 never registers when AT_SPI_BUS_ADDRESS is set; without it
        # Qt asks the session bus, as on a real desktop.
        del program_env["AT_SPI_BUS_ADDRESS"]
        program_env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        program_env.update(env or {})
        process = self._spawn(argv, program_env, cwd=cwd)
        desktop = self.Atspi.get_desktop(0)

        def joined():
            if process.poll() is not None:
                raise AssertionError(f"{argv[0]} ended with status {process.returncode} before it showed a window")
            for candidate in children_of(desktop):
                if _vanishing(candidate.get_process_id, None) == process.pid:
                    return candidate
            return None

        root = wait_until(joined, 30, f"{argv[0]} on the accessibility bus")
        return Application(self.Atspi, root, process)


class Application:
    """One running program, seen through AT-SPI."""

    def __init__(self, Atspi, root, process):
        self.Atspi = Atspi
        self.root = root
        self.process = process
        root.set_cache_mask(Atspi.Cache.NONE)

    def windows(self):
        """The application's top-level windows; one closing meanwhile is
        left out."""
        return children_of(self.root)

    def window(self, role, timeout=10):
        """The one top-level window of the given role, e.g. "alert"."""
        return wait_until(
            lambda: self._only([w for w in self.windows() if role_of(w) == role], role),
            timeout,
            f"a window of role {role}",
        )

    def find(self, role, name=None, within=None, timeout=10, description=None):
        """The one control with this role and accessible name (or
        description). More than one match is an error: a screen reader user
        could not tell them apart either."""
        what = f'{role} "{name if description is None else description}"'

        def matches(node):
            return (
                role_of(node) == role
                and (name is None or name_of(node) == name)
                and (description is None or _vanishing(node.get_description, None) == description)
            )

        return wait_until(
            lambda: self._only([node for node in walk(within or self.root) if matches(node)], what), timeout, what
        )

    def find_each(self, role, names, within=None, timeout=10):
        """{name: control} for several controls of one role, read in one
        walk of the tree (a walk costs a bus call per control). Every name
        must match exactly one control."""

        def all_found():
            found = {}
            for node in walk(within or self.root):
                if role_of(node) == role and name_of(node) in names:
                    found.setdefault(name_of(node), []).append(node)
            if any(len(nodes) > 1 for nodes in found.values()):
                raise AssertionError(f"several {role} controls share a name: {sorted(found)}")
            return {name: nodes[0] for name, nodes in found.items()} if len(found) == len(set(names)) else None

        return wait_until(all_found, timeout, f"{role} controls {sorted(set(names))}")

    def find_all(self, role, within=None):
        return [node for node in walk(within or self.root) if role_of(node) == role]

    @staticmethod
    def _only(matches, what):
        if len(matches) > 1:
            raise AssertionError(f"{len(matches)} controls match {what}")
        return matches[0] if matches else None

    def click(self, control):
        """A real left click in the middle of the control, through the X
        server, as a mouse would make it."""
        box = control.get_extents(self.Atspi.CoordType.SCREEN)
        self.Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")


def _vanishing(read, default):
    """read(), or default when the control has gone away meanwhile (a
    closing box): normal while polling, never an error."""
    from gi.repository import GLib

    try:
        return read()
    except GLib.Error:
        return default


def role_of(node):
    return _vanishing(node.get_role_name, None)


def name_of(node):
    return _vanishing(node.get_name, None)


def walk(node):
    """The node and everything below it, depth first."""
    stack = [node]
    while stack:
        current = stack.pop()
        yield current
        stack.extend(reversed(children_of(current)))


def children_of(node):
    """The node's children; one that goes away meanwhile is left out."""
    count = _vanishing(node.get_child_count, 0)
    children = [_vanishing(lambda i=i: node.get_child_at_index(i), None) for i in range(count)]
    return [child for child in children if child is not None]


def text_of(control):
    """The whole text of an edit box (Qt 6.4 gives labels no text
    interface: their name is their text)."""
    return control.get_text(0, control.get_character_count())


def set_text(control, text):
    """Replaces the text of an edit box, as typing it over would."""
    if not control.set_text_contents(text):
        raise AssertionError(f'could not type into "{control.get_name()}"')


def do_action(control, *names):
    """Runs the control's first action with one of the given names
    (Qt's press action returns at once; poll for its effect)."""
    with warnings.catch_warnings():
        # get_action_name's successor is missing from libatspi 2.46.
        warnings.simplefilter("ignore", DeprecationWarning)
        available = [control.get_action_name(i) for i in range(control.get_n_actions())]
    for index, action in enumerate(available):
        if action.lower() in names:
            control.do_action(index)
            return
    raise AssertionError(f'"{control.get_name()}" offers {available}, none of {names}')


def press(control):
    do_action(control, "press", "click")


def has_state(control, name):
    """Whether the control is in the named AT-SPI state, e.g. "showing"."""
    return control.get_state_set().contains(getattr(_atspi().StateType, name.upper()))


def _atspi():
    # Imported late: libatspi takes the bus addresses from the environment
    # that DesktopSession sets up first.
    from gi.repository import Atspi

    return Atspi
