#!/bin/sh
# Makes the application icon's images from rtf2qastor11.svg: the PNG images of the Linux
# hicolor theme (16 to 256 pixels) and the Windows icon rtf2qastor11.ico (16, 20, 24, 32, 40, 48,
# 64 and 256 pixels; 256 stored as PNG, the others as bitmaps, as Windows reads them fastest).
# The images are kept in the tree; run this after changing the picture:
#   res/make-icons.sh [OUTPUT-FOLDER]      (default: the folder of this script)
# Needs rsvg-convert (Debian package librsvg2-bin) and icotool (icoutils).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
mkdir -p "$out"

# Every size either list needs, once.
for size in 16 20 22 24 32 40 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$out/rtf2qastor11-$size.png" "$here/rtf2qastor11.svg"
done

icotool --create --output "$out/rtf2qastor11.ico" \
  "$out/rtf2qastor11-16.png" "$out/rtf2qastor11-20.png" "$out/rtf2qastor11-24.png" \
  "$out/rtf2qastor11-32.png" "$out/rtf2qastor11-40.png" "$out/rtf2qastor11-48.png" \
  "$out/rtf2qastor11-64.png" --raw="$out/rtf2qastor11-256.png"
