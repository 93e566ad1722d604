"""Copies a PNG file without the chunks that only say when it was made (tIME, and the text
chunks that POV-Ray fills with the render date), so that the same picture gives the same bytes.

    png_without_times.py SOURCE.png TARGET.png
"""
import struct
import sys

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length], data[at:at + 12 + length]
        at += 12 + length


def dated(kind, body):
    return kind == b"tIME" or (kind == b"tEXt" and b"Date" in body.split(b"\0", 1)[-1])


def main():
    source, target = sys.argv[1:3]
    data = open(source, "rb").read()
    if not data.startswith(SIGNATURE):
        sys.exit(source + ": not a PNG file")
    kept = [whole for kind, body, whole in chunks(data) if not dated(kind, body)]
    with open(target, "wb") as out:
        out.write(SIGNATURE + b"".join(kept))


if __name__ == "__main__":
    main()
