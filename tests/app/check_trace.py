#!/usr/bin/env python3
"""check_trace.py TRACE --runtime DIR --display N [--start-folder DIR]

Reads what `strace -f -y` recorded of a program and fails if the program wrote to the file
system anywhere but in DIR (the platform's runtime folder), or used any socket but its
connections to the X server of display N and to D-Bus buses. Only calls that succeeded count:
a library probing a path it cannot open has written nothing. A connection counts as D-Bus when
the first bytes sent on it are the protocol's greeting (a zero byte, then "AUTH "), wherever
the bus lives.

With --start-folder, the folder the program was started from, it also fails if any call named a
path there or below, whether it succeeded or not: a relative path, or an absolute one inside.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# Calls that open a file, with the index of their flags argument.
OPENS = {"open": 1, "openat": 2, "openat2": 2, "creat": None}
WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE")
# Calls that change the file system, with the indexes of their (dirfd, path) pairs; a dirfd of
# None means the path stands alone.
CHANGES = {
    "mkdir": [(None, 0)], "mkdirat": [(0, 1)], "rmdir": [(None, 0)],
    "unlink": [(None, 0)], "unlinkat": [(0, 1)],
    "rename": [(None, 0), (None, 1)], "renameat": [(0, 1), (2, 3)], "renameat2": [(0, 1), (2, 3)],
    "link": [(None, 1)], "linkat": [(2, 3)], "symlink": [(None, 1)], "symlinkat": [(1, 2)],
    "truncate": [(None, 0)], "mknod": [(None, 0)], "mknodat": [(0, 1)],
    "chmod": [(None, 0)], "fchmodat": [(0, 1)], "chown": [(None, 0)], "lchown": [(None, 0)],
    "fchownat": [(0, 1)], "utime": [(None, 0)], "utimes": [(None, 0)], "utimensat": [(0, 1)],
    "futimesat": [(0, 1)], "setxattr": [(None, 0)], "lsetxattr": [(None, 0)],
    "removexattr": [(None, 0)], "lremovexattr": [(None, 0)],
}
LISTENING = ("bind", "listen", "accept", "accept4")
# Calls that only look a path up, in the same form as CHANGES.
LOOKUPS = {
    "open": [(None, 0)], "openat": [(0, 1)], "openat2": [(0, 1)], "creat": [(None, 0)],
    "stat": [(None, 0)], "lstat": [(None, 0)], "newfstatat": [(0, 1)], "statx": [(0, 1)],
    "access": [(None, 0)], "faccessat": [(0, 1)], "faccessat2": [(0, 1)],
    "readlink": [(None, 0)], "readlinkat": [(0, 1)], "execve": [(None, 0)],
    "execveat": [(0, 1)], "chdir": [(None, 0)], "statfs": [(None, 0)],
    "getxattr": [(None, 0)], "lgetxattr": [(None, 0)], "listxattr": [(None, 0)],
    "llistxattr": [(None, 0)], "inotify_add_watch": [(None, 1)],
    "name_to_handle_at": [(0, 1)],
}

CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$")
UNFINISHED = re.compile(r"^(\d+)\s+(\w+)\((.*) <unfinished \.\.\.>$")
RESUMED = re.compile(r"^(\d+)\s+<\.\.\. (\w+) resumed>(.*)\)\s+=\s+(.*)$")
FD_PATH = re.compile(r"^(?:-?\d+|AT_FDCWD)<(.*)>$")
SOCKET_FD = re.compile(r"^\d+<socket:\[(\d+)\]>")


def unescape(quoted):
    """The bytes of a C string as strace prints it, decoded as the file system's names are."""
    body = quoted[1:-1] if quoted.startswith('"') else quoted
    out = bytearray()
    i = 0
    simple = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "\\": 92, '"': 34, "'": 39}
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        nxt = body[i + 1]
        if nxt in simple:
            out.append(simple[nxt])
            i += 2
        elif nxt == "x":
            out.append(int(body[i + 2:i + 4], 16))
            i += 4
        else:
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group(0)
            out.append(int(digits, 8))
            i += 1 + len(digits)
    return out.decode("utf-8", "surrogateescape")


def split_args(text):
    """Top-level arguments of a call, keeping quoted strings and braces whole."""
    args, depth, current, quoted, i = [], 0, [], False, 0
    while i < len(text):
        c = text[i]
        if quoted:
            current.append(c)
            if c == "\\":
                current.append(text[i + 1])
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
            current.append(c)
        elif c in "{[(<":
            depth += 1
            current.append(c)
        elif c in "}])>":
            depth -= 1
            current.append(c)
        elif c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
        i += 1
    if current:
        args.append("".join(current).strip())
    return args


def calls(lines):
    """(pid, name, arguments, result) of every call, resumed ones joined up; "?" for a result
    that never came."""
    pending = {}
    for line in lines:
        line = line.rstrip("\n")
        if m := UNFINISHED.match(line):
            pending[(m[1], m[2])] = m[3]
        elif m := RESUMED.match(line):
            yield m[1], m[2], split_args(pending.pop((m[1], m[2]), "") + m[3]), m[4]
        elif m := CALL.match(line):
            yield m[1], m[2], split_args(m[3]), m[4]
    # Calls still waiting when the trace ended, such as an open of a FIFO no one writes.
    for (pid, name), text in pending.items():
        yield pid, name, split_args(text), "?"


def succeeded(result):
    return not result.startswith("-1") and not result.startswith("?")


def resolve(dirfd, path, cwd_of_call):
    """An absolute path for a path argument, given its dirfd argument as strace -y prints it."""
    name = unescape(path)
    if os.path.isabs(name):
        return os.path.normpath(name)
    base = cwd_of_call
    if dirfd is not None and (m := FD_PATH.match(dirfd)):
        base = m[1]
    return os.path.normpath(os.path.join(base, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--runtime", required=True)
    parser.add_argument("--display", required=True)
    parser.add_argument("--start-folder")
    args = parser.parse_args()
    runtime = os.path.realpath(args.runtime)
    start = os.path.realpath(args.start_folder) if args.start_folder else None
    x_sockets = {f"/tmp/.X11-unix/X{args.display}", f"@/tmp/.X11-unix/X{args.display}"}

    def inside_runtime(path):
        return path == runtime or path.startswith(runtime + os.sep)

    faults = []
    written = set()
    connected = {}  # socket inode -> address
    greeting = defaultdict(bytes)  # socket inode -> first bytes sent
    cwd = start or "/"

    def inside_start(path):
        return start is not None and (path == start or path.startswith(start + os.sep))

    with open(args.trace, encoding="utf-8", errors="surrogateescape") as trace:
        for pid, name, call_args, result in calls(trace):
            for dirfd_at, path_at in LOOKUPS.get(name, []) + CHANGES.get(name, []):
                if start is None or path_at >= len(call_args):
                    continue
                dirfd = call_args[dirfd_at] if dirfd_at is not None else None
                if inside_start(resolve(dirfd, call_args[path_at], cwd)):
                    faults.append(f"{pid} {name}({', '.join(call_args)}) looked in the start folder")
            if name in OPENS:
                flags_at = OPENS[name]
                flags = call_args[flags_at] if flags_at is not None else "O_CREAT"
                if not succeeded(result) or not any(f in flags for f in WRITE_FLAGS):
                    continue
                m = FD_PATH.match(result.split()[0])
                path = m[1] if m else resolve(call_args[0] if name != "open" else None,
                                              call_args[1 if name != "open" else 0], cwd)
                written.add(path)
                if not inside_runtime(path):
                    faults.append(f"{pid} opened {path} for writing ({flags})")
            elif name in CHANGES:
                if not succeeded(result):
                    continue
                for dirfd_at, path_at in CHANGES[name]:
                    dirfd = call_args[dirfd_at] if dirfd_at is not None else None
                    path = resolve(dirfd, call_args[path_at], cwd)
                    written.add(path)
                    if not inside_runtime(path):
                        faults.append(f"{pid} {name} {path}")
            elif name == "chdir" and succeeded(result):
                cwd = resolve(None, call_args[0], cwd)
            elif name == "socket":
                if not call_args[0].startswith(("AF_UNIX", "AF_LOCAL")):
                    faults.append(f"{pid} opened a socket of family {call_args[0]}")
            elif name == "connect":
                address = call_args[1]
                family = re.search(r"sa_family=(\w+)", address)
                if family and family[1] not in ("AF_UNIX", "AF_LOCAL"):
                    faults.append(f"{pid} connected to {address}")
                    continue
                path = re.search(r'sun_path=(@?)("(?:[^"\\]|\\.)*")', address)
                inode = SOCKET_FD.match(call_args[0])
                if path and inode and (succeeded(result) or "EINPROGRESS" in result):
                    connected[inode[1]] = path[1] + unescape(path[2])
            elif name in LISTENING:
                if succeeded(result):
                    faults.append(f"{pid} {name}({', '.join(call_args)})")
            elif name in ("sendto", "sendmsg", "write"):
                inode = SOCKET_FD.match(call_args[0]) if call_args else None
                if inode and inode[1] in connected and len(greeting[inode[1]]) < 8:
                    data = re.search(r'"(?:[^"\\]|\\.)*"', call_args[1])
                    if data:
                        greeting[inode[1]] += unescape(data[0]).encode("utf-8", "surrogateescape")

    x_connections = bus_connections = 0
    for inode, address in connected.items():
        if address in x_sockets:
            x_connections += 1
        elif greeting[inode].startswith(b"\0AUTH "):
            bus_connections += 1
        else:
            faults.append(f"a connection to {address} that is neither the X server nor D-Bus")

    for fault in faults:
        print(f"FAIL: {fault}")
    inside = sorted(p for p in written if inside_runtime(p))
    print(f"written inside the runtime folder: {', '.join(inside) if inside else 'nothing'}")
    print(f"connections: {x_connections} to the X server, {bus_connections} to D-Bus")
    if x_connections == 0:
        print("FAIL: the trace holds no connection to the X server; was the program traced?")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
