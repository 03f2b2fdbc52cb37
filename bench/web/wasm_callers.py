#!/usr/bin/env python3
"""Who calls a function of the page's program: the callers of every function whose name
matches a pattern, and theirs, a few levels up. Needs a build that keeps the functions'
names in the wasm (--profiling-funcs) and binaryen's wasm-dis:

    emcmake cmake -S . -B build-web-symbols -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \\
        "-DCMAKE_EXE_LINKER_FLAGS=--emit-symbol-map --profiling-funcs"
    cmake --build build-web-symbols -j4 --target hexaletra_page
    python3 bench/web/wasm_callers.py build-web-symbols/src/web/hexaletra.wasm 'printf_core|strtod' [levels, 2]

A function taken by address (a table entry) counts its taker as a caller."""

import re
import subprocess
import sys
from collections import defaultdict


def readable(name):
    # wasm-dis writes the characters a name may not hold as \\XX (hex).
    return re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), name)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    path, pattern = sys.argv[1], re.compile(sys.argv[2])
    levels = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    text = subprocess.run(["wasm-dis", path], capture_output=True, text=True, check=True).stdout
    callers = defaultdict(set)
    current = None
    for line in text.splitlines():
        start = re.match(r"\s*\(func \$(\S+)", line)
        if start:
            current = readable(start.group(1))
            continue
        for callee in re.findall(r"\((?:call|return_call|ref\.func) \$([^\s()]+)", line):
            callers[readable(callee)].add(current)

    def show(name, depth, seen, indent):
        for caller in sorted(callers.get(name, ())):
            print(f"{indent}{caller[:160]}")
            if depth > 1 and caller not in seen:
                seen.add(caller)
                show(caller, depth - 1, seen, indent + "  ")

    for name in sorted(n for n in callers if pattern.search(n)):
        print(f"== {name[:160]}")
        show(name, levels, set(), "  ")


if __name__ == "__main__":
    main()
