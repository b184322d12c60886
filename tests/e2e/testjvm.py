"""The scripted test runtime (tests/fixtures/testjvm) as the Wine tests use it: a copy laid out
below a runtime home with its script beside it, and the record it writes there read back."""
import shutil
import struct
from pathlib import Path

from conftest import DIST


def runtime_library(arch="x86", variant=""):
    """The built test runtime of the Windows build for `arch` (x86, x64): "" for the full one,
    or without-helper, without-create, without-defaults."""
    return DIST / "fixtures" / ("windows-" + arch) / variant / "jvm.dll"


MACHINES = {"x86": 0x014C, "x64": 0x8664, "arm64": 0xAA64}


def with_machine(image, machine):
    """The image with another machine type in its file header."""
    data = bytearray(image)
    nt_headers = struct.unpack_from("<I", data, 0x3C)[0]
    struct.pack_into("<H", data, nt_headers + 4, machine)
    return bytes(data)


def install(home, vm="client", arch="x86", variant="", script=""):
    """Copies the test runtime to home\\bin\\<vm>\\jvm.dll with its script; returns its path.
    An "arm64" runtime is the x64 one with the ARM64 machine type: the launchers only read its
    header before handing it over, and it cannot run here."""
    folder = Path(home) / "bin" / vm
    folder.mkdir(parents=True, exist_ok=True)
    if arch == "arm64":
        image = runtime_library("x64", variant).read_bytes()
        (folder / "jvm.dll").write_bytes(with_machine(image, MACHINES["arm64"]))
    else:
        shutil.copyfile(runtime_library(arch, variant), folder / "jvm.dll")
    (folder / "jvm.script").write_text(script)
    return folder / "jvm.dll"


class Record:
    """What one test runtime saw in the last process that loaded it, line by line."""

    def __init__(self, library):
        path = Path(library).parent / "jvm.record"
        data = path.read_bytes() if path.exists() else b""
        self.lines = data.decode("utf-8", "surrogateescape").splitlines()

    def values(self, key):
        """The rest of every line that starts with the key."""
        return [line[len(key) + 1:] for line in self.lines if line.split(" ", 1)[0] == key]

    def keys(self):
        return [line.split(" ", 1)[0] for line in self.lines]

    def options(self):
        return self.values("option")
