#!/usr/bin/env python3
"""What the page's program (hexaletra.wasm) is made of: each section's size, raw and
gzipped, and the code section's bytes by owner (our classes, the C++ library's templates,
nlohmann::json, the C library), from the function names of Emscripten's symbol map.

    emcmake cmake -S . -B build-web-symbols -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_EXE_LINKER_FLAGS=--emit-symbol-map
    cmake --build build-web-symbols -j4 --target hexaletra_page
    python3 bench/web/wasm_contents.py build-web-symbols/src/web/hexaletra.wasm [owners] [functions]

The symbol map (hexaletra.js.symbols beside the wasm) names the functions of the same
binary; the names go through llvm-cxxfilt when it is there. A group's gzipped size is its
functions' bodies gzipped together: the parts do not add up to the whole file's."""

import gzip
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:4] != b"\0asm":
        sys.exit("not a WebAssembly module")
    at = 8
    while at < len(data):
        kind = data[at]
        size, start = leb(data, at + 1)
        name = None
        if kind == 0:
            length, p = leb(data, start)
            name = data[p:p + length].decode("utf-8", "replace")
        yield kind, name, start, start + size
        at = start + size


def imported_functions(data, start):
    count, at = leb(data, start)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(data, at)
            at += length
        kind = data[at]
        at += 1
        if kind == 0:  # a function: its type index
            _, at = leb(data, at)
            functions += 1
        elif kind == 1:  # a table: element type, limits
            at += 1
            flags, at = leb(data, at)
            _, at = leb(data, at)
            if flags & 1:
                _, at = leb(data, at)
        elif kind == 2:  # a memory: limits
            flags, at = leb(data, at)
            _, at = leb(data, at)
            if flags & 1:
                _, at = leb(data, at)
        elif kind == 3:  # a global: type, mutability
            at += 2
        elif kind == 4:  # a tag: attribute, type index
            at += 1
            _, at = leb(data, at)
    return functions


def bodies(data, start):
    count, at = leb(data, start)
    for _ in range(count):
        size, body = leb(data, at)
        yield data[at:body + size]
        at = body + size


def demangled(names):
    tool = shutil.which("llvm-cxxfilt") or shutil.which("llvm-cxxfilt-14") or shutil.which("c++filt")
    if not tool or not names:
        return names
    out = subprocess.run([tool], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    lines = out.split("\n")
    return lines[:len(names)] if len(lines) >= len(names) else names


def owner(name):
    """The class or library a function belongs to, from its demangled name."""
    if name.startswith("$") or name.startswith("func"):
        return "(unnamed)"
    bare = re.sub(r"\(.*", "", name)  # the parameters go
    while True:  # and the template arguments, innermost first
        shorter = re.sub(r"<[^<>]*>", "", bare)
        if shorter == bare:
            break
        bare = shorter
    bare = re.sub(r"^.*\s", "", bare)  # a return type before the name
    parts = [p for p in bare.split("::") if p]
    if not parts:
        return name
    if parts[0] == "nlohmann":
        return "nlohmann::json"
    if parts[0] == "std" and len(parts) > 2 and parts[1] == "__2":
        return "std::" + parts[2]
    if parts[0] == "hexaletra":
        inner = [p for p in parts[1:] if p != "(anonymous namespace)"]
        return "hexaletra::" + (inner[0] if len(inner) > 1 else "(free functions)")
    if len(parts) == 1:
        return "C library and runtime" if not name.startswith("_Z") else name
    return parts[0]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    owners_shown = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    functions_shown = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    data = open(path, "rb").read()
    kinds = {1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global", 7: "export",
             8: "start", 9: "element", 10: "code", 11: "data", 12: "data count", 13: "tag"}
    gz = lambda b: len(gzip.compress(b, 9))
    print(f"{path}: {len(data) / 1024:.1f} KB, gzip -9 {gz(data) / 1024:.1f} KB")
    imports = 0
    code = None
    for kind, name, start, end in sections(data):
        label = f"custom {name}" if kind == 0 else kinds.get(kind, str(kind))
        print(f"  {label:<16} {(end - start) / 1024:8.1f} KB  gzip {gz(data[start:end]) / 1024:7.1f} KB")
        if kind == 2:
            imports = imported_functions(data, start)
        if kind == 10:
            code = (start, end)
    if code is None:
        return
    symbols = {}
    map_path = os.path.splitext(path)[0] + ".js.symbols"
    if os.path.exists(map_path):
        for line in open(map_path, encoding="utf-8", errors="replace"):
            index, _, name = line.rstrip("\n").partition(":")
            if index.isdigit():
                # The map writes the characters a wasm name may not hold as \XX (hex).
                symbols[int(index)] = re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), name)
    else:
        print(f"(no symbol map at {map_path}: the functions go unnamed)")
    functions = list(bodies(data, code[0]))
    raw = [symbols.get(imports + i, f"$func{imports + i}") for i in range(len(functions))]
    names = demangled(raw)
    groups = defaultdict(list)
    for name, body in zip(names, functions):
        groups[owner(name)].append(body)
    print(f"\ncode by owner ({len(functions)} functions; gzip of each group's bodies alone):")
    print(f"  {'KB':>7} {'gzip KB':>8} {'functions':>9}  owner")
    for key, group in sorted(groups.items(), key=lambda kv: -sum(map(len, kv[1])))[:owners_shown]:
        size = sum(map(len, group))
        print(f"  {size / 1024:7.1f} {gz(b''.join(group)) / 1024:8.1f} {len(group):9d}  {key}")
    print(f"\nthe largest functions:")
    for name, body in sorted(zip(names, functions), key=lambda nb: -len(nb[1]))[:functions_shown]:
        print(f"  {len(body) / 1024:7.1f} KB  {name[:150]}")


if __name__ == "__main__":
    main()
