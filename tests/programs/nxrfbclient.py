#!/usr/bin/env python3
"""A minimal RFB 3.3 client, as the smallest standard viewer talks: no authentication, raw
encoding only. Bounded in time (10 s a read).

  nxrfbclient.py HOST PORT update X Y W H OUT   one FramebufferUpdateRequest of that area; the
                                                pixels (red, green, blue a pixel) go to OUT
  nxrfbclient.py HOST PORT close                connects and closes at once
  nxrfbclient.py HOST PORT keys KEYSYM...       presses and releases each key (hexadecimal)
  nxrfbclient.py HOST PORT none                 only the security handshake
  nxrfbclient.py HOST PORT click X Y            presses and releases the first button there
  nxrfbclient.py HOST PORT garbage              answers the server's version with garbage

Exit status 3 when the server asks for a password (the client has none), 1 on any other
failure."""
import socket
import struct
import sys
import time


def read(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise EOFError("server closed the connection")
        data += chunk
    return data


def handshake(host, port):
    sock = socket.create_connection((host, port), timeout=10)
    version = read(sock, 12)
    if not version.startswith(b"RFB "):
        raise SystemExit("not an RFB server: %r" % version)
    sock.sendall(b"RFB 003.003\n")
    security = struct.unpack(">I", read(sock, 4))[0]
    if security == 0:
        reason = read(sock, struct.unpack(">I", read(sock, 4))[0])
        print("refused: %s" % reason.decode(errors="replace"))
        sys.exit(3)
    if security != 1:
        print("the server asks for security type %d" % security)
        sys.exit(3)
    return sock


def initialise(sock):
    sock.sendall(b"\x01")  # shared
    width, height = struct.unpack(">HH", read(sock, 4))
    bpp, _, big_endian, true_colour, rmax, gmax, bmax, rshift, gshift, bshift = struct.unpack(
        ">BBBBHHHBBB3x", read(sock, 16))
    read(sock, struct.unpack(">I", read(sock, 4))[0])
    # The server's own pixel format, as the smallest client keeps it.
    if bpp != 32 or not true_colour or (rmax, gmax, bmax) != (255, 255, 255):
        raise SystemExit("pixel format %d bits, true colour %d: not handled" % (bpp, true_colour))
    if any(shift % 8 for shift in (rshift, gshift, bshift)):
        raise SystemExit("colour shifts %d, %d, %d: not handled" % (rshift, gshift, bshift))
    sock.sendall(struct.pack(">BxHi", 2, 1, 0))  # SetEncodings: raw
    # Where red, green and blue sit in a pixel's four bytes.
    return width, height, tuple(3 - s // 8 if big_endian else s // 8 for s in (rshift, gshift, bshift))


def update(sock, x, y, w, h, out, places):
    sock.sendall(struct.pack(">BBHHHH", 3, 0, x, y, w, h))
    # Whole rows at a time: a pixel at a time takes seconds a screen on a busy machine.
    frame = bytearray(w * h * 3)
    seen = bytearray(w * h)
    covered = 0
    deadline = time.monotonic() + 10
    while covered < w * h:
        if time.monotonic() > deadline:
            raise SystemExit("no whole update within 10 s")
        kind = read(sock, 1)[0]
        if kind == 2:  # bell
            continue
        if kind == 3:  # cut text
            read(sock, 3)
            read(sock, struct.unpack(">I", read(sock, 4))[0])
            continue
        if kind != 0:
            raise SystemExit("unexpected message %d" % kind)
        read(sock, 1)
        for _ in range(struct.unpack(">H", read(sock, 2))[0]):
            rx, ry, rw, rh, encoding = struct.unpack(">HHHHi", read(sock, 12))
            if encoding != 0:
                raise SystemExit("encoding %d, not raw" % encoding)
            data = read(sock, rw * rh * 4)
            # The part of the rectangle inside the asked area.
            left, right = max(rx, x), min(rx + rw, x + w)
            for row in range(max(ry, y), min(ry + rh, y + h)) if left < right else ():
                start = ((row - ry) * rw + left - rx) * 4
                pixels = data[start:start + (right - left) * 4]
                at = (row - y) * w + left - x
                covered += seen[at:at + right - left].count(0)
                seen[at:at + right - left] = b"\x01" * (right - left)
                for channel, place in enumerate(places):
                    frame[at * 3 + channel:(at + right - left) * 3:3] = pixels[place::4]
    with open(out, "wb") as f:
        f.write(frame)


def main():
    host, port, command = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    try:
        if command == "close":
            socket.create_connection((host, port), timeout=10).close()
            return
        if command == "garbage":
            sock = socket.create_connection((host, port), timeout=10)
            read(sock, 12)
            sock.sendall(b"GET / HTTP/1.0\r\n\r\n")
            try:
                sock.recv(256)
            except OSError:
                pass
            sock.close()
            return
        sock = handshake(host, port)
        if command == "none":
            sock.close()
            return
        width, height, places = initialise(sock)
        if command == "update":
            x, y, w, h = (int(v) for v in sys.argv[4:8])
            if x + w > width or y + h > height:
                raise SystemExit("the area leaves the %d x %d screen" % (width, height))
            update(sock, x, y, w, h, sys.argv[8], places)
        elif command == "keys":
            for keysym in sys.argv[4:]:
                code = int(keysym, 16)
                sock.sendall(struct.pack(">BBxxI", 4, 1, code))
                time.sleep(0.4)
                sock.sendall(struct.pack(">BBxxI", 4, 0, code))
                time.sleep(0.8)
        elif command == "click":
            x, y = int(sys.argv[4]), int(sys.argv[5])
            sock.sendall(struct.pack(">BBHH", 5, 0, x, y))
            time.sleep(0.2)
            sock.sendall(struct.pack(">BBHH", 5, 1, x, y))
            time.sleep(0.4)
            sock.sendall(struct.pack(">BBHH", 5, 0, x, y))
            time.sleep(0.8)
        else:
            raise SystemExit("unknown command " + command)
        sock.close()
    except (OSError, EOFError) as e:
        print("failed: %s" % e)
        sys.exit(1)


if __name__ == "__main__":
    main()
