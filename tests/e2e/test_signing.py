"""Shipping a packaged launcher: settings embedded first, then signed with osslsigncode under a
code-signing certificate made for the test; the signed copy verifies and starts under Wine.
The tool refuses an image already signed, and never leaves data behind an image's last section
(an overlay), where a signature goes."""
import shutil
import subprocess
from dataclasses import dataclass

import pytest

from conftest import DIST, LAUNCHERS, windows_path
from embedding import CODE, PACKAGER_PROBE, PRODUCT, embed, printed
from pe_file import Image
from testjvm import Record, install

CERTIFICATE_TABLE = 4
SIGNED_REFUSAL = b"the executable is digitally signed; embed the settings before signing it"


def run(*command):
    return subprocess.run([str(part) for part in command], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=60)


@pytest.fixture(scope="module")
def certificate(tmp_path_factory):
    """A self-signed code-signing certificate and its key: (certificate, key)."""
    folder = tmp_path_factory.mktemp("signing")
    cert, key = folder / "cert.pem", folder / "key.pem"
    made = run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
               "-subj", "/CN=Launcher Test Code Signing", "-keyout", key, "-out", cert,
               "-addext", "extendedKeyUsage=codeSigning",
               "-addext", "keyUsage=critical,digitalSignature",
               "-addext", "basicConstraints=critical,CA:FALSE")
    assert made.returncode == 0, made.stdout
    return cert, key


def sign(certificate, exe):
    """Signs exe in place, as a vendor's release step does."""
    cert, key = certificate
    signed = exe.with_name(exe.stem + ".signed" + exe.suffix)
    result = run("osslsigncode", "sign", "-certs", cert, "-key", key, "-n", "Launcher test",
                 "-h", "sha256", "-in", exe, "-out", signed)
    assert result.returncode == 0, result.stdout
    signed.replace(exe)


def verified(certificate, exe):
    return run("osslsigncode", "verify", "-CAfile", certificate[0], "-in", exe)


@pytest.mark.parametrize("platform", ["windows-x86", "windows-x64"])
def test_embedded_then_signed_launcher_verifies_and_starts(platform, certificate, wine, make_app,
                                                           tmp_path):
    if not LAUNCHERS[platform].exists():
        pytest.skip(f"{LAUNCHERS[platform]} is not built")
    arch = platform.split("-")[1]
    library = install(tmp_path / "rt", arch=arch)
    exe = make_app(ini=PRODUCT, launcher=LAUNCHERS[platform])
    packed = embed(exe, "[Java Runtime Environment]\nMain Class=com.example.App\nJRE Path=%s\n"
                   "[Class Path]\nClass Path=C:\\app.jar\n" % windows_path(tmp_path / "rt"))
    assert packed.returncode == 0, packed.stderr
    sign(certificate, exe)

    check = verified(certificate, exe)
    assert check.returncode == 0, check.stdout
    assert b"Signature verification: ok" in check.stdout
    offset, size = Image(exe).entry(CERTIFICATE_TABLE)
    assert size > 0 and offset + size == exe.stat().st_size

    result = wine.run(exe)
    assert (result.returncode, result.stdout) == (0, b"")
    record = Record(library)
    assert record.values("helper") == ["1 1 com.example.App"]
    assert "main_returned" in record.keys()


def test_signed_launcher_is_refused_and_left_untouched(certificate, tmp_path):
    exe = tmp_path / "tool.exe"
    shutil.copyfile(LAUNCHERS["windows-x86"], exe)
    assert embed(exe, "[Application]\nCmd=-x\n").returncode == 0
    sign(certificate, exe)
    signed = exe.read_bytes()

    refused = embed(exe, "[Application]\nCmd=-y\n")
    assert refused.returncode == 1
    assert refused.stderr == b"embed-settings: %s: %s\n" % (bytes(exe), SIGNED_REFUSAL)
    assert exe.read_bytes() == signed
    assert verified(certificate, exe).returncode == 0
    assert printed(exe).stdout == b"[Application]\r\nCmd=-x\r\n"


# ---- no overlay ------------------------------------------------------------------------------

LAUNCHER_FILES = {(platform, name): DIST / platform / name
                  for platform in ("windows-x86", "windows-x64", "windows-arm64")
                  for name in ("launcher.exe", "launcherw.exe")}


@dataclass
class Packaging:
    name: str
    settings: list        # the texts embedded one after the other
    options: tuple = ()


# The resource section grows by many file alignments, shrinks again, and takes a larger
# manifest.
PACKAGINGS = [
    Packaging("small", ["[Application]\nCmd=-x\n"]),
    Packaging("large_then_small", ["[Application]\nCmd=" + "x" * 100000 + "\n",
                                   "[Application]\nCmd=-x\n"]),
    Packaging("manifest_choices", ["[Application]\nCmd=-x\n"], ("--utf-8", "--per-monitor-dpi")),
]


def assert_no_overlay(exe):
    image = Image(exe)
    assert image.sections_end() == exe.stat().st_size, exe
    assert image.entry(CERTIFICATE_TABLE) == (0, 0), exe


@pytest.mark.parametrize("case", PACKAGINGS, ids=lambda c: c.name)
@pytest.mark.parametrize("launcher", LAUNCHER_FILES, ids="-".join)
def test_packaged_launchers_end_with_their_last_section(launcher, case, tmp_path):
    source = LAUNCHER_FILES[launcher]
    if not source.exists():
        pytest.skip(f"{source} is not built")
    assert_no_overlay(source)
    exe = tmp_path / launcher[1]
    shutil.copyfile(source, exe)
    for text in case.settings:
        assert embed(exe, text, CODE, *case.options).returncode == 0
        assert_no_overlay(exe)
    assert printed(exe).stdout == case.settings[-1].replace("\n", "\r\n").encode()


def test_image_given_a_resource_section_ends_with_its_last_section(tmp_path):
    exe = tmp_path / "probe.exe"
    shutil.copyfile(PACKAGER_PROBE, exe)
    assert_no_overlay(exe)
    assert embed(exe, "[Application]\nCmd=-x\n").returncode == 0
    assert_no_overlay(exe)
