#!/bin/bash
# Makes the committed pictures that the host-side tests compare with, pixel for pixel: the
# Drawing Pad after a preview of the BSpline Creation dialog's defaults, as the headless build
# and as the Win32 build under Wine show it. Run it by hand, once, after a deliberate change to
# what the pad shows (or to the system font Wine draws "3D" in), and look at the pictures
# before committing them; no make target runs it.
# Usage: tests/pictures/make_pictures.sh BUILD_ROOT   (linux64 and win32 built; Wine and Xvfb)
set -euo pipefail
root=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/linux64/bin/olvenar" pad -o "$here/drawpad-headless.png" >/dev/null
mkdir -p "$root/win32/wineprefix"
WINEPREFIX="$root/win32/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" xvfb-run -a bash -c "
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine '$root/win32/bin/olvenar.exe' pad -o '$here/drawpad-win32.png' >/dev/null; rc=\$?
  wineserver -k 2>/dev/null; exit \$rc"
echo "wrote $here/drawpad-headless.png and $here/drawpad-win32.png"
