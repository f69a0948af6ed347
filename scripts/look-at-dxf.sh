#!/bin/sh
# Draws a DXF point file as CAD programs show it, to look at: LibreCAD
# prints the drawing to PDF without a screen and poppler's pdftoppm turns
# the page into NAME-librecad.png; ezdxf's drawing add-on, with
# matplotlib, draws NAME-ezdxf.png. Not a test: the eye judges whether
# the names sit beside their points and the layers show in their colours.
# LibreCAD 2.2 prints a POINT as a dot whatever $PDMODE says; ezdxf draws
# the point symbols the header asks for (a circle with a cross).
# Usage: scripts/look-at-dxf.sh FILE.dxf [NAME]
#   (NAME defaults to FILE without .dxf; scripts/setup.sh look installs
#   LibreCAD, pdftoppm and matplotlib when they are missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 FILE.dxf [NAME]" >&2; exit 2; }
dxf=$1
name=${2:-${dxf%.*}}

"$root/scripts/setup.sh" look
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page fitted to the drawing, in colour, with a margin for the names
# at its edges. LibreCAD 2.2 names the PDF after the drawing, beside it:
# it prints a copy in the work folder.
cp "$dxf" "$work/page.dxf"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work \
    librecad dxf2pdf --fit --margins 10,10,10,10 "$work/page.dxf" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }
[ -s "$work/page.pdf" ] || { echo "look-at-dxf: LibreCAD printed nothing" >&2; cat "$work/log" >&2; exit 1; }
pdftoppm -png -r 150 -singlefile "$work/page.pdf" "$name-librecad"
echo "look-at-dxf: $name-librecad.png"

# ezdxf's own command (ezdxf draw) sets point symbols off; the add-on is
# told to take $PDMODE and $PDSIZE from the header instead.
MPLBACKEND=Agg /usr/bin/python3 - "$dxf" "$name-ezdxf.png" <<'PYTHON' 2>"$work/ezdxf.log" ||
import sys

import ezdxf
import matplotlib.pyplot as plt
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.config import Configuration
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

document = ezdxf.readfile(sys.argv[1])
figure = plt.figure(figsize=(8, 8))
axes = figure.add_axes([0, 0, 1, 1])
header = Configuration.defaults().with_changes(pdsize=None, pdmode=None)
Frontend(RenderContext(document), MatplotlibBackend(axes), config=header).draw_layout(
    document.modelspace(), finalize=True)
figure.savefig(sys.argv[2], dpi=150)
PYTHON
    { grep -v findfont "$work/ezdxf.log" >&2; exit 1; }
echo "look-at-dxf: $name-ezdxf.png"
