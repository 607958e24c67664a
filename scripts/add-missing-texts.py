#!/usr/bin/env python3
"""Files the interface texts the sources look up but no table registers.

Runs the registry test of test_app, reads its "not registered" lines and adds each text to the
table of its section: in the table file that already holds the section, else in the
*TextTables.cpp of the calling file's folder (a new table, registered beside the others). Then
rewrites data/Language/zh.ini from the registry. Other findings of the test are printed for a
person to settle.

    scripts/add-missing-texts.py [build folder, default build]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
TEST = os.path.join(BUILD, "tests", "test_app")
LINE = re.compile(r'not registered: (\S+?):\d+ \[([^\]]+)\] (\S+) "(.*)"$')


def run_test(name, env=None):
    out = subprocess.run([TEST, "--gtest_filter=" + name], capture_output=True, text=True,
                         env=env, cwd=BUILD)
    return out.stdout + out.stderr


def escape(text):
    return text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")


def table_files():
    for base, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if f.endswith("TextTables.cpp"):
                yield os.path.join(base, f)


def key_order(key):
    return (0, int(key), key) if key.isdigit() else (1, 0, key)


def add_entry(path, section, key, text):
    src = open(path, encoding="utf-8").read()
    ident = "k" + re.sub(r"\W", "_", section) + "Texts"
    row = '    {"%s", "%s"},\n' % (key, escape(text))
    table = re.search(r"const TextEntry %s\[\] = \{\n(.*?)\};\n" % re.escape(ident), src, re.S)
    if table:
        rows = table.group(1).splitlines(keepends=True)
        if any(r.strip().startswith('{"%s",' % key) for r in rows):
            return src
        at = len(rows)
        for i, r in enumerate(rows):
            m = re.match(r'\s*\{"([^"]+)"', r)
            if m and key_order(m.group(1)) > key_order(key):
                at = i
                break
        rows.insert(at, row)
        src = src[: table.start(1)] + "".join(rows) + src[table.end(1):]
    else:
        block = "const TextEntry %s[] = {\n%s};\n\n" % (ident, row)
        end = src.rfind("}  // namespace\n\nvoid Register")
        if end < 0:
            sys.exit("no anonymous namespace before the registration in " + path)
        src = src[:end] + block + src[end:]
        add = re.search(r"TextRegistry::Add\(\{(.*?)\}\);", src, re.S)
        if not add:
            sys.exit("no TextRegistry::Add in " + path)
        items = [i.strip() for i in add.group(1).split("),") if i.strip()]
        items = [i if i.endswith(")") else i + ")" for i in items]
        items.append('MakeTextTable("%s", %s)' % (section, ident))
        items.sort(key=lambda i: re.search(r'"([^"]+)"', i).group(1))
        joined = ",\n                       ".join(items)
        src = src[: add.start(1)] + joined + src[add.end(1):]
    open(path, "w", encoding="utf-8").write(src)
    return src


def main():
    if not os.access(TEST, os.X_OK):
        sys.exit("build test_app first: " + TEST)
    report = run_test("TextRegistry.EveryLiteralLookUpHasTheRegisteredDefault")
    files = list(table_files())
    holder = {}
    for f in files:
        for m in re.finditer(r'MakeTextTable\("([^"]+)"', open(f, encoding="utf-8").read()):
            holder[m.group(1)] = f
    added = 0
    for line in report.splitlines():
        line = line.strip()
        m = LINE.match(line)
        if not m:
            if line.startswith(("default differs", "registered but never", "second default")):
                print("to settle by hand:", line)
            continue
        site, section, key, text = m.groups()
        path = holder.get(section)
        if not path:
            folder = os.path.join(ROOT, "src", os.path.dirname(site))
            local = [f for f in files if os.path.dirname(f) == folder]
            if not local:
                sys.exit("no *TextTables.cpp in %s for [%s] %s" % (folder, section, key))
            path = holder[section] = local[0]
        add_entry(path, section, key, text)
        added += 1
        print("added [%s] %s to %s" % (section, key, os.path.relpath(path, ROOT)))
    if added:
        print("rebuild test_app, then run this again to write data/Language/zh.ini")
        subprocess.run(["clang-format", "-i"] + sorted(set(holder.values()) & set(files)), check=False)
        return
    env = dict(os.environ, VOSTREL_WRITE_ZH_PACK="1")
    run_test("LanguagePacks.ShippedChinesePackIsTheRegistryWrittenOut", env)
    print("data/Language/zh.ini written from the registry")


if __name__ == "__main__":
    main()
