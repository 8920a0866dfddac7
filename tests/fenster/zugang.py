#!/usr/bin/python3
"""Finds a control of the running program by what a screen reader says of it
(its role and its accessible name) and prints the middle of it on the screen,
"X Y": the place a user clicks. Only controls that are shown count; the
cells and titles of tables are searched only when one of them is asked for
(a large table has many). Looks for up to 10 seconds, then exits 1 and lists
the shown controls it found.

    zugang.py ROLE NAME      e.g. zugang.py "push button" "Neuer Schüler"
                                  zugang.py "table column header" "Übliche Pause (Tage)"

Needs the session's accessibility bus (x11_sitzung.sh starts it) and the
program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1."""
import sys
import time

import pyatspi

TABELLEN = {"table", "tree table", "list", "tree"}
IN_TABELLEN = {"table cell", "table column header", "table row header", "list item", "tree item"}


def gezeigt(knoten):
    try:
        return knoten.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def mitte(knoten):
    rahmen = knoten.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if rahmen.width <= 0 or rahmen.height <= 0:
        return None
    return rahmen.x + rahmen.width // 2, rahmen.y + rahmen.height // 2


def innerhalb(stelle, rahmen):
    x, y = stelle
    return rahmen is None or (rahmen.x <= x < rahmen.x + rahmen.width and rahmen.y <= y < rahmen.y + rahmen.height)


def suchen(knoten, rolle, name, gesehen, tiefe=0, tabelle=None):
    """tabelle: the extents of the table the node lies in: a cell scrolled
    out of it is not shown, whatever its state says."""
    if knoten is None or tiefe > 40:
        return None
    try:
        eigene_rolle = knoten.getRoleName()
        eigener_name = knoten.name or ""
    except Exception:
        return None  # a control that went while it was looked at
    wurzel = eigene_rolle == "application"
    if not wurzel and not gezeigt(knoten):
        return None
    if not wurzel:
        gesehen.append(f"{eigene_rolle} '{eigener_name}'")
    if eigene_rolle == rolle and eigener_name == name:
        try:
            stelle = mitte(knoten)
        except Exception:
            stelle = None
        if stelle and innerhalb(stelle, tabelle):
            return stelle
    if eigene_rolle in TABELLEN:
        if rolle not in IN_TABELLEN:
            return None
        try:
            tabelle = knoten.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            pass
    try:
        kinder = list(knoten)
    except Exception:
        return None
    for kind in kinder:
        stelle = suchen(kind, rolle, name, gesehen, tiefe + 1, tabelle)
        if stelle:
            return stelle
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rolle, name = sys.argv[1], sys.argv[2]
    ende = time.monotonic() + 10
    while True:
        gesehen = []
        desktop = pyatspi.Registry.getDesktop(0)
        for programm in desktop:
            stelle = suchen(programm, rolle, name, gesehen)
            if stelle:
                print(*stelle)
                return 0
        if time.monotonic() > ende:
            print(f"no shown {rolle} '{name}'; shown were:", file=sys.stderr)
            for g in gesehen:
                print("  " + g, file=sys.stderr)
            return 1
        time.sleep(0.2)


sys.exit(main())
