#!/usr/bin/env python3
"""The layers of the source tree, checked from its includes.

src/kern (QtCore and SQLite) < src/zeichnen (QtGui) < src/fenster (widgets)
< src/programme: no file includes a header of a later layer, and no folders
include each other, two or more in a circle (none of them can be read
without the others).
And no code runs the event loop inside a handler (processEvents, a local
QEventLoop): a wait for storage is a job whose result comes back through the
event loop, so no event can delete what the waiting handler still uses.
Exits 1 and names every such include or line."""
import collections
import os
import re
import sys

QUELLEN = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(__file__) + "/../..", "src")
SCHICHTEN = {"kern": 0, "zeichnen": 1, "fenster": 2, "programme": 3}


def ordner_der_datei(pfad):
    """kern/register, zeichnen, fenster, fenster/tabellen, programme/report ..."""
    teile = pfad.split("/")
    return "/".join(teile[:2]) if len(teile) > 2 else teile[0]


def ordner_des_includes(name):
    teile = name.split("/")
    if teile[0] in ("fenster", "zeichnen"):
        return "/".join(teile[:2]) if len(teile) > 2 else teile[0]
    return "kern/" + teile[0] if len(teile) > 1 else None  # the core is the include root


fehler = []
kanten = collections.defaultdict(dict)  # ordner -> {ordner: an example include}
for wurzel, _, dateien in os.walk(QUELLEN):
    for datei in dateien:
        if not datei.endswith((".h", ".cpp")):
            continue
        pfad = os.path.relpath(os.path.join(wurzel, datei), QUELLEN).replace(os.sep, "/")
        von = ordner_der_datei(pfad)
        with open(os.path.join(wurzel, datei), encoding="utf-8") as f:
            for nr, zeile in enumerate(f, 1):
                code = zeile.split("//", 1)[0]
                if re.search(r"\bprocessEvents\b|\bQEventLoop\b", code):
                    fehler.append(f"{pfad}:{nr}: runs the event loop inside a handler: {zeile.strip()}")
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', zeile)
                if not m:
                    continue
                nach = ordner_des_includes(m.group(1))
                if nach is None or not os.path.exists(os.path.join(QUELLEN, nach)):
                    continue  # beside the file, or generated
                if SCHICHTEN[nach.split("/")[0]] > SCHICHTEN[von.split("/")[0]]:
                    fehler.append(f"{pfad}:{nr}: includes {m.group(1)} of a later layer")
                if nach != von:
                    kanten[von].setdefault(nach, f"{pfad}:{nr} ({m.group(1)})")
def kreis_durch(start):
    """The shortest circle of includes from start back to it, or None."""
    vorher = {start: None}
    offen = collections.deque([start])
    while offen:
        ordner = offen.popleft()
        for nach in sorted(kanten.get(ordner, {})):
            if nach == start:
                weg = [ordner]
                while vorher[weg[-1]] is not None:
                    weg.append(vorher[weg[-1]])
                return list(reversed(weg)) + [start]
            if nach not in vorher:
                vorher[nach] = ordner
                offen.append(nach)
    return None


gemeldet = set()
for ordner in sorted(kanten):
    kreis = kreis_durch(ordner)
    if kreis and frozenset(kreis) not in gemeldet:
        gemeldet.add(frozenset(kreis))
        schritte = [kanten[a][b] for a, b in zip(kreis, kreis[1:])]
        fehler.append("folders include each other in a circle: " + " -> ".join(kreis) + ": " + "; ".join(schritte))
for f in fehler:
    print(f)
sys.exit(1 if fehler else 0)
