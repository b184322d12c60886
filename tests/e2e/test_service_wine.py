"""The 32-bit launcher as a Windows service under Wine's service control manager, hosting the
scripted test runtime: the arguments a service start hands the Java program, the status the
launcher reports, and a stop control turned into the program's stop() or System.exit(0). One
service is registered for the whole module and each test rewrites the settings and the script;
service_driver reads the status record and sends what sc cannot."""
import os
import re
import shutil
import struct
import subprocess
import time

import pytest

from conftest import X64_LAUNCHER, X86_LAUNCHER, fixture_program, windows_path, write_ini
from testjvm import Record, install

STOPPED, STOP_PENDING, RUNNING = 1, 3, 4
INTERROGATE = 4
ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061
ERROR_SERVICE_SPECIFIC_ERROR = 1066
DRIVER = fixture_program("windows-x86", "service_driver")


def parse(output):
    """service_driver's lines, each a dict of its key=value words, numbers as int."""
    lines = []
    for line in output.decode().splitlines():
        words = dict(word.split("=", 1) for word in line.split() if "=" in word)
        if words:
            lines.append({k: float(v) if "." in v else int(v) for k, v in words.items()})
    return lines


class Service:
    """One registered service: the launcher as tool.exe with "w1 w2" on its registered command
    line, a home with the test runtime and one whose runtime cannot be bound."""

    def __init__(self, wine, folder, arch="x86"):
        self.wine = wine
        self.name = "vornsvc%s_%d" % (arch, os.getpid())
        self.exe = folder / "app" / "tool.exe"
        self.exe.parent.mkdir(parents=True)
        self.exe.write_bytes((X86_LAUNCHER if arch == "x86" else X64_LAUNCHER).read_bytes())
        self.library = install(folder / "rt", arch=arch)
        self.broken_home = folder / "rt-broken"
        install(self.broken_home, arch=arch, variant="without-create")

    def register(self):
        self.wine.command("sc", "delete", self.name)
        result = self.wine.command("sc", "create", self.name,
                                   "binpath=", windows_path(self.exe) + " w1 w2")
        assert result.returncode == 0, result.stdout

    def unregister(self):
        self.end()
        self.wine.command("sc", "delete", self.name)

    def configure(self, script="", application="", runtime="", home=None,
                  main_class="com.example.App"):
        """Settings and script for the next start; the last start's record is gone."""
        home = home or self.library.parents[2]
        write_ini(self.exe.with_suffix(".ini"),
                  "[Java Runtime Environment]\nMain Class=%s\nJRE Path=%s\n%s"
                  "[Class Path]\nClass Path=C:\\app.jar\n"
                  "[Application]\nApplication Type=service\n%s"
                  % (main_class, windows_path(home), runtime, application))
        (self.library.parent / "jvm.script").write_text(script)
        (self.library.parent / "jvm.record").unlink(missing_ok=True)

    def start(self, *parameters):
        result = self.wine.command("sc", "start", self.name, *parameters, timeout=30)
        assert result.returncode == 0, result.stdout

    def drive(self, *arguments):
        """service_driver's lines for one command on this service."""
        result = self.wine.run(DRIVER, [arguments[0], self.name, *map(str, arguments[1:])],
                               timeout=30)
        return parse(result.stdout)

    def query(self):
        return self.drive("query")[-1]

    def wait_for(self, state, milliseconds=10000):
        """The status once the state is reached (or the time is up), with the time it took."""
        lines = self.drive("wait", state, milliseconds)
        return dict(lines[-1], elapsed_ms=lines[-2]["elapsed_ms"])

    def record(self):
        return Record(self.library)

    def wait_in_record(self, key, seconds=10):
        deadline = time.monotonic() + seconds
        while key not in self.record().keys():
            assert time.monotonic() < deadline, "no %r in %r" % (key, self.record().lines)
            time.sleep(0.02)
        return self.record()

    def end(self):
        """Leaves no process of the service behind, whatever a test did to it."""
        if self.query().get("state") != STOPPED:
            self.drive("kill")


@pytest.fixture(scope="module")
def registered(wine, tmp_path_factory):
    service = Service(wine, tmp_path_factory.mktemp("service"))
    service.register()
    yield service
    service.unregister()


@pytest.fixture
def service(registered):
    yield registered
    registered.end()


@pytest.fixture
def service_x64(wine, tmp_path):
    service = Service(wine, tmp_path, arch="x64")
    service.register()
    yield service
    service.unregister()


def arguments_seen(record):
    """main's arguments back from the code units the test runtime records."""
    return [bytes.fromhex(a.replace(" ", "")).decode("utf-16-be") for a in record.values("arg")]


def stopped(win32=0, specific=0):
    return {"state": STOPPED, "win32": win32, "specific": specific}


def fields(status, *names):
    return {name: status[name] for name in names}


# ---- starting -----------------------------------------------------------------------------

@pytest.mark.parametrize("application, parameters, added", [
    pytest.param("", ["s1", "s 2"], ["NAME", "s1", "s 2"], id="name_then_start_parameters"),
    pytest.param("Omit Service Name=no\n", ["s1", "s 2"], ["s1", "s 2"], id="name_omitted"),
    pytest.param("", [], ["NAME"], id="no_start_parameters"),
    pytest.param("Omit Service Name=x\n", [], [], id="name_omitted_and_no_start_parameters"),
])
def test_arguments_are_command_line_then_service_words_then_cmd(service, application, parameters,
                                                                 added):
    service.configure("main return\n", application + 'Cmd=c1 "c 2"\n')
    service.start(*parameters)
    assert fields(service.wait_for(STOPPED), "state", "win32", "specific") == stopped()
    expected = ["w1", "w2"] + [service.name if a == "NAME" else a for a in added] + ["c1", "c 2"]
    assert arguments_seen(service.record()) == expected


def test_running_is_reported_before_the_vm_exists_and_interrogate_changes_nothing(service):
    service.configure("main wait_stop\nstop static\n")
    service.start()
    service.wait_in_record("main_waiting")
    running = service.query()
    assert fields(running, "state", "accepted", "win32", "specific", "checkpoint", "waithint") == {
        "state": RUNNING, "accepted": 5, "win32": 0, "specific": 0, "checkpoint": 0, "waithint": 0}
    result, status = service.drive("control", INTERROGATE)
    assert result == {"result": 0}
    assert dict(status, pid=running["pid"]) == running
    assert service.query() == running
    assert "stop_called" not in service.record().keys()


# ---- stopping -----------------------------------------------------------------------------

def test_stop_calls_static_stop_once_and_the_service_stops_when_main_returns(service):
    service.configure("main wait_stop\nstop static\n")
    service.start()
    service.wait_in_record("main_waiting")
    result, reported, _, final = service.drive("stop", 10000)
    assert result == {"result": 0}
    # The manager hands back the record as it stands when the handler has returned: stop
    # pending, or already stopped with the fields stop pending set.
    assert reported["state"] in (STOP_PENDING, STOPPED)
    assert fields(reported, "win32", "checkpoint", "waithint") == {
        "win32": 0, "checkpoint": 0, "waithint": 3000}
    assert fields(final, "state", "win32", "specific") == stopped()
    record = service.record()
    assert record.values("stop_called") == ["1 other"]
    keys = record.keys()
    assert keys.index("stop_called") < keys.index("main_returned") < keys.index("destroy")


def test_stop_while_the_vm_is_created_ends_the_service_without_starting_main(service):
    # A stop that found no VM used to be forgotten: main ran and waited 20 s for a stop that
    # never came, and the service stayed stop pending all that time.
    service.configure("create_delay 1500\nmain wait_stop 1 20000\nstop static\n")
    service.start()
    service.wait_in_record("create")
    lines = service.drive("stop", 10000)
    assert lines[0] == {"result": 0}
    assert fields(lines[-1], "state", "win32", "specific") == stopped()
    keys = service.record().keys()
    assert "main_args" not in keys and "stop_called" not in keys and "attach" not in keys


def test_controls_during_stop_pending_are_refused_by_the_manager_and_change_nothing(service):
    # The manager (Wine's, like Windows') takes no control while a stop is pending, so a second
    # stop never reaches the launcher here; the handler's answer to one that does is unit-tested.
    service.configure("main wait_stop 2 3000\nstop static\n")
    service.start()
    service.wait_in_record("main_waiting")
    result, pending = service.drive("control", 1)
    assert (result["result"], pending["state"], pending["waithint"]) == (0, STOP_PENDING, 3000)
    service.wait_in_record("stop_called")
    for control in (INTERROGATE, 1):
        result, status = service.drive("control", control)
        assert result == {"result": ERROR_SERVICE_CANNOT_ACCEPT_CTRL}
        assert status == pending
    # Stop pending is reported once: the check point never moves.
    assert dict(service.query(), pid=0) == pending
    # main gives up waiting for a second stop and returns; the run ends normally.
    assert fields(service.wait_for(STOPPED), "state", "win32", "specific") == stopped()
    assert service.record().values("stop_called") == ["1 other"]
    assert "main_wait_timed_out" in service.record().keys()


@pytest.mark.parametrize("form", ["", "instance", "args"])
def test_without_a_static_stop_system_exit_0_stops_the_service(service, form):
    service.configure("main wait_stop 1 10000\n" + ("stop %s\n" % form if form else ""))
    service.start()
    service.wait_in_record("main_waiting")
    lines = service.drive("stop", 10000)
    assert fields(lines[-1], "state", "win32", "specific") == stopped()
    record = service.record()
    assert record.values("describe") == ["java/lang/NoSuchMethodError"]
    assert record.values("exit") == ["0"]
    assert "stop_called" not in record.keys()
    assert "main_returned" not in record.keys()


def test_stop_that_throws_leaves_the_program_running_and_the_service_stop_pending(service):
    service.configure("main wait_stop 1 3000\nstop throws\n")
    service.start()
    service.wait_in_record("main_waiting")
    service.drive("control", 1)
    service.wait_in_record("describe")
    time.sleep(0.3)
    assert service.query()["state"] == STOP_PENDING
    record = service.record()
    assert record.values("describe") == ["java/lang/IllegalStateException"]
    assert "exit" not in record.keys() and "main_returned" not in record.keys()
    # The program ends by itself in the end, and the service with it.
    assert fields(service.wait_for(STOPPED), "state", "win32", "specific") == stopped()


@pytest.mark.parametrize("provider, detached", [("any", False), ("", True)])
def test_stop_thread_stays_attached_only_when_ibm_runtimes_are_admitted(service, provider,
                                                                      detached):
    # stop() also ends the program shortly after, which is how a runtime that admits IBM's VMs
    # ends at all.
    service.configure("main wait_stop\nstop static\nstop_action exit_later 300 0\n",
                      runtime="VM Provider=%s\n" % provider)
    service.start()
    service.wait_in_record("main_waiting")
    lines = service.drive("stop", 10000)
    assert fields(lines[-1], "state", "win32", "specific") == stopped()
    record = service.record()
    assert record.values("other_thread") == (["attach", "detach"] if detached else ["attach"])
    assert record.values("exit") == ["0"]


def test_the_64_bit_companion_serves_the_same_way(service_x64):
    service_x64.configure("main wait_stop\nstop static\n")
    service_x64.start("s1")
    service_x64.wait_in_record("main_waiting")
    lines = service_x64.drive("stop", 10000)
    assert fields(lines[-1], "state", "win32", "specific") == stopped()
    record = service_x64.record()
    assert arguments_seen(record) == ["w1", "w2", service_x64.name, "s1"]
    assert record.values("stop_called") == ["1 other"]
    assert record.values("other_thread") == ["attach", "detach"]


# ---- how the service ends -----------------------------------------------------------------

def test_system_exit_0_while_running_reports_stopped(service):
    service.configure("main exit 0\n")
    service.start()
    assert fields(service.wait_for(STOPPED), "state", "win32", "specific") == stopped()
    assert service.record().values("exit") == ["0"]
    assert "destroy" not in service.record().keys()


def test_system_exit_1_reports_nothing(service):
    service.configure("main exit 1\n")
    service.start()
    service.wait_in_record("exit")
    # The process is gone, and the manager still holds the last report.
    status = service.wait_for(STOPPED, 1000)
    assert fields(status, "state", "win32", "specific") == {"state": RUNNING, "win32": 0,
                                                            "specific": 0}


@pytest.mark.parametrize("script, broken", [
    pytest.param("create_result -4\n", False, id="vm_not_created"),
    pytest.param("class other/Thing\n", False, id="main_class_missing"),
    pytest.param("", True, id="runtime_not_bound"),
])
def test_failed_run_phase_reports_the_services_own_error(service, script, broken):
    service.configure(script, home=service.broken_home if broken else None)
    service.start()
    status = service.wait_for(STOPPED)
    assert fields(status, "state", "win32", "specific") == stopped(
        ERROR_SERVICE_SPECIFIC_ERROR, 0xFFFFFFFF)


def test_failed_main_class_lookup_ends_the_process_cleanly_every_time(service):
    # Such a process used to fault on its way out in about half of the starts: it never let go
    # of the runtime library, and its exit code was the fault's.
    service.configure("class other/Thing\nno_helper\nrecord_unload\n")
    for _ in range(20):
        (service.library.parent / "jvm.record").unlink(missing_ok=True)
        lines = service.drive("start", 10000)
        assert lines[0]["result"] == 0
        status = [line for line in lines if "state" in line][-1]
        assert fields(status, "state", "win32", "specific") == stopped(
            ERROR_SERVICE_SPECIFIC_ERROR, 0xFFFFFFFF)
        service.wait_in_record("unloaded")
        assert lines[-1].get("exit_code", 0) == 0


@pytest.mark.parametrize("main_class, runtime_found", [
    pytest.param("", True, id="no_main_class"),
    pytest.param("com.example.App", False, id="no_runtime"),
])
def test_failed_prepare_phase_reaches_the_manager_as_a_stop_with_its_code(service, main_class,
                                                                          runtime_found):
    # A process that ended before it connected made the start fail with 1053, and the manager
    # never learnt why.
    if runtime_found:
        service.configure("main return\n", main_class=main_class)
    else:
        # No folder there, and no registered runtime that new.
        service.configure("main return\n", main_class=main_class,
                          home=service.library.parents[3] / "no-runtime-here",
                          runtime="Minimum Version=99\n")
    lines = service.drive("start", 10000)
    assert lines[0]["result"] == 0
    status = [line for line in lines if "state" in line][-1]
    assert fields(status, "state", "win32", "specific") == stopped(
        ERROR_SERVICE_SPECIFIC_ERROR, 0xFFFFFFFF)
    assert lines[-1].get("exit_code", 0) == 0
    assert "create" not in service.record().keys()


# ---- the event log -------------------------------------------------------------------------

class EventLog:
    """What Wine printed for the session's services: it stores no events, but prints each
    error event's text on its eventlog channel, and notes every source opened."""

    def __init__(self, path):
        self.path = path
        self.start = 0

    def mark(self):
        self.start = self.path.stat().st_size

    def _since_mark(self):
        return self.path.read_bytes()[self.start:].decode("latin-1")

    @staticmethod
    def _unescaped(text):
        return re.sub(r'\\(.)', lambda m: {"n": "\n", "r": "\r", "t": "\t"}.get(m[1], m[1]), text)

    def errors(self):
        """The error events' texts since the mark, one per event."""
        return [self._unescaped(text) for text in
                re.findall(r'err:eventlog:ReportEventW L"(.*)"$', self._since_mark(), re.M)]

    def sources(self):
        """The sources opened since the mark (Wine notes each opening as a stub's)."""
        return set(re.findall(r'RegisterEventSourceW \((?:\(null\)|L"[^"]*"),L"([^"]*)"\)',
                              self._since_mark()))


@pytest.fixture
def event_log(wine, service, tmp_path):
    """A session whose service processes print the eventlog channel into a file, for one test;
    the usual quiet session again afterwards."""
    wine.stop()
    env = dict(wine.env, WINEDEBUG="-all,err+eventlog,fixme+advapi")
    subprocess.run(["wineserver", "-p"], env=env, stderr=subprocess.DEVNULL)
    path = tmp_path / "services.stderr"
    with open(path, "wb") as stderr:
        subprocess.run(["wineboot"], env=env, stdout=subprocess.DEVNULL, stderr=stderr)
    log = EventLog(path)
    log.mark()
    yield log
    service.end()
    wine.stop()
    wine.start()


@pytest.mark.parametrize("script, main_class, text", [
    pytest.param("create_result -4\n", "com.example.App",
                 "Pengecualian JNI: gagal membuat VM Java\nAlasan: memori tidak cukup.\n",
                 id="run_phase"),
    pytest.param("main return\n", "", "Main class tidak ditetapkan di file INI.",
                 id="prepare_phase_before_the_name_is_known"),
])
def test_failures_are_written_to_the_event_log_under_the_service_name(service, event_log, script,
                                                                      main_class, text):
    service.configure(script, main_class=main_class)
    lines = service.drive("start", 10000)
    assert lines[0]["result"] == 0
    status = [line for line in lines if "state" in line][-1]
    assert fields(status, "state", "win32", "specific") == stopped(
        ERROR_SERVICE_SPECIFIC_ERROR, 0xFFFFFFFF)
    deadline = time.monotonic() + 10
    while not event_log.errors() and time.monotonic() < deadline:
        time.sleep(0.05)
    assert event_log.errors() == [text]
    assert event_log.sources() == {service.name}


def test_a_service_that_runs_well_writes_nothing_to_the_event_log(service, event_log):
    service.configure("main return\n")
    service.start()
    assert service.wait_for(STOPPED)["win32"] == 0
    assert (event_log.errors(), event_log.sources()) == ([], set())


def test_an_ordinary_start_writes_nothing_to_the_event_log(service, wine):
    service.configure("main return\n", main_class="")
    ini = service.exe.with_suffix(".ini")
    ini.write_bytes(ini.read_bytes().replace(b"=service", b"=Service"))
    result = wine.run(service.exe, env={"WINEDEBUG": "-all,err+eventlog,fixme+advapi"})
    assert result.stdout == b"Error: Main class tidak ditetapkan di file INI. \n"
    assert b"EventSource" not in result.stderr and b"eventlog" not in result.stderr


# ---- outside the service control manager ----------------------------------------------------

def test_service_mode_from_a_console_ends_with_1063_and_prints_nothing(service, wine):
    service.configure("main return\n")
    # The dispatcher waits 10 s for a pipe that belongs to another service unless the number
    # of the service being started names none.
    wine.command("reg", "add", r"HKLM\System\CurrentControlSet\Control\ServiceCurrent", "/ve",
                 "/t", "REG_DWORD", "/d", "999999", "/f")
    result = wine.run(DRIVER, ["run", windows_path(service.exe), "a"], timeout=60)
    lines = parse(result.stdout)
    assert [line["exit_code"] for line in lines] == [1063]
    assert result.stdout.decode().startswith("exit_code=")
    assert "main_args" not in service.record().keys()


def test_application_type_in_another_case_is_ordinary_mode(service, wine):
    service.configure("main return\n")
    ini = service.exe.with_suffix(".ini")
    ini.write_bytes(ini.read_bytes().replace(b"=service", b"=Service"))
    result = wine.run(service.exe, ["a"])
    assert (result.returncode, result.stdout) == (0, b"")
    assert arguments_seen(service.record()) == ["a"]


def test_class_data_archive_written_by_the_service_is_used_by_its_next_start(service):
    folder = service.library.parent
    planted = {service.library.parents[2] / "release": b'JAVA_VERSION="17.0.9"\n',
               folder / "classes.jsa": struct.pack("<III", 0xF00BABA2, 0, 11) + bytes(500),
               folder / "jvm.archive": struct.pack("<III", 0xF00BABA8, 0, 11) + bytes(8180)}
    for path, data in planted.items():
        path.write_bytes(data)
    cache = None
    try:
        service.configure(runtime="Class Data Cache=yes\n")
        service.start()
        assert fields(service.wait_for(STOPPED), "state", "win32") == {"state": STOPPED, "win32": 0}
        [written] = [option for option in service.record().options()
                     if option.startswith("-XX:ArchiveClassesAtExit=")]
        cache = service.wine.unix_path(written.split("=", 1)[1].rsplit("\\", 1)[0])
        [archive] = list(cache.glob("*.jsa"))
        service.configure(runtime="Class Data Cache=yes\n")
        service.start()
        service.wait_for(STOPPED)
        options = service.record().options()
        assert any(option.startswith("-XX:SharedArchiveFile=") and
                   option.endswith("\\" + archive.name) for option in options), options
    finally:
        for path in planted:
            path.unlink()
        if cache:
            shutil.rmtree(cache, ignore_errors=True)
