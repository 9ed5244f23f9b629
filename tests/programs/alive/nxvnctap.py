#!/usr/bin/env python3
"""Touches the screen of a VNC server (the one scripts/run starts) once: nxvnctap.py PORT X Y.

A press of the first button at (X, Y), then its release; no authentication, loopback only."""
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


def main():
    port, x, y = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    version = read(sock, 12)
    minor = int(version[8:11])
    sock.sendall(b"RFB 003.008\n" if minor >= 8 else b"RFB 003.003\n")
    if minor >= 7:
        count = read(sock, 1)[0]
        if 1 not in read(sock, count):
            raise SystemExit("no security type None offered")
        sock.sendall(b"\x01")
        if struct.unpack(">I", read(sock, 4))[0] != 0:
            raise SystemExit("security refused")
    elif struct.unpack(">I", read(sock, 4))[0] != 1:
        raise SystemExit("security type is not None")
    sock.sendall(b"\x01")  # shared
    read(sock, 20)
    read(sock, struct.unpack(">I", read(sock, 4))[0])
    sock.sendall(struct.pack(">BBHH", 5, 1, x, y))
    time.sleep(0.3)
    sock.sendall(struct.pack(">BBHH", 5, 0, x, y))
    time.sleep(0.5)
    sock.close()


if __name__ == "__main__":
    main()
