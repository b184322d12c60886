"""The ARM64 companion under Wine: a runtime library goes to the launcher built for its machine
(this one, Pair Product for x64, Pair Product ARM64 for ARM64), a start is handed over once at
most, and the registry search and search-report judge the 64-bit entries by their library's
machine. An ARM64 runtime here is the x64 test runtime with the ARM64 machine type (it is only
read, never loaded); companions are the stand-in that records its command line."""
import pytest

from conftest import DIST, X64_LAUNCHER, X86_LAUNCHER, fixture_program, windows_path
from runtime_layouts import (ANY_VERSION, install_runtime, loaded_libraries, reg_sz,
                             registry, settings)
from test_vendor_runtimes import Vendor, lay_out_vendors, numbers

COMPANION = fixture_program("windows-x86", "companion")
SEARCH_REPORT = DIST / "tools" / "windows-x86" / "search-report.exe"
COMPANION_CODE = 7
LOAD_FAILED = "Gagal memuat perpustakaan VM Java".encode()
NAMES = {"pair": "x64.exe", "arm64": "arm64.exe"}


def stand_ins(make_app, folder, wanted):
    """Companion stand-ins for the wanted settings ("pair", "arm64"); the settings lines."""
    lines = "Pair Return Code=Yes\n"
    for which in wanted:
        exe = make_app(NAMES[which], launcher=COMPANION, folder=folder)
        key = "Pair Product" if which == "pair" else "Pair Product ARM64"
        lines += "%s=%s\n" % (key, windows_path(exe))
    return lines


def started(folder):
    """The stand-ins that were started, each with the command line it got."""
    return {which: (folder / name).with_suffix(".txt").read_text(encoding="utf-8").split("\n")[0]
            for which, name in NAMES.items() if (folder / name).with_suffix(".txt").exists()}


def run_with_jre_path(wine, make_app, tmp_path, arch, wanted, launcher=X86_LAUNCHER):
    home = install_runtime(tmp_path / "runtime", arch=arch)
    app = tmp_path / "app"
    exe = make_app(ini=settings("JRE Path=%s\n" % windows_path(home),
                                stand_ins(make_app, app, wanted)),
                   launcher=launcher, folder=app)
    result = wine.run(exe, ["one", "two words"],
                      env={"COMPANION_EXIT_CODE": str(COMPANION_CODE)})
    return exe, result, started(app)


# JRE Path names a library; which stand-in starts, or none (loaded in-process, and failing).
JRE_PATH_CASES = [
    ("arm64_goes_to_the_arm64_companion", X86_LAUNCHER, "arm64", ("pair", "arm64"), "arm64"),
    ("x64_still_goes_to_pair_product", X86_LAUNCHER, "x64", ("pair", "arm64"), "pair"),
    ("arm64_without_its_companion_as_64_bit_without_pair", X86_LAUNCHER, "arm64", ("pair",),
     None),
    ("x64_without_pair_product_is_not_given_to_the_arm64_one", X86_LAUNCHER, "x64", ("arm64",),
     None),
    ("x64_build_hands_arm64_to_the_arm64_companion", X64_LAUNCHER, "arm64", ("pair", "arm64"),
     "arm64"),
]


@pytest.mark.parametrize("name,launcher,arch,wanted,companion", JRE_PATH_CASES,
                         ids=[c[0] for c in JRE_PATH_CASES])
def test_the_library_machine_decides_the_companion(wine, make_app, tmp_path, name, launcher,
                                                   arch, wanted, companion):
    exe, result, starts = run_with_jre_path(wine, make_app, tmp_path, arch, wanted, launcher)
    if companion:
        assert result.returncode == COMPANION_CODE
        # The process's own command line, path first, as for the x64 companion.
        assert starts == {companion: '"%s" one "two words"' % windows_path(exe)}
    else:
        assert starts == {}
        assert result.returncode == 255
        assert LOAD_FAILED in result.stdout
    assert loaded_libraries(tmp_path) == []


def launcher_companion(make_app, folder, name, jre_home, application):
    """A real launcher as a companion, with settings of its own naming the same runtime."""
    return make_app(name, launcher=X64_LAUNCHER, folder=folder,
                    ini=settings("JRE Path=%s\n" % windows_path(jre_home), application))


# Settings that would send a start back and forth, or to the companion itself: the companion
# that was handed the start loads it or fails (it cannot load an ARM64 or x86 library), once.
@pytest.mark.parametrize("arch,bounce", [("arm64", "back"), ("x86", "itself")],
                         ids=["arm64_companion_names_the_first_launcher",
                              "x64_companion_names_itself"])
def test_a_start_is_handed_over_once_at_most(wine, make_app, tmp_path, arch, bounce):
    home = install_runtime(tmp_path / "runtime", arch=arch)
    app = tmp_path / "app"
    first = app / "tool.exe"
    companion = app / "companion.exe"
    key = "Pair Product ARM64" if arch == "arm64" else "Pair Product"
    target = first if bounce == "back" else companion
    launcher_companion(make_app, app, companion.name, home,
                       "Pair Return Code=Yes\n%s=%s\n" % (key, windows_path(target)))
    make_app(first.name, launcher=X86_LAUNCHER if arch == "arm64" else X64_LAUNCHER, folder=app,
             ini=settings("JRE Path=%s\n" % windows_path(home),
                          "Pair Return Code=Yes\n%s=%s\n" % (key, windows_path(companion))))
    result = wine.run(first, timeout=60)
    assert result.returncode == 255
    assert result.stdout.count(b"Error: ") == 1
    assert LOAD_FAILED + b": " in result.stdout and b"(errno = 193)" in result.stdout
    assert loaded_libraries(tmp_path) == []


def register(registry, tmp_path, runtimes):
    """Runtimes of the given machines as JavaSoft runtimes of the given versions in the 64-bit
    view; returns their homes by machine."""
    homes = {}
    entries = []
    for arch, version in runtimes:
        homes[arch] = install_runtime(tmp_path / ("jre-" + arch), arch=arch)
        entries.append((64, 4, version, reg_sz(windows_path(homes[arch]))))
    registry.register(entries)
    return homes


# Registered in the 64-bit view: an ARM64 runtime (newer) and an x64 one. Which companion the
# 32-bit launcher starts, and what search-report says of the entries.
REGISTRY_CASES = [
    ("both_companions_the_newer_arm64", ("pair", "arm64"), "arm64",
     ["1.8.0_402: home {arm64}, version 1.8.0.402, runtime: admitted, ARM64 image, for the "
      "ARM64 companion (Pair Product ARM64)",
      "1.8.0_401: home {x64}, version 1.8.0.401, runtime: admitted, x64 image, for the "
      "companion (Pair Product)",
      "Started by: the ARM64 companion (Pair Product ARM64) {app}\\arm64.exe"]),
    ("pair_product_alone_passes_arm64_over", ("pair",), "pair",
     ["1.8.0_402: home {arm64}, version 1.8.0.402, runtime: not admitted: ARM64 image, and no "
      "Pair Product ARM64",
      "Started by: the companion (Pair Product) {app}\\x64.exe"]),
    ("arm64_companion_alone_passes_x64_over", ("arm64",), "arm64",
     ["1.8.0_401: home {x64}, version 1.8.0.401, runtime: not admitted: x64 image, and no "
      "Pair Product",
      "Started by: the ARM64 companion (Pair Product ARM64) {app}\\arm64.exe"]),
]


@pytest.mark.parametrize("name,wanted,companion,report_lines", REGISTRY_CASES,
                         ids=[c[0] for c in REGISTRY_CASES])
def test_registered_64_bit_runtimes_go_to_the_companion_of_their_machine(
        wine, make_app, registry, tmp_path, name, wanted, companion, report_lines):
    homes = register(registry, tmp_path, [("arm64", "1.8.0_402"), ("x64", "1.8.0_401")])
    app = tmp_path / "app"
    exe = make_app(ini=settings(ANY_VERSION, stand_ins(make_app, app, wanted)), folder=app)
    report = wine.run(SEARCH_REPORT, [windows_path(exe)], cwd=tmp_path).stdout.decode()
    for line in report_lines:
        assert line.format(arm64=windows_path(homes["arm64"]) + "\\",
                           x64=windows_path(homes["x64"]) + "\\", app=windows_path(app)) in report
    result = wine.run(exe, env={"COMPANION_EXIT_CODE": str(COMPANION_CODE)})
    assert result.returncode == COMPANION_CODE
    assert list(started(app)) == [companion]


# Per-user keys are not split by view: each vendor entry there goes by its library's machine.
@pytest.mark.parametrize("wanted,companion", [(("pair", "arm64"), "arm64"), (("pair",), "pair")],
                         ids=["arm64_companion_set", "only_pair_product"])
def test_per_user_vendor_runtimes_go_by_their_machine(wine, make_app, registry, tmp_path,
                                                      wanted, companion):
    registry.write(lay_out_vendors(tmp_path, [
        Vendor("zulu", "zulu-17-arm", "arm64", hive="HKCU", arch="arm64",
               values=numbers(17, 0, 10)),
        Vendor("zulu", "zulu-17-x64", "x64", hive="HKCU", arch="x64", values=numbers(17, 0, 9))]))
    app = tmp_path / "app"
    exe = make_app(ini=settings(ANY_VERSION, stand_ins(make_app, app, wanted)), folder=app)
    result = wine.run(exe, env={"COMPANION_EXIT_CODE": str(COMPANION_CODE)})
    assert result.returncode == COMPANION_CODE
    assert list(started(app)) == [companion]
