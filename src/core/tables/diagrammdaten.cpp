#include "tables/diagrammdaten.h"

#include <algorithm>

double minutenAus(const QString& zeit)
{
    const qsizetype doppelpunkt = zeit.lastIndexOf(u':');
    if (doppelpunkt < 0)
        return 0;
    return zeit.left(doppelpunkt).trimmed().toDouble() + zeit.mid(doppelpunkt + 1).toDouble() / 60.0;
}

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
        if (!e->second.Ergebnisse_alle_list.isEmpty())
            neuester = std::max(neuester, QDate::fromString(e->second.Ergebnisse_alle_list.first().Tagdatum, Qt::ISODate));
    }
    const QDate ab = tage > 0 && neuester.isValid() ? neuester.addDays(1 - tage) : QDate();

    QList<Diagrammreihe> reihen;
    for (const auto* e : gewaehlt) {
        Diagrammreihe reihe{e->first, {}};
        const auto& liste = e->second.Ergebnisse_alle_list;
        for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
            const QDate datum = QDate::fromString(it->Tagdatum, Qt::ISODate);
            if (ab.isValid() && datum < ab)
                continue;
            Diagrammpunkt p{datum, it->AZAufg, std::nullopt, minutenAus(it->Zeit)};
            if (it->AZAufg > 0)
                p.anteilRichtig = 100.0 * double(it->AZrichtig) / double(it->AZAufg);
            reihe.punkte << p;
        }
        reihen << reihe;
    }
    return reihen;
}
