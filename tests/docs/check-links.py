#!/usr/bin/python3
"""Checks the links of README.md and docs/*.md.

Every relative link (text, image or reference definition) must name a file
or folder that exists, and every #anchor, in the same file or in another
Markdown file, a heading of that file, slugged as GitHub slugs them: lower
case, punctuation dropped, each space a hyphen, and a heading that comes
again gets -1, -2, ... Links inside code (fenced blocks, `spans`) are text,
not links. Web links are not followed.

Usage: check-links.py ROOT
       check-links.py ROOT --expect FILE
  prints each broken link as FILE:LINE: TARGET: WHY and exits 1 when there
  is one; with --expect, exits 0 only when the broken links are exactly the
  lines of FILE (the check's own test, on a planted tree).
"""
import os
import re
import sys
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r"^ {0,3}(```+|~~~+)")
HEADING = re.compile(r"^ {0,3}(#{1,6})[ \t]+(.*?)[ \t]*#*[ \t]*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# [text](target "title") and ![alt](target); the text may hold one level
# of brackets, as an image inside a link does.
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*(<[^>]*>|[^\s)]+)(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
HTML_ANCHOR = re.compile(r"<a\s+(?:name|id)=\"([^\"]+)\"", re.IGNORECASE)


def documents(root):
    names = ["README.md"]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        names += sorted("docs/" + name for name in os.listdir(docs) if name.endswith(".md"))
    return [name for name in names if os.path.isfile(os.path.join(root, name))]


def prose_lines(text):
    """(number, line) of each line outside fenced code blocks."""
    fence = None
    for number, line in enumerate(text.split("\n"), 1):
        match = FENCE.match(line)
        if fence:
            if match and match.group(1)[0] == fence[0] and len(match.group(1)) >= len(fence):
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        yield number, line


def heading_text(markdown):
    """The text a heading shows: code spans keep their text, links their
    words, images their alternative text; emphasis marks are punctuation
    and go with the slug's other punctuation."""
    text = CODE_SPAN.sub(lambda match: match.group(2), markdown)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"<[^>]+>", "", text)
    return text


def slug(text):
    kept = []
    for char in text.lower():
        category = unicodedata.category(char)
        if char in " -_" or category[0] in "LNM":
            kept.append(char)
    return "".join(kept).replace(" ", "-")


def anchors(text):
    found = set()
    seen = {}
    previous = None
    last = 0
    for number, line in prose_lines(text):
        if number != last + 1:
            previous = None
        last = number
        match = HEADING.match(line)
        title = None
        if match:
            title = match.group(2)
        elif previous is not None and previous.strip() and SETEXT.match(line) and not HEADING.match(previous):
            title = previous.strip()
        if title is not None:
            base = slug(heading_text(title))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else "%s-%d" % (base, count))
        for name in HTML_ANCHOR.findall(line):
            found.add(name)
        previous = line
    return found


def without_code(text):
    """The text with fenced blocks and code spans blanked out, line breaks
    kept, so that offsets still give line numbers. A link's text may run
    over a line break, as a wrapped paragraph has it; a code span too, but
    not over a blank line."""
    lines = text.split("\n")
    prose = set(number for number, _ in prose_lines(text))
    kept = "\n".join(line if number in prose else "" for number, line in enumerate(lines, 1))
    blank = lambda match: re.sub(r"[^\n]", " ", match.group(0))
    return re.sub(r"(`+)(?:(?!\n[ \t]*\n).)+?\1", blank, kept, flags=re.DOTALL)


def links(text):
    bare = without_code(text)
    for match in INLINE_LINK.finditer(bare):
        yield bare.count("\n", 0, match.start()) + 1, match.group(1)
    for number, line in enumerate(bare.split("\n"), 1):
        match = REFERENCE.match(line)
        if match:
            yield number, match.group(1)


def broken_links(root):
    texts = {}

    def text_of(path):
        if path not in texts:
            with open(path, encoding="utf-8") as file:
                texts[path] = file.read()
        return texts[path]

    anchors_of = {}
    broken = []
    for name in documents(root):
        source = os.path.join(root, name)
        for number, target in links(text_of(source)):
            target = target.strip("<>")
            if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
                continue  # http:, https:, mailto:
            where, _, anchor = target.partition("#")
            where = unquote(where)
            if where.startswith("/"):
                broken.append((name, number, target, "a link from the root of the site, not relative"))
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(source), where)) if where else source
            if not os.path.exists(path):
                broken.append((name, number, target, "no such file"))
                continue
            if not anchor:
                continue
            if not path.endswith(".md") or not os.path.isfile(path):
                broken.append((name, number, target, "an anchor into a file that is no Markdown document"))
                continue
            if path not in anchors_of:
                anchors_of[path] = anchors(text_of(path))
            if unquote(anchor) not in anchors_of[path]:
                broken.append((name, number, target, "no heading of %s has the anchor #%s"
                               % (os.path.relpath(path, root), anchor)))
    return ["%s:%d: %s: %s" % problem for problem in broken]


def main(arguments):
    if len(arguments) not in (1, 3) or (len(arguments) == 3 and arguments[1] != "--expect"):
        print(__doc__, file=sys.stderr)
        return 2
    root = arguments[0]
    found = broken_links(root)
    if len(arguments) == 3:
        with open(arguments[2], encoding="utf-8") as file:
            expected = [line for line in file.read().split("\n") if line]
        if found == expected:
            print("docs-links: the planted tree's %d broken links are found, and nothing else" % len(found))
            return 0
        print("docs-links: expected the broken links\n  %s\nfound\n  %s"
              % ("\n  ".join(expected), "\n  ".join(found) or "(none)"))
        return 1
    for line in found:
        print(line)
    if found:
        print("docs-links: %d broken links in README.md and docs/*.md" % len(found))
        return 1
    print("docs-links: every relative link and anchor of %s resolves" % ", ".join(documents(root)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
