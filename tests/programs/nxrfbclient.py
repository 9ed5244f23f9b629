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
    sock.sendall(struct.pack(">BxHi", 2, 1, 0))  # SetEncodings: raw
    order = ">I" if big_endian else "<I"
    return width, height, lambda p: bytes(
        ((struct.unpack(order, p)[0] >> s) & 0xFF) for s in (rshift, gshift, bshift))


def update(sock, x, y, w, h, out, colour):
    sock.sendall(struct.pack(">BBHHHH", 3, 0, x, y, w, h))
    pixels = {}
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
            for row in range(rh):
                for column in range(rw):
                    pixel = data[(row * rw + column) * 4:(row * rw + column) * 4 + 4]
                    if x <= rx + column < x + w and y <= ry + row < y + h:
                        if (rx + column, ry + row) not in pixels:
                            covered += 1
                        pixels[(rx + column, ry + row)] = colour(pixel)
    with open(out, "wb") as f:
        for row in range(y, y + h):
            f.write(b"".join(pixels[(column, row)] for column in range(x, x + w)))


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
        width, height, colour = initialise(sock)
        if command == "update":
            x, y, w, h = (int(v) for v in sys.argv[4:8])
            if x + w > width or y + h > height:
                raise SystemExit("the area leaves the %d x %d screen" % (width, height))
            update(sock, x, y, w, h, sys.argv[8], colour)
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
