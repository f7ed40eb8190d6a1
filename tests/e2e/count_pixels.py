#!/usr/bin/env python3
"""Counts the pixels of a picture inside a rectangle for which a test on r, g and b holds.

  count_pixels.py PICTURE WxH+X+Y TEST

TEST is written as for ImageMagick's -fx: r, g and b from 0 to 1, comparisons, arithmetic,
&& and ||, e.g. 'g>r && g>b'. ImageMagick crops and hands over 8-bit RGB; the test runs once
for each distinct colour instead of once for each pixel, which -fx would take a second over.
"""
import collections
import re
import subprocess
import sys


def compile_test(test):
    if not re.fullmatch(r"[rgb0-9.<>=!&|()+\-*/ ]+", test):
        sys.exit(f"count_pixels: not a test on r, g and b: {test!r}")
    python = test.replace("&&", " and ").replace("||", " or ")
    python = re.sub(r"!(?!=)", " not ", python)
    return eval("lambda r, g, b: " + python, {"__builtins__": {}})


def main():
    picture, rect, test = sys.argv[1:4]
    holds = compile_test(test)
    rgb = subprocess.run(["convert", picture, "-crop", rect, "+repage", "-depth", "8", "rgb:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    colours = collections.Counter(rgb[i:i + 3] for i in range(0, len(rgb) - 2, 3))
    print(sum(n for c, n in colours.items() if holds(c[0] / 255, c[1] / 255, c[2] / 255)))


main()
