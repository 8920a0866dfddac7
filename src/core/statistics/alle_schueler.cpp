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

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr, const Lesebegleiter& begleiter)
{
    Statistiken statistiken;
    const QString jetzt = uhr ? uhr() : korvanta::_jetzt();
    for (const QString& name : namenSortiert(schueler)) {
        const QString pfad = schueler.pfad(name);
        if (!uebungsbuchVorhanden(pfad))
            continue;
        if (begleiter.vorLesen)
            begleiter.vorLesen(name);
        Wartemeldung warten;
        if (begleiter.wartet)
            warten = [&] { begleiter.wartet(name); };
        statistiken.append({name, Datenbankabfrage(pfad, jetzt, warten)});
    }
    return statistiken;
}
