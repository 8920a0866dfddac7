/*
 * Builds one chart series for each requested name found in the statistics, skipping unknown names.
 * The newest day is determined across all chosen students before any points are made, so every
 * series is cut at the same date.
 */
#include "tables/diagrammdaten.h"

#include <algorithm>

QList<Diagrammreihe> diagrammdaten(const Statistiken& statistiken, const QStringList& namen, int tage)
{
    QList<const QPair<QString, Schuelerstatistik>*> gewaehlt;
    for (const QString& name : namen) {
        for (const auto& eintrag : statistiken) {
            if (eintrag.first == name) {
                gewaehlt << &eintrag;
                break;
            }
        }
    }
    QDate neuester;
    for (const auto* e : gewaehlt) {
        // Relies on each list being newest first. The initial null date sorts before every valid
        // one.
        if (!e->second.Ergebnisse_alle_list.isEmpty())
            neuester = std::max(neuester, e->second.Ergebnisse_alle_list.first().Datum);
    }
    // Both ends count: 7 days up to the 10th start on the 4th.
    const QDate ab = tage > 0 && neuester.isValid() ? neuester.addDays(1 - tage) : QDate();

    QList<Diagrammreihe> reihen;
    for (const auto* e : gewaehlt) {
        Diagrammreihe reihe{e->first, {}};
        const auto& liste = e->second.Ergebnisse_alle_list;
        // Walked backwards to turn newest first into oldest first.
        for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
            const QDate datum = it->Datum;
            if (ab.isValid() && datum < ab)
                continue;
            Diagrammpunkt p{datum, it->AZAufg, std::nullopt, it->zeitInMinuten()};
            if (it->AZAufg > 0)
                p.anteilRichtig = 100.0 * double(it->AZrichtig) / double(it->AZAufg);
            reihe.punkte << p;
        }
        reihen << reihe;
    }
    return reihen;
}
