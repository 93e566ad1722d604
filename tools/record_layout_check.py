"""Writes a C file of static assertions of the host records' layouts, from the offsets that the
records' header states once, in the comment beside each field ("/* 148 ..."), and the size it
states after each record ("} ViewInfo;  /* 260 bytes */"). The offsets are the 32-bit host's, so
the assertions apply where pointers are 4 bytes wide; everywhere the file also shows that the
header compiles on its own as C, as a host written in C would use it.

    record_layout_check.py MFCInterface.h OUTPUT.c

A record without a stated size, or a commented field whose comment does not start with its
offset, stops the build: the comments are the layout, so none may go unchecked.
"""
import re
import sys

RECORD_START = re.compile(r"^typedef struct (\w+) \{$")
RECORD_END = re.compile(r"^\} (\w+);\s*(?:/\*\s*(\d+) bytes\b.*\*/)?\s*$")
FIELD = re.compile(r"^\s+[\w\s*()]*?\b(\w+)(?:\[\w+\])?;\s*(?:/\*\s*(.*?)\s*\*/)?\s*$")
OFFSET = re.compile(r"^(\d+)\b")

PROLOGUE = """/* Generated at build time from the comments of %s, which are the source. */
#include "%s"

#if UINTPTR_MAX == 0xFFFFFFFFu
#define OLV_LAYOUT(type, field, at) _Static_assert(offsetof(type, field) == (at), #type "." #field)
#define OLV_SIZE(type, bytes) _Static_assert(sizeof(type) == (bytes), "sizeof " #type)
"""
EPILOGUE = """
#endif

int olvenarRecordLayoutCheck(void) { return (int)sizeof(PluginInfo); }
"""


def assertions(header_lines, header_name):
    record = None
    out = []
    for number, line in enumerate(header_lines, 1):
        where = "%s:%d" % (header_name, number)
        start = RECORD_START.match(line)
        if start:
            record = start.group(1)
            continue
        if record is None:
            continue
        end = RECORD_END.match(line)
        if end:
            if end.group(1) != record or end.group(2) is None:
                sys.exit("%s: record %s ends without its size (\"/* N bytes */\")" % (where, record))
            out.append("OLV_SIZE(%s, %s);" % (record, end.group(2)))
            record = None
            continue
        field = FIELD.match(line)
        if not field:
            sys.exit("%s: a line of record %s that is not one field" % (where, record))
        name, comment = field.groups()
        if comment is None:
            continue  # space between the fields, placed by the commented ones
        offset = OFFSET.match(comment)
        if not offset:
            sys.exit("%s: the comment of %s.%s does not start with its offset" % (where, record, name))
        out.append("OLV_LAYOUT(%s, %s, %s);" % (record, name, offset.group(1)))
    if record is not None:
        sys.exit("%s: record %s does not end" % (header_name, record))
    return out


def main():
    header, output = sys.argv[1:3]
    with open(header) as f:
        lines = f.read().splitlines()
    body = assertions(lines, header)
    name = header.replace("\\", "/").split("/")[-1]
    text = PROLOGUE % (name, name) + "\n".join(body) + EPILOGUE
    with open(output, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
