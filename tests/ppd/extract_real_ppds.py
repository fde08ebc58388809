#!/usr/bin/env python3
"""Writes the PPDs of the given maker folders out of a driver script's
archive into a folder: decompresses the archive once and slices it. The
files are written gzip-compressed (libcups reads them as they are), which
keeps several hundred megabytes off the disk; --plain writes them as they
are, for timing libcups' reader without its decompression.

usage: extract_real_ppds.py [--plain] DRIVER_SCRIPT OUT_FOLDER MAKER...
Prints the number of files written."""
import base64
import gzip
import importlib.machinery
import importlib.util
import lzma
import os
import sys


def main():
    args = sys.argv[1:]
    plain = bool(args) and args[0] == "--plain"
    if plain:
        args = args[1:]
    script, out, makers = args[0], args[1], set(args[2:])
    loader = importlib.machinery.SourceFileLoader("driver_archive", script)
    spec = importlib.util.spec_from_loader("driver_archive", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    ppds = module.load()
    archive = lzma.decompress(base64.b64decode(ppds["ARCHIVE"].encode("ASCII")))
    written = 0
    for name, value in ppds.items():
        if name == "ARCHIVE":
            continue
        # Folder per maker ("0/ppd/openprinting/Ricoh/...ppd") or the maker
        # before the first "-" of a flat name ("0/ppd/foomatic-ppd/Ricoh-...").
        parts = name.split("/")
        flat_maker = parts[-1].split("-")[0]
        if not any(p in makers for p in parts[:-1]) and flat_maker not in makers:
            continue
        start, length = value[0], value[1]
        target = os.path.join(out, "%05d-%s" % (written, os.path.basename(name)))
        if plain:
            with open(target, "wb") as f:
                f.write(archive[start:start + length])
        else:
            with gzip.open(target + ".gz", "wb", compresslevel=1) as f:
                f.write(archive[start:start + length])
        written += 1
    print(written)


if __name__ == "__main__":
    main()
