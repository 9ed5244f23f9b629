#!/usr/bin/env python3
"""Saves one frame of a VNC server (the one scripts/run starts) as a PNG: nxvncshot.py PORT FILE.

Raw encoding only, no authentication; loopback only."""
import socket
import struct
import sys
import zlib


def read(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise EOFError("server closed the connection")
        data += chunk
    return data


def write_png(path, width, height, rgb_rows):
    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgb_rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    port, path = int(sys.argv[1]), sys.argv[2]
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    version = read(sock, 12)
    minor = int(version[8:11])
    sock.sendall(b"RFB 003.008\n" if minor >= 8 else b"RFB 003.003\n")
    if minor >= 7:
        count = read(sock, 1)[0]
        types = read(sock, count)
        if 1 not in types:
            raise SystemExit("no security type None offered")
        sock.sendall(b"\x01")
        if struct.unpack(">I", read(sock, 4))[0] != 0:
            raise SystemExit("security refused")
    else:
        if struct.unpack(">I", read(sock, 4))[0] != 1:
            raise SystemExit("security type is not None")
    sock.sendall(b"\x01")  # shared
    width, height = struct.unpack(">HH", read(sock, 4))
    read(sock, 16)
    name_length = struct.unpack(">I", read(sock, 4))[0]
    read(sock, name_length)
    # 32 bits per pixel, true colour, little endian, red at bit 16.
    sock.sendall(struct.pack(">B3xBBBBHHHBBB3x", 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
    sock.sendall(struct.pack(">BxHi", 2, 1, 0))
    sock.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, width, height))
    frame = bytearray(width * height * 4)
    covered = 0
    while covered < width * height:
        kind = read(sock, 1)[0]
        if kind == 0:
            read(sock, 1)
            rects = struct.unpack(">H", read(sock, 2))[0]
            for _ in range(rects):
                x, y, w, h, enc = struct.unpack(">HHHHi", read(sock, 12))
                if enc != 0:
                    raise SystemExit("unexpected encoding %d" % enc)
                data = read(sock, w * h * 4)
                for row in range(h):
                    start = ((y + row) * width + x) * 4
                    frame[start:start + w * 4] = data[row * w * 4:(row + 1) * w * 4]
                covered += w * h
        elif kind == 1:
            read(sock, 3)
            count = struct.unpack(">HH", read(sock, 4))[1]
            read(sock, count * 6)
        elif kind == 2:
            pass
        elif kind == 3:
            read(sock, 3)
            read(sock, struct.unpack(">I", read(sock, 4))[0])
        else:
            raise SystemExit("unexpected message %d" % kind)
    rows = []
    for row in range(height):
        line = frame[row * width * 4:(row + 1) * width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(bytes(rgb))
    write_png(path, width, height, rows)


if __name__ == "__main__":
    main()
