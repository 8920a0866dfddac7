#include "statistics/alle_schueler.h"

#include "statistics/datenbankabfrage.h"
#include "registry/codepunkt.h"

#include <algorithm>

QStringList namenSortiert(const SchuelerVerzeichnis& schueler)
{
    QStringList namen = schueler.namen();
    std::stable_sort(namen.begin(), namen.end(), codepunktKleiner);
    return namen;
}

QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler)
{
    QStringList fehlend;
    for (const QString& name : namenSortiert(schueler)) {
        if (!uebungsbuchVorhanden(schueler.pfad(name)))
            fehlend << name;
    }
    return fehlend;
}

namespace {

Schuelerstatistik unlesbar(const QString& grund)
{
    Schuelerstatistik s;
    s.Fehler = grund;
    s.Filename = QStringLiteral("FEHLER: ") + grund;
    return s;
}

} // namespace

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr, const Lesebegleiter& begleiter)
{
    Statistiken statistiken;
    const QString jetzt = uhr ? uhr() : korvanta::_jetzt();
    bool abgebrochen = false;
    for (const QString& name : namenSortiert(schueler)) {
        const QString pfad = schueler.pfad(name);
        if (begleiter.vorLesen)
            begleiter.vorLesen(name);
        if (abgebrochen) {
            statistiken.append({name, unlesbar(QStringLiteral("Lesen abgebrochen"))});
            continue;
        }
        if (!uebungsbuchVorhanden(pfad)) {
            statistiken.append({name, unlesbar(QStringLiteral("Übungsbuch existiert nicht mehr"))});
            continue;
        }
        Wartemeldung warten = [&] {
            if (begleiter.wartet && !begleiter.wartet(name))
                abgebrochen = true;
            return !abgebrochen;
        };
        statistiken.append({name, Datenbankabfrage(pfad, jetzt, warten)});
    }
    return statistiken;
}
