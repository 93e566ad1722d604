"""Zips a folder so that the same files give the same bytes: entries in sorted order, each with
the one time given (seconds since 1970, UTC) and plain permissions, compressed with the same
settings.

    reproducible_zip.py ROOT FOLDER ZIP TIME     (zips ROOT/FOLDER, its entries named FOLDER/...)
"""
import os
import sys
import time
import zipfile


def entries(root, folder):
    found = []
    for parent, _, files in os.walk(os.path.join(root, folder)):
        for name in files:
            found.append(os.path.relpath(os.path.join(parent, name), root))
    return sorted(found)


def main():
    root, folder, target, seconds = sys.argv[1:5]
    fixed_time = time.gmtime(int(seconds))[:6]
    with zipfile.ZipFile(target, "w") as archive:
        for path in entries(root, folder):
            info = zipfile.ZipInfo(path.replace(os.sep, "/"), fixed_time)
            info.external_attr = 0o100644 << 16
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(root, path), "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
