#!/usr/bin/env python3
"""Draws the About window's picture: poles of an overhead line in a field with
a self-supporting optical cable sagging between them.

Writes ui/about-picture.jpg, a colour baseline JPEG of 365 x 461 pixels.
Needs only the Python standard library and cjpeg (Debian: libjpeg-turbo-progs).

    tools/make-about-picture.py [output.jpg]
"""
import math
import pathlib
import subprocess
import sys

WIDTH, HEIGHT = 365, 461
HORIZON = 300

SKY_TOP = (70, 130, 200)
SKY_LOW = (205, 228, 245)
FIELD_FAR = (120, 165, 80)
FIELD_NEAR = (70, 120, 45)
POLE = (95, 70, 50)
POLE_SHADE = (65, 45, 30)
CABLE = (20, 20, 25)
SUN = (255, 236, 150)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 3)

    def put(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            old = self.pixels[i:i + 3]
            self.pixels[i:i + 3] = bytes(mix(old, colour, alpha))

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.5:
                    self.put(x, y, colour, min(1.0, r + 0.5 - d))

    def thick_curve(self, points, width, colour):
        """Draws a polyline as a band of the given width with soft edges."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * 2))
            for s in range(steps + 1):
                t = s / steps
                cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                for y in range(int(cy - width), int(cy + width) + 2):
                    d = abs(y - cy)
                    if d <= width / 2 + 0.5:
                        self.put(int(round(cx)), y, colour, min(1.0, width / 2 + 0.5 - d))

    def ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + bytes(self.pixels)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    for y in range(HEIGHT):
        if y < HORIZON:
            colour = mix(SKY_TOP, SKY_LOW, y / HORIZON)
        else:
            colour = mix(FIELD_FAR, FIELD_NEAR, (y - HORIZON) / (HEIGHT - HORIZON))
        for x in range(WIDTH):
            c.put(x, y, colour)
    c.disc(300, 62, 26, SUN)

    # Poles recede towards the horizon: each one is smaller and higher up.
    poles = []
    for i, (x, scale) in enumerate([(40, 1.0), (205, 0.62), (300, 0.40), (352, 0.27)]):
        base = HORIZON + round(140 * scale) - 10
        height = round(300 * scale)
        half = max(1, round(7 * scale))
        top = base - height
        c.rect(x - half, top, x + half, base, POLE)
        c.rect(x + half - max(1, half // 2), top, x + half, base, POLE_SHADE)
        arm = round(22 * scale)
        c.rect(x - arm, top + round(18 * scale), x + arm, top + round(18 * scale) + max(1, half), POLE)
        clamp = (x + arm - round(4 * scale), top + round(18 * scale) + max(1, half))
        poles.append((clamp, scale))

    # The cable hangs from clamp to clamp as a parabola; sag grows with span.
    for (p0, s0), (p1, s1) in zip(poles, poles[1:]):
        sag = 38 * (s0 + s1) / 2
        points = []
        for k in range(61):
            t = k / 60
            x = p0[0] + (p1[0] - p0[0]) * t
            y = p0[1] + (p1[1] - p0[1]) * t + 4 * sag * t * (1 - t)
            points.append((x, y))
        c.thick_curve(points, max(1.2, 3.0 * s0), CABLE)
    # The cable comes in from the left edge towards the nearest pole.
    (px, py), _ = poles[0]
    points = [(-60 + (px + 60) * k / 40, py - 20 + 20 * (k / 40) + 4 * 30 * (k / 40) * (1 - k / 40))
              for k in range(41)]
    c.thick_curve(points, 3.0, CABLE)
    return c


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "ui" / "about-picture.jpg")
    ppm = draw().ppm()
    # cjpeg writes baseline sequential JPEG unless told otherwise.
    jpeg = subprocess.run(["cjpeg", "-quality", "90", "-sample", "2x2"], input=ppm,
                          stdout=subprocess.PIPE, check=True).stdout
    out.write_bytes(jpeg)
    print(f"{out}: {len(jpeg)} bytes")


if __name__ == "__main__":
    main()
