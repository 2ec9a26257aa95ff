#!/usr/bin/env python3
"""Turns one help page written in a small plain-text markup into RTF.

The help viewer shows rich text, but rich text is unpleasant to write and to
review by hand, so the pages live as readable text and this script writes the
RTF during the build.  The output depends on the input alone: the same page
always gives the same bytes.

Markup, one construct per line:

    # Title            the page title
    ## Heading         a section heading
    ### Subheading     a smaller heading
    - text             a bullet item
    1. text            a numbered item (the number is kept as written)
    Term :: text       a definition: the term in bold, then its text
    (blank line)       ends a paragraph, an item or a definition
    any other line     text; lines that follow each other are joined

A line that starts with two blanks continues the item or definition above it.
Inside text, **bold**, __italic__ and `fixed` (file names, keys) mark spans.

Usage: help2rtf.py PAGE.txt OUTPUT.rtf
"""

import os
import re
import sys

# Font and colour numbers refer to the tables of HEADER.
HEADER = (
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deflang1033\r\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;"
    "\\red0\\green0\\blue128;\\red0\\green102\\blue102;}\r\n"
    "\\viewkind4\r\n"
)
BODY = "\\pard\\plain\\f0\\fs20\\cf1"
STYLES = {
    "title": BODY + "\\sb0\\sa240\\keepn\\fs36\\b\\cf2 ",
    "heading": BODY + "\\sb280\\sa120\\keepn\\fs28\\b\\cf3 ",
    "subheading": BODY + "\\sb200\\sa80\\keepn\\fs24\\b\\cf4 ",
    "para": BODY + "\\sa120 ",
    "bullet": BODY + "\\sa60\\fi-240\\li480\\tx480 \\bullet\\tab ",
    "number": BODY + "\\sa60\\fi-360\\li600\\tx600 ",
    "define": BODY + "\\sa80\\fi-240\\li480 ",
}
WRAP = 96
# Separates the term of a definition from its text until the line is written;
# convert() refuses control characters in a page, so it cannot clash.
DEFINE_MARK = "\x00"


class MarkupError(Exception):
    pass


def escape_char(ch):
    if ch in "\\{}":
        return "\\" + ch
    code = ord(ch)
    if 32 <= code < 127:
        return ch
    if ch == "\t":
        return "\\tab "
    try:
        return "\\'%02x" % ch.encode("cp1252")[0]
    except UnicodeEncodeError:
        if code > 0xFFFF:
            raise MarkupError("character outside the basic plane: U+%X" % code)
        signed = code - 0x10000 if code > 0x7FFF else code
        return "\\u%d?" % signed


def escape(text):
    return "".join(escape_char(ch) for ch in text)


SPAN = re.compile(r"\*\*(.+?)\*\*|__(.+?)__|`(.+?)`")


def inline(text, where):
    out = []
    pos = 0
    for match in SPAN.finditer(text):
        out.append(escape(text[pos:match.start()]))
        bold, italic, fixed = match.groups()
        if bold is not None:
            out.append("{\\b " + escape(bold) + "}")
        elif italic is not None:
            out.append("{\\i " + escape(italic) + "}")
        else:
            out.append("{\\f1 " + escape(fixed) + "}")
        pos = match.end()
    rest = text[pos:]
    if "**" in rest or "__" in rest or "`" in rest:
        raise MarkupError("%s: unclosed ** or __ or ` in: %s" % (where, text))
    out.append(escape(rest))
    return "".join(out)


def wrap(rtf):
    """Breaks long RTF lines after a blank.

    Readers ignore line ends in RTF text, so a break placed after a blank keeps
    that blank and changes nothing the reader shows."""
    lines = []
    while len(rtf) > WRAP:
        cut = rtf.rfind(" ", 0, WRAP)
        if cut <= 0:
            cut = rtf.find(" ", WRAP)
            if cut < 0:
                break
        lines.append(rtf[: cut + 1])
        rtf = rtf[cut + 1:]
    lines.append(rtf)
    return "\r\n".join(lines)


def blocks(lines, name):
    """Yields (style, text) for every paragraph of the page."""
    style, parts, start = None, [], 0

    def flush():
        if style is not None:
            return (style, " ".join(parts), start)
        return None

    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        stripped = line.strip()
        where = "%s:%d" % (name, number)
        if not stripped:
            done = flush()
            if done:
                yield done
            style, parts = None, []
            continue
        if line.startswith("  ") and style in ("bullet", "number", "define", "para"):
            parts.append(stripped)
            continue
        heading = re.match(r"^(#{1,3}) (.+)$", line)
        bullet = re.match(r"^- (.+)$", line)
        numbered = re.match(r"^(\d+)\. (.+)$", line)
        define = re.match(r"^(.+?) :: (.+)$", line)
        new = None
        if heading:
            new = ({1: "title", 2: "heading", 3: "subheading"}[len(heading.group(1))],
                   heading.group(2))
        elif bullet:
            new = ("bullet", bullet.group(1))
        elif numbered:
            new = ("number", numbered.group(1) + ".\t" + numbered.group(2))
        elif define:
            new = ("define", define.group(1) + DEFINE_MARK + define.group(2))
        elif line.startswith((" ", "\t")):
            raise MarkupError("%s: indented line outside an item" % where)
        if new is None:
            if style == "para":
                parts.append(stripped)
                continue
            new = ("para", stripped)
        done = flush()
        if done:
            yield done
        style, parts, start = new[0], [new[1]], number
        if style in ("title", "heading", "subheading"):
            yield flush()
            style, parts = None, []
    done = flush()
    if done:
        yield done


def convert(text, name):
    if "\r" in text:
        text = text.replace("\r\n", "\n")
    for number, line in enumerate(text.split("\n"), 1):
        if any(ord(ch) < 32 and ch != "\t" for ch in line):
            raise MarkupError("%s:%d: control character in the text" % (name, number))
    out = [HEADER]
    titles = 0
    for style, content, start in blocks(text.split("\n"), name):
        where = "%s:%d" % (name, start)
        if style == "title":
            titles += 1
        if style == "define":
            term, text = content.split(DEFINE_MARK, 1)
            body = "{\\b " + inline(term, where) + "} " + escape("\u2013") + " " + inline(text, where)
        else:
            body = inline(content, where)
        out.append(wrap(STYLES[style] + body + "\\par") + "\r\n")
    if titles != 1:
        raise MarkupError("%s: a page needs exactly one title, found %d" % (name, titles))
    out.append("}\r\n")
    return "".join(out)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: help2rtf.py PAGE.txt OUTPUT.rtf\n")
        return 2
    source, target = argv[1], argv[2]
    with open(source, encoding="utf-8") as fh:
        text = fh.read()
    try:
        rtf = convert(text, os.path.basename(source))
    except MarkupError as error:
        sys.stderr.write("help2rtf: %s\n" % error)
        return 1
    # Written beside the target and renamed, so that an interrupted build never
    # leaves a half page that looks finished.
    partial = target + ".partial"
    with open(partial, "wb") as fh:
        fh.write(rtf.encode("ascii"))
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
