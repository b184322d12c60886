"""The class-data cache on the installed OpenJDK 17 with the Linux host launcher and a real
program with many classes (Debian's rhino): the archive the first start writes, its use by
later starts, and starts with a damaged, stale or unwritable cache, which must look exactly
like starts without one."""
import os
import shutil
import struct
import subprocess
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

from conftest import HOST_LAUNCHER

JDK_HOME = Path(os.environ.get("JDK_HOME", "/usr/lib/jvm/java-17-openjdk-amd64"))
LATER_JDK_HOME = Path("/usr/lib/jvm/temurin-25-jdk-amd64")
RHINO = Path("/usr/share/java/js.jar")
MAIN = "org.mozilla.javascript.tools.shell.Main"
SCRIPT = 'var s = 0; for (var i = 0; i < 10; i++) s += i; print("sum " + s + " " + typeof JSON);\n'
DYNAMIC_MAGIC = 0xF00BABA8

pytestmark = pytest.mark.skipif(not (JDK_HOME / "bin" / "java").exists() or not RHINO.exists(),
                                reason="needs OpenJDK 17 and rhino")


@pytest.fixture(scope="module")
def expected_output(tmp_path_factory):
    """What `java -cp` prints for the script."""
    folder = tmp_path_factory.mktemp("plain")
    (folder / "t.js").write_text(SCRIPT)
    result = subprocess.run([str(JDK_HOME / "bin" / "java"), "-cp", str(RHINO), MAIN, "t.js"],
                            cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    assert result.returncode == 0 and result.stderr == b""
    return result.stdout


class App:
    """The host launcher as "rhino" beside the script, with its own cache home."""

    def __init__(self, root, jar, cache="yes", parameters="", jdk=JDK_HOME):
        self.root = root
        self.root.mkdir(parents=True, exist_ok=True)
        self.exe = root / "rhino"
        shutil.copyfile(HOST_LAUNCHER, self.exe)
        self.exe.chmod(0o755)
        (root / "t.js").write_text(SCRIPT)
        runtime = "JRE Path=%s\nMain Class=%s\n" % (jdk, MAIN)
        if cache is not None:
            runtime += "Class Data Cache=%s\n" % cache
        if parameters:
            runtime += "Virtual Machine Parameters=%s\n" % parameters
        (root / "rhino.ini").write_text(
            "[Java Runtime Environment]\n%s[Class Path]\nClass Path=%s\n" % (runtime, jar))
        self.cache_home = root / "cache"
        self.folder = self.cache_home / "rhino"

    def run(self, *args, cache_home=None):
        env = dict(os.environ, XDG_CACHE_HOME=str(cache_home or self.cache_home))
        return subprocess.run([str(self.exe), *(args or ("t.js",))], cwd=self.root, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)

    def archives(self):
        return sorted(self.folder.glob("*.jsa")) if self.folder.exists() else []

    def leftovers(self):
        return sorted(p.name for p in self.folder.iterdir() if p.suffix != ".jsa")


def is_dynamic_archive(path):
    data = path.read_bytes()
    return len(data) > 1 << 20 and struct.unpack_from("<I", data)[0] == DYNAMIC_MAGIC


def classes_from_archive(app):
    """A separate diagnostic start: the classes it took from the dynamic archive."""
    diagnostic = App(app.root / "diagnostic", RHINO, parameters="-Xlog:class+load")
    result = diagnostic.run(cache_home=app.cache_home)
    # The executable's name decides the folder: the diagnostic copy is "rhino" too.
    assert result.returncode == 0 and result.stderr == b""
    return result.stdout.count(b"source: shared objects file (top)")


@pytest.fixture
def app(tmp_path):
    return App(tmp_path / "app", RHINO)


@pytest.fixture
def written(app, expected_output):
    """An app whose first start has written its archive."""
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    return app


def test_first_start_writes_one_archive_and_later_starts_map_it(written, expected_output):
    [archive] = written.archives()
    assert is_dynamic_archive(archive)
    assert written.leftovers() == []
    stamp = archive.stat().st_mtime_ns
    result = written.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert written.archives() == [archive] and archive.stat().st_mtime_ns == stamp
    # A user's own -Xlog after the cache's selector still prints.
    assert classes_from_archive(written) > 100


def test_start_through_system_exit_keeps_its_archive(app):
    result = app.run("-e", "print('bye'); quit(3)")
    assert (result.stdout, result.stderr, result.returncode) == (b"bye\n", b"", 3)
    [archive] = app.archives()
    assert is_dynamic_archive(archive)
    assert app.leftovers() == []


def random_bytes(data):
    return os.urandom(len(data) // 4)


def truncated(data):
    return data[:len(data) // 2]


def without_trailer(data):
    return data[:-24]


@pytest.mark.parametrize("damage", [random_bytes, truncated, without_trailer],
                         ids=["random_bytes", "truncated_copy", "no_trailer"])
def test_damaged_archive_is_replaced_silently(written, expected_output, damage):
    [archive] = written.archives()
    good = archive.read_bytes()
    archive.write_bytes(damage(good))
    result = written.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert written.archives() == [archive]
    # Marked again with the same key (an archive's size varies from one run to the next).
    assert is_dynamic_archive(archive) and archive.read_bytes()[-24:-8] == good[-24:-8]
    assert classes_from_archive(written) > 100


def test_archive_of_another_class_path_is_replaced(written, expected_output, tmp_path):
    other = App(tmp_path / "other", tmp_path / "other.jar")
    shutil.copyfile(RHINO, tmp_path / "other.jar")
    assert other.run().returncode == 0
    [foreign] = other.archives()
    [archive] = written.archives()
    own_mark = archive.read_bytes()[-24:-8]
    shutil.copyfile(foreign, archive)
    result = written.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert written.archives() == [archive] and archive.read_bytes()[-24:-8] == own_mark


def test_touched_jar_gives_a_new_archive_and_drops_the_old(tmp_path, expected_output):
    jar = tmp_path / "lib" / "js.jar"
    jar.parent.mkdir()
    shutil.copyfile(RHINO, jar)
    app = App(tmp_path / "app", jar)
    assert app.run().returncode == 0
    [old] = app.archives()
    stat = jar.stat()
    os.utime(jar, ns=(stat.st_atime_ns, stat.st_mtime_ns + 5_000_000_000))
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    [new] = app.archives()
    assert new.name != old.name and is_dynamic_archive(new)


@pytest.mark.parametrize("block", ["cache_home_is_a_file", "folder_is_a_file", "read_only"])
def test_unwritable_cache_starts_as_without_it(app, expected_output, block):
    if block == "cache_home_is_a_file":
        app.cache_home.write_text("")
    elif block == "folder_is_a_file":
        app.cache_home.mkdir()
        app.folder.write_text("")
    else:
        if os.geteuid() == 0:
            pytest.skip("permissions do not bind root")
        app.folder.mkdir(parents=True)
        app.folder.chmod(0o555)
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    if app.folder.is_dir():
        assert list(app.folder.iterdir()) == []


def test_eight_first_starts_at_once_leave_one_archive(app, expected_output):
    with ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(lambda _: app.run(), range(8)))
    for result in results:
        assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    [archive] = app.archives()
    assert is_dynamic_archive(archive)
    assert app.leftovers() == []


def test_files_of_starts_that_ended_unsettled_go_with_the_next_archive(app, expected_output):
    """A start ended by force leaves the file its VM was to write: the next archive put in
    place takes it away, while the file of a start that still runs stays."""
    app.folder.mkdir(parents=True)
    ended = subprocess.Popen(["true"])
    ended.wait()
    gone = app.folder / ("0123456789abcdef.%d.tmp" % ended.pid)
    running = app.folder / ("0123456789abcdef.%d.tmp" % os.getpid())
    for path in (gone, running):
        path.write_bytes(b"")
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert len(app.archives()) == 1
    assert app.leftovers() == [running.name]


@pytest.mark.parametrize("cache, parameters", [
    (None, ""), ("no", ""), ("yes", "-Xshare:off"),
    ("yes", "-XX:SharedArchiveFile=/nonexistent.jsa"),
], ids=["absent", "no", "user_share_off", "user_archive"])
def test_no_archive_without_the_setting_or_with_the_users_own(tmp_path, expected_output, cache,
                                                              parameters):
    app = App(tmp_path / "app", RHINO, cache=cache, parameters=parameters)
    result = app.run()
    assert (result.stdout, result.returncode) == (expected_output, 0)
    assert not app.cache_home.exists()


@pytest.mark.skipif(not (LATER_JDK_HOME / "bin" / "java").exists(), reason="no JDK 19 or later")
# That runtime's own archive writer copies past the end of a block of its own, which the
# sanitizer build's memcpy check ends the process for.
@pytest.mark.skipif("asan" in HOST_LAUNCHER.parent.name, reason="runtime fault under the sanitizer")
def test_later_runtime_creates_and_maps_its_own_archive(tmp_path, expected_output):
    app = App(tmp_path / "app", RHINO, jdk=LATER_JDK_HOME)
    for _ in range(2):
        result = app.run()
        assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    [archive] = app.archives()
    assert is_dynamic_archive(archive)
    archive.write_bytes(os.urandom(4096))
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert is_dynamic_archive(archive)


def test_class_path_with_a_folder_starts_as_without_the_cache(tmp_path, expected_output):
    # The VM refuses to archive classes from a folder, and would end the program with an error.
    classes = tmp_path / "classes"
    with zipfile.ZipFile(RHINO) as jar:
        jar.extractall(classes)
    app = App(tmp_path / "app", "%s;%s" % (classes, RHINO))
    result = app.run()
    assert (result.stdout, result.stderr, result.returncode) == (expected_output, b"", 0)
    assert not app.cache_home.exists()
