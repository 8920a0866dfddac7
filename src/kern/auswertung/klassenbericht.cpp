/*
 * Builds a class report in one pass and then turns that finished report into sentences, lists of
 * changes and tables. klassenberichtErstellen judges each student on the period's last day, makes
 * one student report for the period and one for the equally long period before, and finds the
 * signals that ended in between. The other public functions read the resulting Klassenbericht
 * without changing it, so sentences, lists and tables agree with each other and keep the same row
 * order. Unreadable books stay in as rows, but they are left out of the sums and show "-" instead
 * of figures.
 */
#include "auswertung/klassenbericht.h"

#include "auswertung/berichtstexte.h"
#include "auswertung/tabellenzeile.h"
#include "auswertung/zeitraum.h"
#include "formate/zahlformat.h"
#include "register/namensregeln.h"

#include <algorithm>

namespace {

// The weekly goal's figures of a report with its own weeks: counted (a
// whole week after the day it was set lies in the period) and met in every
// one of them.
struct Zielstand
{
    // erreicht is set only together with gezaehlt, so a sum of erreicht over the class cannot
    // exceed the sum of gezaehlt.
    bool gezaehlt = false;
    bool erreicht = false;
};

Zielstand zielstand(const Schuelerbericht& b)
{
    // The empty list of weeks has to be caught here: below, 0 weeks met would equal 0 weeks
    // counted and the goal would pass as reached.
    if (!b.wochenziel || b.wochenaufgaben.isEmpty() || b.unlesbar)
        return {};
    // One missed week is enough to miss the goal: 3 of 4 weeks met gives counted but not reached.
    return {true, b.zielwochenErreicht() == b.wochenaufgaben.size()};
}

// What a kind of signal is called where it has ended.
QString signalname(Hilfesignal signal)
{
    // There is no default branch, so a compiler that checks enum switches can point here when a
    // new Hilfesignal is added; the empty text after the switch is for a value outside the enum.
    switch (signal) {
    case Hilfesignal::NieGeuebt:
        return QStringLiteral("noch nie geübt");
    case Hilfesignal::OhneUebung:
        return QStringLiteral("ohne Übung");
    case Hilfesignal::Abnahme:
        return QStringLiteral("weniger Aufgaben je Woche");
    case Hilfesignal::Anteil:
        return QStringLiteral("Anteil richtig gefallen");
    case Hilfesignal::Zeit:
        return QStringLiteral("weniger Übungszeit");
    case Hilfesignal::Wochenziel:
        return QStringLiteral("Wochenziel verfehlt");
    case Hilfesignal::Buch:
        return QStringLiteral("Übungsbuch nicht lesbar");
    }
    return {};
}

// "1 von 5 Schülern hat", "3 von 5 Schülern haben".
QString schuelerSatz(qsizetype anzahl, qsizetype von)
{
    // von must be at least 1, as klassensaetze ensures by asking for this sentence only when a
    // book was readable; with 0 of 0 this branch would speak of all 0 students. The verb further
    // down follows anzahl, not von: "1 von 5 Schülern hat", "3 von 5 Schülern haben".
    if (anzahl == von)
        return von == 1 ? QStringLiteral("Der eine Schüler hat geübt") : QStringLiteral("Alle %1 Schüler haben geübt").arg(lesbareGanzzahl(von));
    if (anzahl == 0)
        return von == 1 ? QStringLiteral("Der eine Schüler hat nicht geübt")
                        : QStringLiteral("Keiner der %1 Schüler hat geübt").arg(lesbareGanzzahl(von));
    return QStringLiteral("%1 von %2 Schülern %3 geübt")
        .arg(lesbareGanzzahl(anzahl), lesbareGanzzahl(von), anzahl == 1 ? QStringLiteral("hat") : QStringLiteral("haben"));
}

// The figure followed by its sign of change; without a sign no trailing space is left in the cell.
QString mitZeichen(const Berichtszeile& z)
{
    return z.zeichen.isEmpty() ? z.jetzt : z.jetzt + u' ' + z.zeichen;
}

// The goal cell in words, from the least to the most that can be said: no goal or no figures, no
// whole week yet, every week met, then how far it was missed.
QString zielzelle(const Schuelerbericht& b)
{
    if (!b.wochenziel || b.unlesbar)
        return QStringLiteral("-");
    // Must come before the comparison below, where 0 of 0 weeks would read as "erreicht".
    if (b.wochenaufgaben.isEmpty())
        return QStringLiteral("%1, noch keine ganze Woche").arg(lesbareGanzzahl(*b.wochenziel));
    if (b.zielwochenErreicht() == b.wochenaufgaben.size())
        return QStringLiteral("erreicht");
    // A single week that gets here was missed, so its tasks say more than "in 0 von 1 Wochen": 35
    // tasks against a goal of 50 give "35 von 50".
    if (b.wochenaufgaben.size() == 1)
        return QStringLiteral("%1 von %2").arg(lesbareGanzzahl(b.wochenaufgaben.first()), lesbareGanzzahl(*b.wochenziel));
    return QStringLiteral("in %1 von %2 Wochen").arg(b.zielwochenErreicht()).arg(b.wochenaufgaben.size());
}

} // namespace

QString klassenberichtTitel()
{
    return QStringLiteral("Klassenbericht");
}

// The returned rows hold copies of the evaluations and reports; statistiken is needed only during
// the call.
Klassenbericht klassenberichtErstellen(const Statistiken& statistiken, QDate von, QDate bis, QDate heute,
                                       const Hilfeschwellen& schwellen, const Wochenziele& ziele,
                                       const Besprechungen& besprechungen, const QString& stand, QChar komma)
{
    Klassenbericht k;
    k.von = von;
    k.bis = bis;
    // Both ends count. From 8 to 14 December laenge is 6 + 1 = 7, so the period before runs from 1
    // to 7 December, adjoining and just as long.
    const qint64 laenge = von.daysTo(bis) + 1;
    k.vorherBis = von.addDays(-1);
    k.vorherVon = von.addDays(-laenge);
    // In a period still running the signals are judged today, not on its last day; otherwise days
    // yet to come would count as days without practice. An invalid heute leaves bis as the day.
    k.stichtag = heute.isValid() ? std::min(bis, heute) : bis;
    k.stand = stand;
    // Finds a student's statistics again after the evaluations were sorted. It holds pointers into
    // statistiken, keyed by name, so names have to be unique there: a second entry would replace
    // the first.
    QHash<QString, const Schuelerstatistik*> nachName;
    for (const auto& [name, s] : statistiken)
        nachName.insert(name, &s);
    // The rows in the order of the attention tab on the period's last day.
    const QList<Hilfeauswertung> amEnde = hilfeAuswertungen(statistiken, k.stichtag, schwellen, ziele, komma, besprechungen);
    const QDate tagDavor = von.addDays(-1);
    for (const Hilfeauswertung& w : amEnde) {
        // The pointer is followed unchecked; this relies on hilfeAuswertungen giving back the
        // names exactly as statistiken has them.
        const Schuelerstatistik& s = *nachName.value(w.name);
        Klassenzeile z;
        z.name = w.name;
        z.amEnde = w;
        // With an unreadable goals file the student is treated as having no goal, so nothing is
        // counted as met or missed.
        const std::optional<qint64> ziel =
            !ziele.unlesbar && ziele.ziele.contains(w.name) ? std::optional(ziele.ziele.value(w.name)) : std::nullopt;
        const std::optional<QDate> seit = ziele.seit.contains(w.name) ? std::optional(ziele.seit.value(w.name)) : std::nullopt;
        z.bericht = schuelerberichtErstellen(w.name, s, von, bis, heute, schwellen, ziel, seit);
        // A full report of its own, because the weekly goal of the period before is judged from
        // its weeks, which the plain totals in bericht.vorher do not give. It uses the same goal
        // and the same day it was set.
        z.vorher = schuelerberichtErstellen(w.name, s, k.vorherVon, k.vorherBis, heute, schwellen, ziel, seit);
        // Signals of the day before that no longer stand: the day each
        // ended is the one after the last day it stood.
        const auto signaleAm = [&](QDate tag) {
            // Only the kinds are used, so the marks are left out, the decimal mark does not
            // matter, and 0 spares the search for since when each signal stands, which would
            // otherwise be repeated for each day tried.
            return hilfeAuswerten(w.name, s, tag, schwellen, ziele, u',', {}, 0).signale;
        };
        const QList<Hilfesignal> davor = signaleAm(tagDavor);
        // ("noch nie geübt" ends with the first practice day, which the
        // newcomers' list tells.)
        QList<Hilfesignal> offen;
        // What stood on the eve of the period and is gone on the day of judgement. A signal that
        // both began and ended within the period is therefore not among the ended ones.
        for (const Hilfesignal signal : davor) {
            if (!w.signale.contains(signal) && signal != Hilfesignal::NieGeuebt)
                offen << signal;
        }
        // Walks back from the day before the day of judgement to the last day each signal stood.
        // In a period from 8 to 14 December a signal standing up to the 9th is missed on the 13th,
        // 12th, 11th and 10th, found on the 9th and noted as ended on the 10th. If it had lapsed
        // and come back in between, the last end counts. At tagDavor whatever is still open is
        // found, since it was taken from davor; without open signals no day is evaluated.
        for (QDate tag = k.stichtag.addDays(-1); !offen.isEmpty() && tag >= tagDavor; tag = tag.addDays(-1)) {
            const QList<Hilfesignal> damals = tag == tagDavor ? davor : signaleAm(tag);
            // Runs from the back because removeAt shifts the later entries; going forward would
            // skip one after each removal.
            for (qsizetype i = offen.size() - 1; i >= 0; --i) {
                if (damals.contains(offen[i])) {
                    z.beendet << QPair<Hilfesignal, QDate>{offen[i], tag.addDays(1)};
                    offen.removeAt(i);
                }
            }
        }
        // The walk finds the latest end first; this restores the order in which the signals are
        // given.
        std::sort(z.beendet.begin(), z.beendet.end(),
                  [&](const auto& a, const auto& b) { return davor.indexOf(a.first) < davor.indexOf(b.first); });
        k.zeilen << z;
    }
    return k;
}

// Adds up the readable students and words the totals, each beside the same figure for the period
// before. Sentences with a comparison carry its sign in a separate field, the others leave that
// empty.
QList<Klassensatz> klassensaetze(const Klassenbericht& k)
{
    QList<Klassensatz> saetze;
    qsizetype lesbar = 0, geuebt = 0, geuebtVorher = 0, ziele = 0, erreicht = 0, zieleVorher = 0, erreichtVorher = 0;
    Berichtszahlen jetzt, vorher;
    QStringList ohneUebung, ungelesen;
    for (const Klassenzeile& z : k.zeilen) {
        const Schuelerbericht& b = z.bericht;
        if (b.unlesbar) {
            ungelesen << QStringLiteral("%1 (%2)").arg(namensanzeige(z.name), b.lesegrund);
            continue;
        }
        ++lesbar;
        geuebt += b.zahlen.uebungstage > 0;
        geuebtVorher += b.vorher.uebungstage > 0;
        if (b.zahlen.uebungstage == 0)
            ohneUebung << namensanzeige(z.name);
        // Tasks and right answers are summed before any share is taken, so the class share weighs
        // each student by tasks: 90 of 100 and 1 of 10 give 91 of 110, about 83 %, not the mean of
        // 90 % and 10 %.
        for (auto [summe, teil] : {std::pair{&jetzt, &b.zahlen}, std::pair{&vorher, &b.vorher}}) {
            summe->uebungstage += teil->uebungstage;
            summe->aufgaben += teil->aufgaben;
            summe->richtig += teil->richtig;
            summe->sekunden += teil->sekunden;
        }
        const Zielstand ziel = zielstand(b), zielVorher = zielstand(z.vorher);
        ziele += ziel.gezaehlt;
        erreicht += ziel.erreicht;
        zieleVorher += zielVorher.gezaehlt;
        erreichtVorher += zielVorher.erreicht;
    }
    if (lesbar == 0) {
        // An empty class and a class whose books all failed to open are told apart; in the second
        // case the list of unread books still follows at the end.
        saetze << Klassensatz{k.zeilen.isEmpty() ? QStringLiteral("Noch keine Schüler eingetragen.")
                                                 : QStringLiteral("Kein Übungsbuch konnte gelesen werden."),
                              {}};
    } else {
        const Berichtszeile schueler = berichtszeile({}, lesbareGanzzahl(geuebt), lesbareGanzzahl(geuebtVorher),
                                                     double(geuebt), double(geuebtVorher));
        saetze << Klassensatz{QStringLiteral("%1 (davor %2).").arg(schuelerSatz(geuebt, lesbar), schueler.vorher),
                              schueler.zeichen};
        const Berichtszeile aufgaben = berichtszeile({}, lesbareGanzzahl(jetzt.aufgaben), lesbareGanzzahl(vorher.aufgaben),
                                                     double(jetzt.aufgaben), double(vorher.aufgaben));
        saetze << Klassensatz{QStringLiteral("Aufgaben insgesamt: %1 (davor %2).").arg(aufgaben.jetzt, aufgaben.vorher),
                              aufgaben.zeichen};
        // Without tasks the share is taken as 0, which avoids dividing by zero.
        const auto anteil = [](const Berichtszahlen& z) { return z.aufgaben ? double(z.richtig) / double(z.aufgaben) : 0.0; };
        const Berichtszeile richtig = berichtszeile({}, anteilText(jetzt), anteilText(vorher), anteil(jetzt), anteil(vorher),
                                                    kaumVeraendertAnteil(jetzt, vorher));
        saetze << Klassensatz{QStringLiteral("Anteil richtig über alle Aufgaben: %1 (davor %2).").arg(richtig.jetzt, richtig.vorher),
                              richtig.zeichen};
        // Compared in whole minutes, cut off: 60 and 119 seconds both count as 1, so a difference
        // of mere seconds within a minute is no change.
        const Berichtszeile zeit = berichtszeile({}, uebungszeitText(jetzt.sekunden), uebungszeitText(vorher.sekunden),
                                                 double(jetzt.sekunden / 60), double(vorher.sekunden / 60));
        saetze << Klassensatz{QStringLiteral("Übungszeit insgesamt: %1 (davor %2).").arg(zeit.jetzt, zeit.vorher),
                              zeit.zeichen};
        if (ziele > 0) {
            // Left out when no goal could be counted before, for instance because the goals were
            // set later; "davor 0 von 0" would say nothing.
            const QString davor = zieleVorher > 0 ? QStringLiteral(" (davor %1 von %2)").arg(erreichtVorher).arg(zieleVorher)
                                                  : QString();
            saetze << Klassensatz{QStringLiteral("%1 von %2 %3 erreicht%4.")
                                      .arg(erreicht)
                                      .arg(ziele)
                                      .arg(ziele == 1 ? QStringLiteral("Wochenziel") : QStringLiteral("Wochenzielen"), davor),
                                  {}};
        }
        // When nobody practised, the first sentence has already said so and a list of all names
        // would only repeat it.
        if (!ohneUebung.isEmpty() && geuebt > 0)
            saetze << Klassensatz{QStringLiteral("Ohne Übung im Zeitraum: %1.").arg(ohneUebung.join(QStringLiteral(", "))), {}};
    }
    if (!ungelesen.isEmpty())
        saetze << Klassensatz{QStringLiteral("Nicht gelesen: %1.").arg(ungelesen.join(QStringLiteral(", "))), {}};
    return saetze;
}

// Signals standing on the day of judgement whose unbroken run began within the period, both ends
// included. hinweise, signale and seit run in parallel; a missing entry in seit gives an invalid
// date, which sorts before von and so drops out.
QStringList begonneneHinweise(const Klassenbericht& k)
{
    QStringList zeilen;
    for (const Klassenzeile& z : k.zeilen) {
        const Hilfeauswertung& w = z.amEnde;
        for (qsizetype i = 0; i < w.signale.size(); ++i) {
            if (w.signale[i] != Hilfesignal::Buch && w.seit.value(i) >= k.von && w.seit.value(i) <= k.bis)
                zeilen << QStringLiteral("%1: %2").arg(namensanzeige(z.name), w.hinweise[i]);
        }
    }
    return zeilen;
}

// An ended signal has no current text in the evaluation, so its kind is named by signalname. The
// days lie between von and the day of judgement.
QStringList beendeteHinweise(const Klassenbericht& k)
{
    QStringList zeilen;
    for (const Klassenzeile& z : k.zeilen) {
        for (const auto& [signal, tag] : z.beendet)
            zeilen << QStringLiteral("%1: %2 – vorbei seit %3").arg(namensanzeige(z.name), signalname(signal), deutschesDatum(tag));
    }
    return zeilen;
}

// One event within the period, a first practice day or a return after a break, is enough to bring
// in all the student's notes.
QStringList klassengeschichten(const Klassenbericht& k)
{
    QStringList zeilen;
    for (const Klassenzeile& z : k.zeilen) {
        const Hilfeauswertung& w = z.amEnde;
        const bool neu = w.neuSeit && *w.neuSeit >= k.von && *w.neuSeit <= k.bis;
        const bool zurueck = w.wiederDaSeit && *w.wiederDaSeit >= k.von && *w.wiederDaSeit <= k.bis;
        if (neu || zurueck) {
            for (const QString& notiz : w.notizen)
                zeilen << QStringLiteral("%1: %2").arg(namensanzeige(z.name), notiz);
        }
    }
    return zeilen;
}

QStringList neuSeitBesprechung(const Klassenbericht& k)
{
    QStringList zeilen;
    for (const Klassenzeile& z : k.zeilen) {
        const Hilfeauswertung& w = z.amEnde;
        // An entry may lack a valid day; then there is no talk the signals could be newer than,
        // and the student is passed over.
        if (!w.besprechung || !w.besprechung->am.isValid())
            continue;
        for (qsizetype i = 0; i < w.signale.size(); ++i) {
            if (w.neu.value(i))
                zeilen << QStringLiteral("%1: %2, besprochen am %3")
                              .arg(namensanzeige(z.name), w.hinweise[i], deutschesDatum(w.besprechung->am));
        }
    }
    return zeilen;
}

// The order must match the cells klassenzellen returns, one for each title.
QStringList klassenspalten()
{
    return {QStringLiteral("Schüler"),     QStringLiteral("Übungstage"), QStringLiteral("Aufgaben"),
            QStringLiteral("Anteil richtig"), QStringLiteral("Übungszeit"), QStringLiteral("Wochenziel"),
            QStringLiteral("Hinweise"),    QStringLiteral("Notiz")};
}

// The signals in a few words, as the table shows them: without what a
// parenthesis adds ("(sonst täglich)", "(seit …)": the new ones say it in
// the list of changes).
QString kurzeHinweise(const Hilfeauswertung& w)
{
    // The text is cut at the first " (": "seit 5 Tagen nicht geübt (sonst täglich)" becomes "seit
    // 5 Tagen nicht geübt". The message about an unreadable book keeps its parenthesis.
    QStringList kurz;
    for (qsizetype i = 0; i < w.hinweise.size(); ++i) {
        QString text = w.hinweise[i];
        if (w.signale[i] != Hilfesignal::Buch) {
            const qsizetype klammer = text.indexOf(QLatin1String(" ("));
            if (klammer > 0)
                text.truncate(klammer);
        }
        kurz << text;
    }
    return kurz.join(QStringLiteral("; "));
}

// Relies on berichtszeilen giving practice days, tasks, share and time as its first four rows, in
// that order; value() turns a missing row into an empty cell instead of reading past the end.
QStringList klassenzellen(const Klassenzeile& z)
{
    const QList<Berichtszeile> zahlen = berichtszeilen(z.bericht);
    return {namensanzeige(z.name),
            mitZeichen(zahlen.value(0)),
            mitZeichen(zahlen.value(1)),
            mitZeichen(zahlen.value(2)),
            mitZeichen(zahlen.value(3)),
            zielzelle(z.bericht),
            kurzeHinweise(z.amEnde),
            z.amEnde.besprechung ? z.amEnde.besprechung->notiz : QString()};
}

// The full table with the figures before in columns of their own. The cells are appended purely by
// position, so a new column needs its title and its cell at the same place in both sequences.
Datentabelle klassenTabelle(const Klassenbericht& k, bool dezimalkomma)
{
    Datentabelle t;
    if (k.zeilen.isEmpty())
        return t;
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.namensspalte = 0;
    for (const char* titel : {"Übungstage", "Übungstage davor", "Aufgaben", "Aufgaben davor", "Anteil richtig (%)",
                              "Anteil richtig davor (%)", "Übungszeit (Minuten)", "Übungszeit davor (Minuten)",
                              "Wochenziel (Aufgaben)", "Wochenziel erreicht"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    t.spalteHinzufuegen(QStringLiteral("Hinweise"), true);
    t.spalteHinzufuegen(QStringLiteral("Besprochen am"));
    t.spalteHinzufuegen(QStringLiteral("Notiz"), true);
    t.lesbareZahlen = dezimalkomma;
    // Stands for "no figure", as distinct from a counted 0: a readable student who did nothing
    // shows 0 tasks, but "-" for the share, which has no value without tasks.
    const QString strich = QStringLiteral("-");
    for (const Klassenzeile& z : k.zeilen) {
        const Schuelerbericht& b = z.bericht;
        Tabellenzeile zeile(dezimalkomma);
        zeile.text(z.name);
        // Nothing read, nothing to count; a newcomer had no time before.
        const bool vorherLeer = b.unlesbar || b.neuImZeitraum;
        for (auto [jetzt, vorher] : {std::pair{b.zahlen.uebungstage, b.vorher.uebungstage},
                                     std::pair{b.zahlen.aufgaben, b.vorher.aufgaben}}) {
            b.unlesbar ? zeile.text(strich) : zeile.ganz(jetzt);
            vorherLeer ? zeile.text(strich) : zeile.ganz(vorher);
        }
        // Numerator and denominator are handed over separately, so 17 right of 20 go in as 1700
        // and 20 for 85 %. The widening to __int128 comes before the multiplication, which keeps
        // 100 times the count from overflowing.
        !b.unlesbar && b.zahlen.aufgaben > 0 ? zeile.zahl(100 * __int128(b.zahlen.richtig), b.zahlen.aufgaben)
                                             : zeile.text(strich);
        !vorherLeer && b.vorher.aufgaben > 0 ? zeile.zahl(100 * __int128(b.vorher.richtig), b.vorher.aufgaben)
                                             : zeile.text(strich);
        b.unlesbar ? zeile.text(strich) : zeile.zahl(b.zahlen.sekunden, 60);
        vorherLeer ? zeile.text(strich) : zeile.zahl(b.vorher.sekunden, 60);
        b.wochenziel && !b.unlesbar ? zeile.ganz(*b.wochenziel) : zeile.text(strich);
        zeile.text(b.wochenziel && !b.unlesbar && !b.wochenaufgaben.isEmpty()
                       ? QStringLiteral("%1 von %2").arg(b.zielwochenErreicht()).arg(b.wochenaufgaben.size())
                       : strich);
        // The full texts, parentheses included, unlike kurzeHinweise. Their decimal mark was fixed
        // by komma when the report was made, so dezimalkomma has to be chosen to match it.
        zeile.text(z.amEnde.hinweise.join(QStringLiteral("; ")));
        const QDate am = z.amEnde.besprechung ? z.amEnde.besprechung->am : QDate();
        zeile.text(am.isValid() ? (dezimalkomma ? deutschesDatum(am) : am.toString(Qt::ISODate)) : strich);
        zeile.text(z.amEnde.besprechung ? z.amEnde.besprechung->notiz : QString());
        zeile.anhaengen(t);
    }
    return t;
}
