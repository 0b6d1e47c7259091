#!/usr/bin/env python3
"""The catalog of texts (translations/tarnik_pl.ts): English keys, Polish texts.

    texts.py cpp CATALOG OUT     the toolkit-free programs' table (context "tarnik")
    texts.py json CATALOG OUT    the page's table (context "page")
    texts.py check CATALOG TOP [LUPDATE]
        fails when a text said in the code has no Polish (say() and keyText() in the C++,
        t() in the page's TypeScript, the texts of the page's HTML, tr() in the Qt classes,
        found by lupdate), when a Polish text lacks a placeholder its English has, or when
        the catalog holds a text nothing says any more.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

CPP_CONTEXT = "tarnik"
PAGE_CONTEXT = "page"
# Contexts of Qt's own dialogs the window shows.
QT_DIRS = ["debugger/app", "board/panel", "asm/driver"]


def read_catalog(path):
    """{context: {english: polish or None}} in the catalog's order."""
    contexts = {}
    for context in ET.parse(path).getroot().iter("context"):
        messages = contexts.setdefault(context.findtext("name"), {})
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = (translation is not None and translation.get("type") is None
                        and (translation.text or "") != "")
            messages[message.findtext("source")] = translation.text if finished else None
    return contexts


def cpp_literal(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def table(catalog, context):
    return {k: v for k, v in catalog.get(context, {}).items() if v is not None}


C_STRING = r'"(?:[^"\\\n]|\\.)*"'
SAY = re.compile(r'\b(?:say|keyText)\(\s*((?:' + C_STRING + r'\s*)+)')
JS_STRING = r"'(?:[^'\\\n]|\\.)*'|\"(?:[^\"\\\n]|\\.)*\"|`(?:[^`\\$]|\\.)*`"
PAGE_T = re.compile(r'\bt\(\s*((?:' + JS_STRING + r')(?:\s*\+\s*(?:' + JS_STRING + r'))*)')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "`": "`"}


def unescape(body):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def cpp_keys(top):
    keys = {}
    for path in glob.glob(os.path.join(top, "**", "*.[ch]*"), recursive=True):
        rel = os.path.relpath(path, top)
        if (not rel.endswith((".cpp", ".h")) or rel.endswith("_test.cpp")
                or rel.startswith(("build", "tests/", "fuzz/", "bench/", "web/node_modules"))):
            continue
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for match in SAY.finditer(text):
            parts = re.findall(C_STRING, match.group(1))
            key = "".join(unescape(p[1:-1]) for p in parts)
            keys.setdefault(key, "%s:%d" % (rel, text.count("\n", 0, match.start()) + 1))
    return keys


class PageTexts(HTMLParser):
    """The texts the page translates at its start: each element's text and its title,
    aria-label and placeholder, outside translate="no", script and style."""
    ATTRIBUTES = ("title", "aria-label", "placeholder")
    VOID = {"meta", "link", "input", "br", "img", "hr", "source", "area", "base", "col", "wbr"}

    def __init__(self):
        super().__init__()
        self.stack = []  # whether each open element's text is translated
        self.found = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        outer = self.stack[-1] if self.stack else True
        here = outer and attrs.get("translate") != "no" and tag not in ("script", "style")
        if here:
            self.found += [(self.getpos()[0], attrs[a]) for a in self.ATTRIBUTES if attrs.get(a)]
        if tag not in self.VOID:
            self.stack.append(here)

    def handle_endtag(self, tag):
        if tag not in self.VOID and self.stack:
            self.stack.pop()

    def handle_data(self, data):
        if (not self.stack or self.stack[-1]) and data.strip():
            self.found.append((self.getpos()[0], data.strip()))


def page_keys(top):
    keys = {}
    for path in sorted(glob.glob(os.path.join(top, "web", "src", "*.ts"))):
        rel = os.path.relpath(path, top)
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for m in PAGE_T.finditer(text):
            parts = re.findall(JS_STRING, m.group(1))
            keys.setdefault("".join(unescape(p[1:-1]) for p in parts),
                            "%s:%d" % (rel, text.count("\n", 0, m.start()) + 1))
    html = PageTexts()
    with open(os.path.join(top, "web", "index.html"), encoding="utf-8") as source:
        html.feed(source.read())
    for line, key in html.found:
        keys.setdefault(key, "web/index.html:%d" % line)
    return keys


def qt_keys(catalog_path, top, lupdate):
    """{context: {english: polish or None}} for the Qt classes' tr(), as lupdate finds them."""
    with tempfile.TemporaryDirectory() as work:
        scratch = os.path.join(work, "scratch.ts")
        shutil.copy(catalog_path, scratch)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none"]
                       + [os.path.join(top, d) for d in QT_DIRS] + ["-ts", scratch], check=True)
        found = read_catalog(scratch)
    return {c: m for c, m in found.items() if c not in (CPP_CONTEXT, PAGE_CONTEXT)}


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text)))


def check(catalog_path, top, lupdate):
    catalog = read_catalog(catalog_path)
    faults = []
    used = {CPP_CONTEXT: cpp_keys(top), PAGE_CONTEXT: page_keys(top)}
    if lupdate:
        for context, messages in qt_keys(catalog_path, top, lupdate).items():
            used[context] = {k: "tr() in context %s" % context for k in messages}
    for context, keys in used.items():
        known = catalog.get(context, {})
        for key, where in sorted(keys.items(), key=lambda kv: kv[1]):
            if known.get(key) is None:
                faults.append("%s: no Polish for %r" % (where, key))
    for context, messages in catalog.items():
        for key, polish in messages.items():
            if context in used and key not in used[context]:
                faults.append("%s: %r is in the catalog but nothing says it" % (context, key))
            if polish is not None and placeholders(polish) != placeholders(key):
                faults.append("%s: %r and its Polish %r have different placeholders" % (
                    context, key, polish))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit("%d faults in the catalog of texts" % len(faults))
    total = sum(len(m) for m in catalog.values())
    print("every one of the %d texts has its Polish" % total)


def main():
    command, catalog_path = sys.argv[1], sys.argv[2]
    if command == "cpp":
        entries = sorted(table(read_catalog(catalog_path), CPP_CONTEXT).items(),
                         key=lambda kv: kv[0].encode("utf-8"))
        write_if_changed(sys.argv[3], "".join(
            "{%s, %s},\n" % (cpp_literal(k), cpp_literal(v)) for k, v in entries))
    elif command == "json":
        write_if_changed(sys.argv[3], json.dumps(
            table(read_catalog(catalog_path), PAGE_CONTEXT), ensure_ascii=False, indent=1) + "\n")
    elif command == "check":
        check(catalog_path, sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
