#!/usr/bin/env python3
"""Writes the seeds that the fuzzers cannot take from the tree as they are.

    make_seeds.py CORPUS_DIR HEX_FILE...

CORPUS_DIR/core51: each HEX file as a core image (8 header bytes: port pins and serial
bytes, then the code from 0000H). CORPUS_DIR/link: a session of good board replies, in the
form fuzz_link reads them (before each read, a byte that says how many bytes come)."""
import os
import sys


def image(path):
    code = bytearray()
    for line in open(path, encoding="ascii", errors="replace"):
        line = line.strip()
        if not line.startswith(":") or len(line) < 11:
            continue
        count, address, kind = int(line[1:3], 16), int(line[3:7], 16), int(line[7:9], 16)
        if kind != 0:
            continue
        data = bytes.fromhex(line[9:9 + 2 * count])
        if len(code) < address + count:
            code.extend(b"\xff" * (address + count - len(code)))
        code[address:address + count] = data
    return bytes(code)


def checked(data):
    return bytes(data) + bytes([(-sum(data)) & 0xFF])


def read(data):
    return bytes([len(data)]) + bytes(data)


def session():
    ident = b"Makerlabs TRNK-1 v1 s2.2"
    ack = read([0x06])
    replies = [read(b"C"), ack, read(ident + bytes([(-sum(ident[1:])) & 0xFF]))]
    replies += [ack, ack, ack, ack]  # Q, the block header and data, M
    state = checked([0x00, 0x00, 0x00, 0x12, 0x00, 0x08, 0x00])
    registers = checked([0] * 8 + [0x07] + [0] * 15)
    ram = checked([0] * 128)
    replies += [read(state), read(registers), read(ram)]
    for pc in (0x0008, 0x000A, 0x0003):
        replies += [read(b"M"), read(checked([pc & 0xFF, pc >> 8, 0xDF, 0xFE, 0x22, 0x00])),
                    read(registers), read(ram)]
    return b"".join(replies)


def main():
    corpus = sys.argv[1]
    for name in ("core51", "link"):
        os.makedirs(os.path.join(corpus, name), exist_ok=True)
    for path in sys.argv[2:]:
        seed = bytes([0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x54, 0x0D, 0x00]) + image(path)
        name = os.path.splitext(os.path.basename(path))[0]
        with open(os.path.join(corpus, "core51", name), "wb") as f:
            f.write(seed)
    with open(os.path.join(corpus, "link", "session"), "wb") as f:
        f.write(session())


main()
