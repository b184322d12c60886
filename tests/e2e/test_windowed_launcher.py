"""The windowed launcher (launcherw.exe) under Wine: started as Explorer starts it, its failures
appear in one message window titled with its name; started from a console or with its output
redirected, it prints them as the console launcher does and shows nothing; its Java program
runs without a console; where nobody could see a window, nothing waits."""
import shutil
import subprocess
import time

import pytest

import testjvm
from conftest import DIST, X86_LAUNCHER, error_line, write_ini
from test_dialogs import MESSAGE_207, c_path, drive

WINDOWED = {"x86": DIST / "windows-x86" / "launcherw.exe",
            "x64": DIST / "windows-x64" / "launcherw.exe"}
MESSAGE_209 = "Java Class Path tidak ditetapkan di file INI."
MESSAGE_210 = "Main class tidak ditetapkan di file INI."
MESSAGE_215 = "Tidak dapat menemukan main class demo/Main.\n"
# The static control of a message box that holds its text.
MESSAGE_TEXT = 0xFFFF
NO_MAIN_CLASS = "[Java Runtime Environment]\nJRE Path=C:\\nowhere\n"


@pytest.fixture
def folder(gui_wine, request):
    root = gui_wine.prefix / "drive_c" / "windowed" / request.node.name.replace("[", "_").strip("]")
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    yield root
    shutil.rmtree(root, ignore_errors=True)


def windowed_app(folder, ini, name="Demo Tool.exe", arch="x86"):
    exe = folder / name
    shutil.copyfile(WINDOWED[arch], exe)
    write_ini(folder / (name.rsplit(".", 1)[0] + ".ini"), ini)
    return exe


def with_runtime(folder, script, application="", class_path="Class Path=C:\\app.jar\n"):
    library = testjvm.install(folder / "rt", script=script)
    ini = ("[Java Runtime Environment]\nMain Class=demo.Main\nJRE Path=%s\n[Application]\n%s"
           "[Class Path]\n%s" % (c_path(folder / "rt"), application, class_path))
    return ini, library


def from_cmd(wine, exe, redirect=True, timeout=60):
    """Runs the program from Wine's own command prompt, its output redirected to a file or
    left where the prompt's goes; returns (what it printed to the file, the prompt's standard
    output with the exit code, the prompt's standard error). A message window would keep the
    command from ending: the timeout says so."""
    out = exe.parent / "out.txt"
    # Run from its folder, by a name without spaces: cmd's quoting rules stay out of the way.
    target = " > out.txt" if redirect else ""
    result = subprocess.run(["wine", "cmd", "/c", "%s%s & echo code=%%errorlevel%%"
                             % (exe.name, target)],
                            cwd=exe.parent, env=wine.env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    return (out.read_bytes() if redirect else b""), result.stdout.replace(b"\r\n", b"\n"), \
        result.stderr


# ---- started as Explorer starts it: one message window ------------------------------------

@pytest.mark.parametrize("arch", ["x86", "x64"])
def test_failure_shows_one_message_window_named_after_the_executable(gui_wine, folder, arch):
    exe = windowed_app(folder, NO_MAIN_CLASS, arch=arch)
    run = drive(gui_wine, exe, ["noconsole", "wait", "text:%d" % MESSAGE_TEXT, "windows",
                                "click:1", "sleep:300", "windows"])
    assert run.values("dialog") == ["Demo Tool"]
    assert run.values("text", MESSAGE_TEXT) == [MESSAGE_210]
    # One window, and none after OK; the start ends as the console one does.
    assert run.values("windows") == ["1", "0"]
    assert (run.exit_code, run.launcher.strip()) == (-1, "")


def test_failures_of_one_start_share_one_window(gui_wine, folder):
    """The class path is missing and the main class cannot be found: both lines, in order,
    without the console's frame, in the one window shown at the end of the start."""
    ini, library = with_runtime(folder, "no_helper\nclass other/Thing\n", class_path="")
    exe = windowed_app(folder, ini)
    run = drive(gui_wine, exe, ["noconsole", "wait", "text:%d" % MESSAGE_TEXT, "windows",
                                "click:1", "sleep:300", "windows"])
    assert run.values("text", MESSAGE_TEXT) == [MESSAGE_209 + "\\n" + MESSAGE_215.strip()]
    assert run.values("windows") == ["1", "0"]
    assert run.exit_code == -1
    assert testjvm.Record(library).values("create")


def test_a_program_that_calls_system_exit_still_shows_the_starts_failures(gui_wine, folder):
    """System.exit ends the process from inside the runtime, never returning to the launcher's
    end: the window comes first, and the exit code is the program's."""
    ini, library = with_runtime(folder, "main exit 3\n", class_path="")
    exe = windowed_app(folder, ini)
    run = drive(gui_wine, exe, ["noconsole", "wait", "text:%d" % MESSAGE_TEXT, "click:1"])
    assert run.values("text", MESSAGE_TEXT) == [MESSAGE_209]
    assert run.exit_code == 3
    assert testjvm.Record(library).values("exit") == ["3"]


def test_runtime_not_found_dialog_still_appears(gui_wine, folder):
    exe = windowed_app(folder, "[Java Runtime Environment]\nMain Class=demo.Main\n")
    run = drive(gui_wine, exe, ["noconsole", "wait", "text:203", "click:2", "sleep:300",
                                "windows"])
    assert run.values("dialog") == ["JRE Tidak Ditemukan"]
    assert run.values("text", 203) == [MESSAGE_207 % "versi terbaru"]
    # Cancel: the user has read the message; no window repeats it.
    assert run.values("windows") == ["0"]
    assert run.exit_code == -1


@pytest.mark.parametrize("launcher, console", [("launcherw.exe", "none"),
                                               ("launcher.exe", "present")])
def test_java_program_runs_without_a_console(gui_wine, folder, launcher, console):
    """Started from a process without a console, the console launcher is given a console
    window of its own; the windowed one runs main with none."""
    ini, library = with_runtime(folder, "")
    exe = folder / "tool.exe"
    shutil.copyfile(DIST / "windows-x86" / launcher, exe)
    write_ini(folder / "tool.ini", ini)
    run = drive(gui_wine, exe, ["noconsole", "sleep:500", "windows"])
    assert run.exit_code == 0
    assert run.values("windows") == ["0"]
    record = testjvm.Record(library)
    assert "main_returned" in record.keys()
    assert record.values("console_window") == [console]


def test_output_file_takes_the_java_programs_output(gui_wine, folder):
    out = folder / "logs" / "out.log"
    ini, library = with_runtime(folder, "main print hello\n",
                                "Output File=%s\n" % c_path(out))
    exe = windowed_app(folder, ini)
    run = drive(gui_wine, exe, ["noconsole", "sleep:300", "windows"])
    assert run.exit_code == 0
    assert out.read_bytes() == b"out:hello\n"
    assert testjvm.Record(library).values("file_stream")[0].startswith(c_path(out))


# ---- started from a console: the lines are printed ----------------------------------------

def test_redirected_output_gets_the_console_launchers_bytes_and_no_window(gui_wine, folder):
    (folder / "w").mkdir()
    (folder / "c").mkdir()
    windowed = windowed_app(folder / "w", NO_MAIN_CLASS, name="tool.exe")
    console = folder / "c" / "tool.exe"
    shutil.copyfile(X86_LAUNCHER, console)
    write_ini(folder / "c" / "tool.ini", NO_MAIN_CLASS)
    printed, prompt, _ = from_cmd(gui_wine, windowed)
    assert printed == error_line(MESSAGE_210)
    assert prompt.strip() == b"code=-1"
    assert from_cmd(gui_wine, console)[0] == printed


def test_java_programs_output_reaches_the_console_it_was_started_from(gui_wine, folder):
    """As `app.exe --version` from a command prompt: the program's standard output and error
    reach the prompt's, and so do the launcher's own lines."""
    ini, _ = with_runtime(folder, "main print hello\n", class_path="")
    exe = windowed_app(folder, ini, name="tool.exe")
    _, prompt, errors = from_cmd(gui_wine, exe, redirect=False)
    assert prompt.decode("latin-1").split("\n") == ["Error: %s " % MESSAGE_209, "out:hello",
                                                     "code=0", ""]
    assert b"err:hello\n" in errors


# ---- where nobody could see a window ------------------------------------------------------

def test_without_a_display_nothing_waits(wine, tmp_path):
    """The ordinary test prefix has no display: the failure cannot be shown, and the start
    ends at once with its exit code."""
    exe = windowed_app(tmp_path, NO_MAIN_CLASS)
    started = time.monotonic()
    run = drive(wine, exe, ["noconsole", "windows"])
    assert run.exit_code == -1
    assert run.values("windows") == ["0"]
    assert time.monotonic() - started < 15


def test_service_mode_shows_nothing(gui_wine, folder):
    """A service start (here one the service manager did not start, which ends with 1063)
    never opens a window nobody could answer."""
    gui_wine.command("reg", "add", r"HKLM\System\CurrentControlSet\Control\ServiceCurrent",
                     "/ve", "/t", "REG_DWORD", "/d", "999999", "/f")
    exe = windowed_app(folder, NO_MAIN_CLASS + "[Application]\nApplication Type=service\n")
    run = drive(gui_wine, exe, ["noconsole", "sleep:500", "windows"])
    assert run.values("windows") == ["0"]
    assert run.exit_code == 1063
