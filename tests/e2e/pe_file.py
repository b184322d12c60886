"""Portable Executable files read from their bytes, for the tests that check images no tool
of this machine can run or read (the ARM64 build) or that check a layout exactly."""
import struct


def nt_headers(data):
    """The offset of a Portable Executable's "PE" signature, checked."""
    (nt_offset,) = struct.unpack_from("<I", data, 0x3C)
    assert data[nt_offset:nt_offset + 4] == b"PE\0\0"
    return nt_offset


def image_header(path):
    """(machine, subsystem) from a Portable Executable's file and optional headers."""
    data = path.read_bytes()
    nt_offset = nt_headers(data)
    (machine,) = struct.unpack_from("<H", data, nt_offset + 4)
    (subsystem,) = struct.unpack_from("<H", data, nt_offset + 24 + 68)
    return machine, subsystem


class Image:
    """A Portable Executable's data directories, read through its section table."""

    def __init__(self, path):
        self.data = data = path.read_bytes()
        nt_offset = nt_headers(data)
        sections, optional_size = struct.unpack_from("<H12xH", data, nt_offset + 6)
        optional = nt_offset + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        self.directories = optional + (96 if magic == 0x10B else 112)
        self.sections = [struct.unpack_from("<8x4I", data, optional + optional_size + 40 * i)
                         for i in range(sections)]

    def entry(self, index):
        """A data directory's (address, size) as the header holds them."""
        return struct.unpack_from("<II", self.data, self.directories + 8 * index)

    def directory(self, index):
        """(file offset, size) of a data directory, or None where the image has none."""
        address, size = self.entry(index)
        return (self.offset(address), size) if address else None

    def sections_end(self):
        """The file offset where the last section's data ends: anything behind it is an
        overlay, which the loader never maps."""
        return max(raw_offset + raw_size for _, _, raw_size, raw_offset in self.sections)

    def offset(self, address):
        for virtual_size, virtual_address, raw_size, raw_offset in self.sections:
            if virtual_address <= address < virtual_address + max(virtual_size, raw_size):
                return raw_offset + address - virtual_address
        raise ValueError(f"address {address:#x} lies in no section")

    def resources(self):
        """{(type, name, language): data} of the resource directory (numeric ids only, as
        the launcher's are)."""
        base, _ = self.directory(2)

        def entries(table):
            named, numbered = struct.unpack_from("<12xHH", self.data, base + table)
            for index in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + table + 16 + 8 * index)

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    address, size = struct.unpack_from("<II", self.data, base + leaf)
                    found[(kind, name, language)] = self.data[self.offset(address):][:size]
        return found
