"""What the Windows executables carry: the string table the launcher reads at run time, the
resources in the user-interface language, and imports of Windows system DLLs only. The ARM64
build cannot run here: its launchers are checked from their files alone."""
import re
import struct
import subprocess

import pytest

from conftest import DIST, LAUNCHERS
from pe_file import Image, image_header, nt_headers
from probe import ProbeApp

WINDOWS = ["windows-x86", "windows-x64"]
# Built with Zig's driver, for a machine nothing here runs: the launchers alone.
ARM64 = "windows-arm64"
TOOLS = {"windows-x86": "i686-w64-mingw32-", "windows-x64": "x86_64-w64-mingw32-"}
# GNU objdump of the mingw-w64 toolchains reads no ARM64 image; LLVM's reads all three.
OBJDUMP = {**{platform: TOOLS[platform] + "objdump" for platform in WINDOWS},
           ARM64: "llvm-objdump-14"}
# DLLs every supported Windows version carries in its system folder.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
               "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll",
               "version.dll", "msvcrt.dll", "imagehlp.dll"}
# The Portable Executable machine type that a platform folder's name promises.
MACHINES = {"windows-x86": 0x014C, "windows-x64": 0x8664, ARM64: 0xAA64}
GUI_SUBSYSTEM, CONSOLE_SUBSYSTEM = 2, 3
# The launchers of a Windows build: the console one and its windowed twin.
LAUNCHER_NAMES = ["launcher.exe", "launcherw.exe"]


@pytest.mark.parametrize("platform", WINDOWS)
def test_string_table_reads_as_the_compiled_in_one(platform, runner, tmp_path):
    """LoadMessage on the Windows resources gives the very texts the host build compiles in
    (whose texts the unit tests check one by one)."""
    windows = ProbeApp(platform, runner(platform).run, tmp_path / "windows").run("messages")
    host = ProbeApp("linux-x64", runner("linux-x64").run, tmp_path / "host").run("messages")
    assert windows.returncode == 0
    assert windows.stdout.count(b"\n") == 29
    assert windows.stdout == host.stdout


def decompiled(platform, name="launcher.exe"):
    path = LAUNCHERS[platform].parent / name
    return subprocess.run([TOOLS[platform] + "windres", "-i", str(path), "-O", "rc"],
                          stdout=subprocess.PIPE, check=True).stdout.decode("latin-1")


@pytest.mark.parametrize("platform", WINDOWS)
def test_windowed_launcher_carries_the_same_resources(platform):
    """Texts, dialogs, manifest, icon and version: the windowed launcher shows what the
    console one shows."""
    assert decompiled(platform, "launcherw.exe") == decompiled(platform)


@pytest.mark.parametrize("platform", WINDOWS)
def test_resources_are_indonesian_only(platform):
    text = decompiled(platform)
    assert set(re.findall(r"^LANGUAGE .*$", text, re.M)) == {"LANGUAGE 33, 1"}
    assert set(re.findall(r"^  (2\d\d), ", text, re.M)) == {str(n) for n in range(202, 231)}
    assert re.search(r"^1 14 /\* RT_GROUP_ICON \*/", text, re.M)
    assert re.search(r"^1 VERSIONINFO", text, re.M)
    assert 'VALUE "Translation", 0x421, 1200' in text


@pytest.mark.parametrize("platform", WINDOWS)
def test_manifest(platform):
    manifest = "".join(re.findall(r'^  "(.*)\\n"$', decompiled(platform), re.M)).replace('""', '"')
    assert ('name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
            in re.sub(r"\s+", " ", manifest))
    assert ">true</dpiAware>" in manifest
    supported = re.findall(r'<supportedOS Id="(\{[^}]+\})"', manifest)
    assert supported == ["{e2011457-1546-43c5-a5fe-008deee3d3f0}",   # Vista
                         "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   # 7
                         "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   # 8
                         "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   # 8.1
                         "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]   # 10


def imported_dlls(platform, path):
    dump = subprocess.run([OBJDUMP[platform], "-p", str(path)],
                          stdout=subprocess.PIPE, check=True).stdout.decode()
    return {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}


@pytest.mark.parametrize("name", LAUNCHER_NAMES)
@pytest.mark.parametrize("platform", WINDOWS + [ARM64])
def test_imports_only_kernel32_and_the_c_runtime(platform, name):
    """Every other system DLL (registry, cipher, service, window, shell) is loaded from the
    system folder when a start first needs it; the windowed launcher's message window too."""
    imported = imported_dlls(platform, DIST / platform / name)
    assert imported == {"kernel32.dll", "msvcrt.dll"}
    assert imported <= SYSTEM_DLLS


@pytest.mark.parametrize("platform", WINDOWS + [ARM64])
def test_every_program_of_a_windows_build_is_self_contained_for_its_machine(platform):
    """Launcher, tools, test programs and runtimes, benchmarks: each one is built for the
    machine its folder names, as a console program (but for the windowed launcher), and needs
    no DLL of the toolchain (test libraries that import one another import only those that
    lie beside them)."""
    images = [path for folder in (DIST / platform, *DIST.glob("*/" + platform))
              for path in folder.rglob("*") if path.suffix in (".exe", ".dll")]
    if platform != ARM64:
        assert DIST / "fixtures" / platform / "jvm.dll" in images
    assert DIST / platform / "launcherw.exe" in images
    for path in images:
        machine, subsystem = image_header(path)
        assert machine == MACHINES[platform], path
        if path.suffix == ".exe":
            windowed = path == DIST / platform / "launcherw.exe"
            assert subsystem == (GUI_SUBSYSTEM if windowed else CONSOLE_SUBSYSTEM), path
        imported = imported_dlls(platform, path)
        neighbours = {sibling.name.lower() for sibling in path.parent.glob("*.dll")}
        assert imported <= SYSTEM_DLLS | neighbours, path


# Address-space layout randomisation (which needs the base relocations kept), the no-execute
# protection, and on the 64-bit machines randomisation over the whole address space.
RELOCATIONS_STRIPPED = 0x0001
DYNAMIC_BASE, NX_COMPAT, HIGH_ENTROPY_VA = 0x0040, 0x0100, 0x0020
PROTECTIONS = {"windows-x86": DYNAMIC_BASE | NX_COMPAT,
               "windows-x64": HIGH_ENTROPY_VA | DYNAMIC_BASE | NX_COMPAT,
               ARM64: HIGH_ENTROPY_VA | DYNAMIC_BASE | NX_COMPAT}


@pytest.mark.parametrize("name", LAUNCHER_NAMES)
@pytest.mark.parametrize("platform", WINDOWS + [ARM64])
def test_launchers_keep_the_system_protections(platform, name):
    """Whatever makes the launchers smaller leaves the loader free to place them anywhere
    and keeps their data from being run."""
    image = Image(DIST / platform / name)
    nt_offset = nt_headers(image.data)
    (characteristics,) = struct.unpack_from("<H", image.data, nt_offset + 22)
    (dll_characteristics,) = struct.unpack_from("<H", image.data, nt_offset + 24 + 70)
    assert not characteristics & RELOCATIONS_STRIPPED
    assert dll_characteristics & PROTECTIONS[platform] == PROTECTIONS[platform]
    assert image.directory(5), "no base relocations"


RT_STRING, RT_DIALOG, RT_MANIFEST = 6, 5, 24
INDONESIAN = 0x421


@pytest.mark.parametrize("name", LAUNCHER_NAMES)
def test_arm64_launchers_carry_the_very_resources_of_the_others(name):
    """Another resource compiler (LLVM's) than the other builds' (GNU's), the same bytes:
    string table, the two dialogs, manifest, icon and version record."""
    arm64 = Image(DIST / ARM64 / name).resources()
    for kind, ident in [(RT_STRING, 13), (RT_STRING, 15), (RT_DIALOG, 201), (RT_DIALOG, 231),
                        (RT_MANIFEST, 1)]:
        assert (kind, ident, INDONESIAN) in arm64
    assert arm64 == Image(DIST / "windows-x64" / name).resources()


@pytest.mark.parametrize("name", LAUNCHER_NAMES)
def test_arm64_launchers_hold_no_x86_code(name):
    """A plain ARM64 image: no hybrid (ARM64EC/ARM64X) metadata in its load configuration,
    and every word of its code an AArch64 instruction, which x86 or x64 code never is for
    long (the x64 launcher read so yields thousands of undefined words)."""
    path = DIST / ARM64 / name
    image = Image(path)
    load_config = image.directory(10)
    if load_config:
        offset, size = load_config
        chpe_metadata = 0xC8
        if size >= chpe_metadata + 8:
            assert struct.unpack_from("<Q", image.data, offset + chpe_metadata) == (0,)
    code = subprocess.run([OBJDUMP[ARM64], "-d", "--section=.text", str(path)],
                          stdout=subprocess.PIPE, check=True).stdout.decode()
    assert "file format coff-arm64" in code
    assert code.count("\n") > 10000
    assert "<unknown>" not in code
