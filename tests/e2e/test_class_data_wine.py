"""The class-data cache of the Windows launcher under Wine with the scripted test runtime: the
options each runtime version gets, in their place, the archive under %LOCALAPPDATA%, and the
archive a VM writes at its end put in place, used, replaced and bounded."""
import re
import struct
import uuid

import pytest

from conftest import X64_LAUNCHER, windows_path
from runtime_layouts import ANY_VERSION, install_runtime, reg_sz, registry, settings
from testjvm import Record, install

BASE_FORMAT = 11
DYNAMIC_MAGIC = 0xF00BABA8
CLASS_PATH = r"-Djava.class.path=C:\app.jar;"
USER_PARAMETER = "-Da=1"
HOOKS = ["abort +hook", "exit +hook"]


def archive_bytes(magic=DYNAMIC_MAGIC, fmt=BASE_FORMAT, size=8192):
    """The head of a dynamic archive as a runtime of that format writes it, and filler."""
    return struct.pack("<III", magic, 0, fmt) + bytes(size - 12)


@pytest.fixture(scope="module")
def local_appdata(wine):
    echoed = wine.command("cmd", "/c", "echo", "%LOCALAPPDATA%").stdout.decode().strip()
    return echoed, wine.unix_path(echoed)


@pytest.fixture
def cached(make_app, tmp_path, local_appdata):
    """An application on the test runtime with a release file of `version` and a base archive.
    Returns (executable, runtime library, the cache folder as Windows and POSIX paths)."""

    def make(version, cache="yes", parameters=USER_PARAMETER, script="", base=True,
             archive=None, application=""):
        home = tmp_path / "rt"
        library = install(home, script=script)
        (home / "release").write_text('IMPLEMENTOR="Test"\nJAVA_VERSION="%s"\n' % version)
        if base:
            (library.parent / "classes.jsa").write_bytes(
                struct.pack("<III", 0xF00BABA2, 0, BASE_FORMAT) + bytes(4084))
        if archive is not None:
            (library.parent / "jvm.archive").write_bytes(archive)
        runtime = "JRE Path=%s\nVirtual Machine Parameters=%s\n" % (windows_path(home), parameters)
        if cache is not None:
            runtime += "Class Data Cache=%s\n" % cache
        # Every test its own executable name, and with it its own folder in the shared prefix.
        name = "cds" + uuid.uuid4().hex[:8]
        ini = ("[Java Runtime Environment]\nMain Class=com.example.App\n%s"
               "[Class Path]\nClass Path=C:\\app.jar\n[Application]\n%s" % (runtime, application))
        exe = make_app(name=name + ".exe", ini=ini)
        windows_folder, unix_folder = local_appdata
        return exe, library, windows_folder + "\\" + name, unix_folder / name

    return make


def cache_options(library):
    """The options between the class path and the user's parameter."""
    options = Record(library).options()
    assert options[0] == CLASS_PATH and options[-3:] == [USER_PARAMETER] + HOOKS, options
    return options[1:-3]


@pytest.mark.parametrize("version", ["1.8.0_392", "11.0.2"])
def test_runtimes_before_13_get_nothing(wine, cached, version):
    exe, library, _, folder = cached(version)
    assert wine.run(exe).returncode == 0
    assert cache_options(library) == []
    assert not folder.exists()


def test_17_writes_at_exit_to_a_file_of_its_own(wine, cached):
    exe, library, windows_folder, folder = cached("17.0.9")
    assert wine.run(exe).returncode == 0
    [write, log] = cache_options(library)
    assert re.fullmatch(re.escape("-XX:ArchiveClassesAtExit=" + windows_folder + "\\")
                        + r"[0-9a-f]{16}\.\d+\.tmp", write), write
    assert log == "-Xlog:cds*=off"
    # The test runtime wrote nothing: no archive, and its file is gone.
    assert list(folder.iterdir()) == []


def test_21_creates_and_maps_its_own_archive(wine, cached):
    exe, library, windows_folder, folder = cached("21.0.1")
    assert wine.run(exe).returncode == 0
    [auto, archive, log] = cache_options(library)
    assert auto == "-XX:+AutoCreateSharedArchive"
    assert re.fullmatch(re.escape("-XX:SharedArchiveFile=" + windows_folder + "\\")
                        + r"[0-9a-f]{16}\.jsa", archive), archive
    assert log == "-Xlog:cds*=off"
    assert list(folder.iterdir()) == []


@pytest.mark.parametrize("cache, parameters, base", [
    (None, USER_PARAMETER, True),
    ("no", USER_PARAMETER, True),
    ("yes", USER_PARAMETER, False),
    ("yes", "-Xshare:off", True),
], ids=["absent", "no", "no_base_archive", "user_share_off"])
def test_nothing_added(wine, cached, cache, parameters, base):
    exe, library, _, folder = cached("17.0.9", cache=cache, parameters=parameters, base=base)
    assert wine.run(exe).returncode == 0
    options = Record(library).options()
    assert options == [CLASS_PATH, parameters] + HOOKS
    assert not folder.exists()


@pytest.mark.parametrize("script, application, code", [
    ("", "", 0), ("main exit 3\n", "", 3), ("", "Single Instance=yes\n", 0),
], ids=["main_returns", "system_exit", "single_instance_primary"])
def test_archive_written_at_the_end_is_put_in_place_and_used(wine, cached, script, application,
                                                             code):
    written = archive_bytes()
    exe, library, windows_folder, folder = cached("17.0.9", script=script, archive=written,
                                                  application=application)
    assert wine.run(exe).returncode == code
    assert "archive_written" in Record(library).keys()
    [archive] = list(folder.iterdir())
    assert re.fullmatch(r"[0-9a-f]{16}\.jsa", archive.name)
    data = archive.read_bytes()
    key = int(archive.stem, 16)
    assert data == written + b"VORNCDS1" + struct.pack("<QQ", key, len(written))

    assert wine.run(exe).returncode == code
    assert cache_options(library) == [
        "-XX:SharedArchiveFile=%s\\%s" % (windows_folder, archive.name), "-Xlog:cds*=off"]
    assert list(folder.iterdir()) == [archive] and archive.read_bytes() == data


@pytest.mark.parametrize("damage", [
    lambda data: data[:len(data) // 2],
    lambda data: archive_bytes(fmt=BASE_FORMAT + 1) + data[-24:],
    lambda data: b"MZ" + data[2:],
], ids=["truncated", "other_format", "foreign_magic"])
def test_damaged_archive_is_replaced(wine, cached, damage):
    exe, library, _, folder = cached("17.0.9", archive=archive_bytes())
    assert wine.run(exe).returncode == 0
    [archive] = list(folder.iterdir())
    good = archive.read_bytes()
    archive.write_bytes(damage(good))
    assert wine.run(exe).returncode == 0
    assert cache_options(library)[0].startswith("-XX:ArchiveClassesAtExit=")
    assert list(folder.iterdir()) == [archive] and archive.read_bytes() == good


def test_other_archives_and_unsettled_files_go_when_a_new_one_is_in_place(wine, cached):
    """An older archive (read-only, as VMs leave them) and the file of a start whose process
    is gone (no process has an ID of 4294967292)."""
    exe, library, _, folder = cached("17.0.9", archive=archive_bytes())
    folder.mkdir(parents=True)
    stale = folder / "0123456789abcdef.jsa"
    stale.write_bytes(archive_bytes())
    stale.chmod(0o444)
    (folder / "0123456789abcdef.4294967292.tmp").write_bytes(archive_bytes())
    assert wine.run(exe).returncode == 0
    [archive] = list(folder.iterdir())
    assert archive.name != stale.name and archive.suffix == ".jsa"


def test_each_executable_keeps_its_own_folder(wine, cached, make_app, local_appdata):
    exe, library, _, folder = cached("17.0.9", archive=archive_bytes())
    ini = (exe.parent / (folder.name + ".ini")).read_text()
    twin = make_app(name="twin%s.exe" % folder.name, ini=ini)
    for program in (exe, twin):
        assert wine.run(program).returncode == 0
    assert len(list(folder.iterdir())) == 1
    assert len(list((local_appdata[1] / twin.stem).iterdir())) == 1


@pytest.mark.parametrize("key, expected", [("17.0.9", "-XX:ArchiveClassesAtExit="),
                                           ("11.0.2", None)], ids=["17", "11"])
def test_registered_runtime_is_judged_by_its_entrys_version(wine, make_app, registry, tmp_path,
                                                            key, expected):
    # The release file says otherwise: the entry the search chose decides.
    home = install_runtime(tmp_path / "jre", script="")
    library = home / "bin" / "client" / "jvm.dll"
    (library.parent / "classes.jsa").write_bytes(
        struct.pack("<III", 0xF00BABA2, 0, BASE_FORMAT) + bytes(500))
    (home / "release").write_text('JAVA_VERSION="%s"\n' % ("11.0.2" if expected else "17.0.9"))
    registry.register([(32, 4, key, reg_sz(windows_path(home)))])
    exe = make_app(name="cds%s.exe" % uuid.uuid4().hex[:8],
                   ini=settings(ANY_VERSION + "Class Data Cache=yes\n"))
    assert wine.run(exe).returncode == 0
    options = Record(library).options()
    assert options[0] == CLASS_PATH
    if expected:
        assert options[1].startswith(expected) and options[2:] == ["-Xlog:cds*=off"] + HOOKS
    else:
        assert options[1:] == HOOKS


def test_failed_vm_creation_leaves_no_file_behind(wine, cached):
    exe, library, _, folder = cached("17.0.9", script="create_result -1\n")
    assert wine.run(exe).returncode == 255
    assert cache_options(library)[0].startswith("-XX:ArchiveClassesAtExit=")
    assert list(folder.iterdir()) == []


def test_companion_keeps_an_archive_of_its_own(wine, make_app, tmp_path, local_appdata):
    home = install_runtime(tmp_path / "jre64", arch="x64", script="")
    library = home / "bin" / "client" / "jvm.dll"
    (home / "release").write_text('JAVA_VERSION="17.0.9"\n')
    (library.parent / "classes.jsa").write_bytes(
        struct.pack("<III", 0xF00BABA2, 0, BASE_FORMAT) + bytes(500))
    (library.parent / "jvm.archive").write_bytes(archive_bytes())
    runtime = "JRE Path=%s\nClass Data Cache=yes\n" % windows_path(home)
    name = "cds" + uuid.uuid4().hex[:8]
    companion = make_app(name + "64.exe", launcher=X64_LAUNCHER, folder=tmp_path / "x64",
                         ini=settings(runtime))
    exe = make_app(name + ".exe", ini=settings(runtime, "Pair Product=%s\nPair Return Code=Yes\n"
                                                % windows_path(companion)))
    assert wine.run(exe).returncode == 0
    assert "archive_written" in Record(library).keys()
    cache = local_appdata[1]
    assert not (cache / name).exists()
    [archive] = list((cache / (name + "64")).iterdir())
    assert archive.suffix == ".jsa"
