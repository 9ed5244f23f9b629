#!/usr/bin/env python3
"""Compares captures of the VNC server with the frame buffer copy the instrument keeps:
nxvnccolours.py FB0 PPM RGB COLOUR. FB0 holds 800 x 480 pixels of blue, green, red, alpha;
PPM is a binary portable pixmap (a decoded vncsnapshot JPEG), RGB raw red, green, blue pixels.
Every uniform 7 x 7 patch of the copy must be found in both captures (the JPEG within its
loss), and at least ten of them must be of COLOUR (yellow: the focus, purple: the home
buttons). Exit status 2 when only the vncsnapshot capture differs, 1 on any other fault."""
import sys

W, H = 800, 480


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or int(fields[1]) != W or int(fields[2]) != H or int(fields[3]) != 255:
        raise SystemExit("not an 800 x 480 binary pixmap: %r" % fields)
    return data[pos + 1:]


def classes(c):
    r, g, b = c
    if r > 200 and g > 200 and b < 120:
        return "yellow"
    if b - g > 40 and r - g > 5 and b > r:
        return "purple"
    return None


def main():
    fb = open(sys.argv[1], "rb").read()
    snap = read_ppm(sys.argv[2])
    raw = open(sys.argv[3], "rb").read()
    wanted = sys.argv[4]

    def copy(x, y):
        return tuple(fb[(y * W + x) * 4:(y * W + x) * 4 + 3][::-1])

    def at(data, x, y):
        return tuple(data[(y * W + x) * 3:(y * W + x) * 3 + 3])

    def uniform(x, y):
        c = copy(x, y)
        return all(copy(x + dx, y + dy) == c for dx in range(-3, 4) for dy in range(-3, 4))

    patches, found, bad = 0, 0, []
    for y in range(4, H - 4, 3):
        for x in range(4, W - 4, 3):
            # The server draws the pointer where it rests, at the centre, for clients that do
            # not draw it themselves; the instrument has none.
            if 380 <= x <= 430 and 225 <= y <= 275:
                continue
            if not uniform(x, y):
                continue
            c = copy(x, y)
            patches += 1
            found += classes(c) == wanted
            s, r = at(snap, x, y), at(raw, x, y)
            if max(abs(a - b) for a, b in zip(c, s)) > 24 or max(abs(a - b) for a, b in zip(c, r)) > 8:
                bad.append((classes(c) or "other", x, y, c, s, r))
    print("%d uniform patches, %d %s; %d differ" % (patches, found, wanted, len(bad)))
    for b in bad[:8]:
        print("  %s at (%d, %d): copy %s, vncsnapshot %s, raw %s" % b)
    raw_differs = any(max(abs(a - b) for a, b in zip(c, r)) > 8 for _, _, _, c, _, r in bad)
    sys.exit(1 if found < 10 or raw_differs else 2 if bad else 0)


if __name__ == "__main__":
    main()
