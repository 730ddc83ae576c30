#!/usr/bin/env python3
"""Writes reports of a mixed kind for the benchmark: headings that change from block to block
(a dozen layouts per report and now and then one of its own: other names, other counts,
blanks or tabs between them, control words behind them), numbers in
every form the reader meets (fixed decimals, exponents in both cases, bare points, long
mantissas, signs, integers), control words in front of lines and among the cells, rows that
give fewer numbers than their heading names, text rows, decimal commas now and then.

  bench/gen-mixed-reports.py --out DIR [--count N] [--size BYTES] [--seed N]

Writes N reports DIR/mixed-<index>.rtf of at least BYTES bytes each (suffix K, M or G), ending
at a block boundary. The same seed gives the same bytes.
"""

import argparse
import os
import random
import sys

NAMES = ["NOMINAL", "+TOL", "-TOL", "MEAS", "DEV", "MIN", "MAX", "RANGE", "OUTTOL", "ACTUAL", "SIGMA"]
LABELS = ["X", "Y", "Z", "D", "L", "W", "A", "M", "R", "PA", "DF"]
FEATURES = ["LOCATION OF CIRCLE BORE_", "POSITION OF SLOT SLOT_", "FLATNESS OF PLANE PLN_",
            "DISTANCE OF PLANE DATUM_", "ANGLE OF LINE LIN_", "DIAMETER OF CYLINDER CYL_"]
# The control words report lines begin with, glued or apart, in either case.
LINE_STARTS = ["\\par ", "\\cf1 ", "\\cf2 ", "\\par \\cf1 ", "\\par \\cf2 ", "", "\\PAR\\cf1 ", "\\par\\CF2 "]


def parse_size(text):
    factor = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}.get(text[-1:].upper(), 1)
    return int(text[:-1] if factor > 1 else text) * factor


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.dimension = 0
        self.layouts = []

    def digits(self, count):
        return "".join(self.rng.choice("0123456789") for _ in range(count))

    def exponent(self):
        # Mostly the exponents of measured values, now and then one far out.
        r = self.rng
        return r.choice("+-") + ("%02d" % (r.randrange(13) if r.randrange(10) else r.randrange(100)))

    def number(self):
        r = self.rng
        kind = r.randrange(12)
        sign = "-" if r.randrange(3) == 0 else ("+" if r.randrange(20) == 0 else "")
        if kind < 4:   # fixed decimals, as most reports print them
            return sign + str(r.randrange(1000)) + "." + self.digits(4)
        if kind < 6:   # an exponent, upper case, nine digits
            return sign + self.digits(1) + "." + self.digits(8) + "E" + self.exponent()
        if kind == 6:  # a short mantissa, lower-case exponent
            return sign + self.digits(1) + "." + self.digits(r.randrange(1, 3)) + "e" + self.exponent()
        if kind == 7:  # a bare point and a bare exponent
            return sign + str(r.randrange(1, 1000)) + ".e" + str(r.randrange(12))
        if kind == 8:  # a long mantissa
            return sign + str(r.randrange(100000)) + "." + self.digits(r.randrange(10, 17))
        if kind == 9:  # an integer
            return sign + str(r.randrange(100000))
        if kind == 10:  # a fraction without its integer part
            return sign + "." + self.digits(r.randrange(1, 7))
        return sign + "0"

    def heading(self):
        # A report's blocks take their headings from the few layouts its program prints, and
        # now and then one of their own.
        if self.layouts and self.rng.randrange(16):
            return self.rng.choice(self.layouts)
        return self.new_heading()

    def new_heading(self):
        r = self.rng
        count = r.randrange(2, 9)
        names = r.sample(NAMES, count)
        sep = "\t" if r.randrange(3) == 0 else None
        if sep:
            text = "AX \t" + "\t".join(names)
        else:
            text = "AX" + "".join(" " * r.randrange(2, 9) + n for n in names)
        if r.randrange(4) == 0:
            text += "\\par"
        return r.choice(LINE_STARTS) + text, count

    def row(self, columns):
        r = self.rng
        start = r.choice(LINE_STARTS)
        if r.randrange(64) == 0:
            start += "\\b0 "  # a control word no line is freed of: the row cannot be read
        label = r.choice(LABELS)
        pick = r.randrange(40)
        if pick == 0:
            return start + label + " PROBE ERROR"
        if pick == 1:
            return start + "TP " + " ".join(self.number() for _ in range(columns))
        count = columns
        if pick < 5:
            count = r.randrange(1, columns + 1)   # fewer than the heading names
        elif pick < 7:
            count = columns + r.randrange(1, 3)   # more
        cells = [self.number() for _ in range(count)]
        if pick == 7:
            cells[r.randrange(count)] = self.number().replace(".", ",")
        if pick == 8:
            cells.insert(r.randrange(count + 1), "\\cf2")
        sep = "\t" if r.randrange(4) == 0 else " " * r.randrange(1, 4)
        return start + label + " " + sep.join(cells)

    def opening(self, out):
        r = self.rng
        self.layouts = []
        self.layouts = [self.new_heading() for _ in range(12)]
        out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}")
        out.append("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}")
        out.append("\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 ")
        name = r.choice(["HSG", "SHAFT", "PLATE", "BRACKET"]) + "-" + str(r.randrange(10000))
        date = "%02d/%02d/%02d" % (r.randrange(1, 13), r.randrange(1, 29), r.randrange(100))
        time = "%d:%02d:%02d %s" % (r.randrange(1, 13), r.randrange(60), r.randrange(60), r.choice(["AM", "PM"]))
        if r.randrange(2):
            out.append("\\par \\cf1 PART NAME  : %s  DATE=%s  TIME=%s" % (name, date, time))
        else:
            out.append("\\cf1 PART NUMBER=%s  DATE=%s  TIME=%s\\par" % (name, date, time))
        out.append("\\par ")
        out.append("\\par \\cf2 STATS COUNT : %d" % r.randrange(1, 500))

    def block(self, out):
        r = self.rng
        self.dimension += 1
        if r.randrange(8) == 0:
            out.append("\\par \\cf2 STATS COUNT : %d" % r.randrange(1, 500))
        units = r.choice(["", " UNITS=MM", " UNITS=IN"])
        out.append("%sDIM D%d= %s%d%s" % (r.choice(LINE_STARTS), self.dimension, r.choice(FEATURES),
                                          r.randrange(100), units))
        line, columns = self.heading()
        out.append(line)
        for _ in range(r.randrange(1, 9)):
            out.append(self.row(columns))
        out.append("\\par ")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--count", type=int, default=1)
    parser.add_argument("--size", default="2K")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    size = parse_size(args.size)
    os.makedirs(args.out, exist_ok=True)
    gen = Generator(args.seed)
    for index in range(args.count):
        written = 0
        with open(os.path.join(args.out, "mixed-%d.rtf" % index), "wb") as f:
            lines = []
            gen.dimension = 0
            gen.opening(lines)
            pending = 0
            while True:
                before = len(lines)
                gen.block(lines)
                pending += sum(len(s) + 2 for s in lines[before:])
                if len(lines) >= 4096 or written + pending >= size:
                    data = ("\r\n".join(lines) + "\r\n").encode("latin-1")
                    f.write(data)
                    written += len(data)
                    lines = []
                    pending = 0
                    if written >= size:
                        break
            f.write(b"\\par }\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
