#!/usr/bin/python3
"""Prints the crystal system cctbx gives each Hermann-Mauguin symbol, one line per symbol:

    /usr/bin/python3 tests/tools/group_system.py 'C 1 2/c 1' 'F m -3 m'

    <symbol>|<system in lower case>     (sgtbx.space_group_info(symbol).group().crystal_system())
    <symbol>|none                       (a symbol cctbx names no group by)

Exit status 77 when cctbx is not installed."""
import sys

try:
    from cctbx import sgtbx
except ImportError:
    sys.exit(77)

for symbol in sys.argv[1:]:
    try:
        system = sgtbx.space_group_info(symbol).group().crystal_system().lower()
    except RuntimeError:
        system = "none"
    print(f"{symbol}|{system}")
