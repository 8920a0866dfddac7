/*
 * Assembles a student's report by summing the period and the equally long one before it from the
 * same day records. A lookup by date serves the day lists, while the newest-first list answers how
 * many tasks were finished as of a given day. The signals come from the shared evaluation, run for
 * this one student.
 */
#include "tables/schuelerbericht.h"

#include "tables/uebersichten.h"
#include "tables/zahlformat.h"

#include <QHash>

QString Berichtszahlen::anteilText() const
{
    return aufgaben > 0 ? prozentText(richtig, aufgaben) + QStringLiteral(" %") : QStringLiteral("-");
}

QString Berichtszahlen::zeitText() const
{
    // Leftover seconds are cut off, not rounded: 11100 seconds give "3 h 05 min", and 59 seconds
    // give "0 min".
    const qint64 minuten = sekunden / 60;
    if (minuten < 60)
        return QStringLiteral("%1 min").arg(minuten);
    return QStringLiteral("%1 h %2 min").arg(minuten / 60).arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

QString Berichtszahlen::jeUebungstagText() const
{
    return uebungstage > 0 ? eineNachkommastelle(aufgaben, uebungstage) : QStringLiteral("-");
}

QString vergleichszeichen(double jetzt, double vorher)
{
    return jetzt > vorher ? QStringLiteral("▲") : jetzt < vorher ? QStringLiteral("▼") : QStringLiteral("=");
}

namespace {

// The records by date, and the finished count as it stood on a day (that of
// the newest record up to it).
struct Tagebuch
{
    QHash<QDate, Tagesergebnis> tage;
    QList<Tagesergebnis> neuesteZuerst;

    explicit Tagebuch(const Schuelerstatistik& s) : neuesteZuerst(s.Ergebnisse_alle_list)
    {
        // If a date occurs twice, the later list entry replaces the earlier one.
        for (const Tagesergebnis& t : s.Ergebnisse_alle_list)
            tage.insert(t.Datum, t);
    }

    qint64 fertigAm(QDate tag) const
    {
        // The first record not after tag is the answer only because the list is newest first.
        // Before the first record the count is 0.
        for (const Tagesergebnis& t : neuesteZuerst) {
            if (t.Datum <= tag)
                return t.Fertig;
        }
        return 0;
    }

    QList<Tagesergebnis> tageVon(QDate von, QDate bis) const
    {
        QList<Tagesergebnis> liste;
        // A day without a record gets zero figures but carries the finished count forward.
        for (QDate d = von; d <= bis; d = d.addDays(1))
            liste << tage.value(d, Tagesergebnis{d, 0, 0, 0, 0, fertigAm(d)});
        return liste;
    }

    Berichtszahlen zahlen(QDate von, QDate bis) const
    {
        Berichtszahlen z;
        for (const Tagesergebnis& t : tage) {
            if (t.Datum < von || t.Datum > bis)
                continue;
            z.uebungstage += t.AZAufg > 0 ? 1 : 0;
            z.aufgaben += t.AZAufg;
            z.richtig += t.AZrichtig;
            z.sekunden += t.Minuten * 60 + t.Sekunden;
        }
        z.fertigAmEnde = fertigAm(bis);
        // Compared with the day before von: 40 at the end and 25 before give 15 new.
        z.fertigNeu = z.fertigAmEnde - fertigAm(von.addDays(-1));
        return z;
    }
};

} // namespace

Schuelerbericht schuelerberichtErstellen(const QString& name, const Schuelerstatistik& s, QDate von, QDate bis,
                                         QDate heute, const Hilfeschwellen& schwellen)
{
    Schuelerbericht b;
    b.name = name;
    b.uebungsbuch = s.Fehler.isEmpty() ? s.Filename : QString();
    b.fehler = spaltenwarnung(s);
    b.von = von;
    b.bis = bis;
    const qint64 laenge = von.daysTo(bis) + 1;
    b.vorherBis = von.addDays(-1);
    // For the 8th to the 14th laenge is 7, so the earlier period runs from the 1st to the 7th.
    b.vorherVon = von.addDays(-laenge);
    const Tagebuch tagebuch(s);
    b.zahlen = tagebuch.zahlen(von, bis);
    b.vorher = tagebuch.zahlen(b.vorherVon, b.vorherBis);
    b.tage = tagebuch.tageVon(von, bis);
    // 83 days back plus bis itself makes 84 days.
    b.kalender = tagebuch.tageVon(bis.addDays(-12 * 7 + 1), bis);
    b.hinweise = hilfeHinweise({{name, s}}, heute, schwellen).value(name);
    return b;
}
