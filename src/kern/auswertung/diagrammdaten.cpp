#include "auswertung/diagrammdaten.h"

#include "register/namensregeln.h"

#include <algorithm>
#include <cmath>

Diagrammpunkt diagrammpunkt(const Tagesergebnis& tag)
{
    Diagrammpunkt p{tag.Datum, tag.AZAufg, std::nullopt, tag.zeitInMinuten()};
    if (tag.AZAufg > 0)
        p.anteilRichtig = 100.0 * double(tag.AZrichtig) / double(tag.AZAufg);
    return p;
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
            neuester = std::max(neuester, e->second.Ergebnisse_alle_list.first().Datum);
    }
    const QDate ab = tage > 0 && neuester.isValid() ? neuester.addDays(1 - tage) : QDate();

    QList<Diagrammreihe> reihen;
    for (const auto* e : gewaehlt) {
        Diagrammreihe reihe{namensanzeige(e->first), {}}; // as names are shown
        const auto& liste = e->second.Ergebnisse_alle_list;
        for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
            const QDate datum = it->Datum;
            if (ab.isValid() && datum < ab)
                continue;
            reihe.punkte << diagrammpunkt(*it);
        }
        reihen << reihe;
    }
    return reihen;
}

Diagrammachse schoeneAchse(double groesster, int schritte)
{
    if (!(groesster > 0))
        return {1, 0.2};
    // Up to one step more than asked, so the end stays close above the
    // largest value (118: 120, not 150).
    const double roh = groesster / (std::max(1, schritte) + 1);
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = 10 * zehner;
    for (double faktor : {1.0, 2.0, 5.0, 10.0}) {
        if (faktor * zehner >= roh) {
            schritt = faktor * zehner;
            break;
        }
    }
    // Whole steps only for a count: no axis of tasks reads "2.5".
    if (groesster >= 1 && schritt < 1)
        schritt = 1;
    // The end lies above the largest value, so its bar never touches the
    // frame (15 tasks: an axis to 20, not 15).
    return {(std::floor(groesster / schritt + 1e-9) + 1) * schritt, schritt};
}

QList<int> beschrifteteTage(int tage, int hoechstens)
{
    // Rounded up: 30 days with 8 labels give step 4 and indices 1, 5, … 29.
    const int schritt = std::max(1, (tage + std::max(1, hoechstens) - 1) / std::max(1, hoechstens));
    QList<int> welche;
    for (int i = (tage - 1) % schritt; i >= 0 && i < tage; i += schritt) // the newest day always
        welche << i;
    return welche;
}
