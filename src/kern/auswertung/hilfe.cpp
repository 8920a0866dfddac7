#include "auswertung/hilfe.h"

#include "formate/codepunkt.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"

#include <algorithm>
#include <optional>

QString hilfeTitel()
{
    return QStringLiteral("Wer braucht Hilfe?");
}


QString hilfeSpaltenerklaerung(const QString& spalte)
{
    static const QHash<QString, QString> erklaerungen{
        {QStringLiteral("Schüler"), QStringLiteral("Der Anzeigename des Schülers")},
        {QStringLiteral("Hinweise"),
         QStringLiteral("Was die Lehrkraft ansehen sollte (die Schwellen stehen über der Tabelle); bei einem nicht "
                        "lesbaren Übungsbuch der Grund; danach, ohne als Hinweis zu zählen, „wieder da seit …“ "
                        "(nach mindestens 14 Tagen ohne Übung; in der ersten Woche danach ohne die Hinweise, die "
                        "diese 7 Tage mit den Wochen davor vergleichen) oder „neu seit …“ (erster Übungstag in den "
                        "letzten 28 Tagen)")},
        {QStringLiteral("Letzte Übung"), QStringLiteral("Der letzte Tag mit mindestens einer Aufgabe")},
        {QStringLiteral("Tage ohne Übung"),
         QStringLiteral("Tage seit dem letzten Tag mit Aufgaben (heute geübt: 0); ein Hinweis ab der Schwelle, "
                        "wenn es länger ist als die übliche Pause")},
        {QStringLiteral("Übliche Pause (Tage)"),
         QStringLiteral("Die Abstände zwischen den Übungstagen der 84 Tage bis heute (1: täglich): ab drei "
                        "Abständen der zweitgrößte (ein Urlaub bestimmt den Rhythmus nicht), sonst \"-\"")},
        {QStringLiteral("Aufgaben 7 Tage"), QStringLiteral("Aufgaben heute und an den sechs Tagen davor")},
        {QStringLiteral("Wochenziel (Aufgaben)"),
         QStringLiteral("Die mit dem Schüler vereinbarten Aufgaben je Woche (F2 oder Doppelklick ändert es, "
                        "„Wochenziel …“ im Kontextmenü für alle gewählten Schüler); ein Hinweis, wenn die 7 Tage "
                        "darunter bleiben")},
        {QStringLiteral("Aufgaben je Woche davor"),
         QStringLiteral("Aufgaben der 28 Tage vor diesen 7 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche)")},
        {QStringLiteral("Aufgaben je Woche (4 Wochen)"), QStringLiteral("Aufgaben der 28 Tage bis heute, geteilt durch 4")},
        {QStringLiteral("Aufgaben je Woche (8 Wochen davor)"),
         QStringLiteral("Aufgaben der 56 Tage vor diesen 28 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche); der Hinweis „Aufgaben je Woche −X %“ braucht hier mindestens 20")},
        {QStringLiteral("Anteil richtig 7 Tage (%)"), QStringLiteral("Richtige Antworten je Aufgabe in den 7 Tagen")},
        {QStringLiteral("Anteil richtig davor (%)"),
         QStringLiteral("Richtige Antworten je Aufgabe in den 28 Tagen vor diesen 7")},
        {QStringLiteral("Änderung Anteil (Punkte)"),
         QStringLiteral("Anteil der 7 Tage minus Anteil davor; der Hinweis braucht mindestens 10 Aufgaben in beiden "
                        "Zeiträumen")},
        {QStringLiteral("Zeit 7 Tage (Minuten)"), QStringLiteral("Übungszeit der 7 Tage")},
        {QStringLiteral("Zeit je Woche davor (Minuten)"),
         QStringLiteral("Übungszeit der 28 Tage vor diesen 7 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche); der Hinweis braucht hier mindestens 30 Minuten")},
    };
    return erklaerungen.value(spalte);
}

std::optional<qint64> ueblichePause(const QList<QDate>& uebungstage)
{
    QList<qint64> luecken;
    for (qsizetype i = 1; i < uebungstage.size(); ++i)
        luecken << uebungstage[i - 1].daysTo(uebungstage[i]);
    if (luecken.size() < kHilfeMindestLuecken)
        return std::nullopt;
    std::sort(luecken.begin(), luecken.end(), std::greater<>());
    return luecken[1];
}

namespace {

// The story of the practice days (ascending, up to heute): back after a
// break when the last 7 days hold practice and the latest break of at least
// kHilfeLangePauseTage days ended within kHilfeGeschichteTage days; new when
// the first practice day lies within them.
void geschichteFinden(Hilfeauswertung& w, const QList<QDate>& tage, QDate heute)
{
    if (tage.isEmpty())
        return;
    if (tage.first().daysTo(heute) < kHilfeGeschichteTage) {
        w.neuSeit = tage.first();
        return;
    }
    if (tage.last().daysTo(heute) > 6)
        return;
    for (qsizetype i = tage.size() - 1; i > 0; --i) {
        if (tage[i].daysTo(heute) >= kHilfeGeschichteTage)
            return;
        const qint64 ohne = tage[i - 1].daysTo(tage[i]) - 1;
        if (ohne >= kHilfeLangePauseTage) {
            w.wiederDaSeit = tage[i];
            w.pauseVorher = ohne;
            return;
        }
    }
}

} // namespace

static const QChar kMinus(0x2212); // the signals are text to read: a real minus sign

Hilfeauswertung hilfeAuswerten(const QString& name, const Schuelerstatistik& s, QDate heute,
                               const Hilfeschwellen& schwellen, const Wochenziele& ziele, QChar komma)
{
    Hilfeauswertung w;
    const auto signal = [&w](Hilfesignal art, const QString& text) {
        w.signale << art;
        w.hinweise << text;
    };
    w.name = name;
    if (!ziele.unlesbar && ziele.ziele.contains(name)) {
        w.wochenziel = ziele.ziele.value(name);
        if (ziele.seit.contains(name))
            w.wochenzielSeit = ziele.seit.value(name);
    }
    w.fehler = spaltenwarnung(s);
    QList<QDate> uebungstage; // of the days the usual pause is taken from
    QList<QDate> alleTage;    // every practice day up to today
    for (const Tagesergebnis& tag : s.Ergebnisse_alle_list) {
        if (tag.AZAufg > 0 && (!w.letzteUebung || tag.Datum > *w.letzteUebung))
            w.letzteUebung = tag.Datum;
        if (tag.AZAufg > 0 && tag.Datum <= heute)
            alleTage << tag.Datum;
        const qint64 zurueck = tag.Datum.daysTo(heute);
        if (zurueck >= 0 && zurueck < kHilfePausenTage && tag.AZAufg > 0)
            uebungstage << tag.Datum;
        if (zurueck >= 0 && zurueck < 28)
            w.aufgaben4Wochen += tag.AZAufg;
        else if (zurueck >= 28 && zurueck < 84)
            w.aufgaben8WochenDavor += tag.AZAufg;
        const __int128 sekunden = __int128(tag.Minuten) * 60 + tag.Sekunden;
        if (zurueck >= 0 && zurueck <= 6) {
            w.aufgaben7 += tag.AZAufg;
            w.richtig7 += tag.AZrichtig;
            w.sekunden7 += sekunden;
        } else if (zurueck >= 7 && zurueck <= 34) {
            w.aufgaben28 += tag.AZAufg;
            w.richtig28 += tag.AZrichtig;
            w.sekunden28 += sekunden;
        }
    }
    if (w.letzteUebung)
        w.tageOhneUebung = w.letzteUebung->daysTo(heute);
    std::sort(uebungstage.begin(), uebungstage.end());
    w.pause = ueblichePause(uebungstage);
    // A book read only in part has days before the failure that are not
    // known: no story of it is told.
    std::sort(alleTage.begin(), alleTage.end());
    if (!alleTage.isEmpty())
        w.ersterUebungstag = alleTage.first();
    // The weeks before count from the first practice day: a student who
    // began two weeks into them practised for two weeks, not eight.
    const auto tageAb = [&](qint64 vonZurueck, qint64 bisZurueck) {
        const QDate von = heute.addDays(-vonZurueck), bis = heute.addDays(-bisZurueck);
        const QDate ab = w.ersterUebungstag && *w.ersterUebungstag > von ? *w.ersterUebungstag : von;
        return std::max<qint64>(7, ab.daysTo(bis) + 1);
    };
    w.tage28Davor = tageAb(34, 7);
    w.tage8WochenDavor = tageAb(83, 28);
    if (s.Warnung.isEmpty())
        geschichteFinden(w, alleTage, heute);

    // A book that could not be read at all tells nothing but why.
    if (s.nichtsGelesen()) {
        w.unlesbar = true;
        signal(Hilfesignal::Buch, w.fehler);
        return w;
    }
    // Numbers in the signals: for reading in the German table ("4.927",
    // "46,9"), plain in machine style.
    const bool deutsch = komma == u',';
    const auto ganz = [deutsch](__int128 n) { return deutsch ? lesbareZahl(n, 1, 0) : QString::number(qint64(n)); };
    const auto zehntel = [deutsch, komma](__int128 z, __int128 n) {
        return deutsch ? lesbareZahl(z, n, 1) : eineNachkommastelle(z, n, false, komma);
    };
    if (!w.letzteUebung) {
        signal(Hilfesignal::NieGeuebt, QStringLiteral("noch nie geübt"));
    } else if (w.tageOhneUebung >= schwellen.tageOhneUebung && (!w.pause || w.tageOhneUebung > *w.pause)) {
        // A pause no longer than the student's own rhythm is no signal.
        QString text = QStringLiteral("seit %1 Tagen nicht geübt").arg(ganz(w.tageOhneUebung));
        if (w.pause)
            text += *w.pause == 1 ? QStringLiteral(" (sonst täglich)")
                                  : QStringLiteral(" (sonst höchstens alle %1 Tage)").arg(ganz(*w.pause));
        signal(Hilfesignal::OhneUebung, text);
    }
    // Back within the last 7 days: they still hold the break, and a
    // comparison of them with the weeks before says nothing but that (the
    // note "wieder da seit …" says what is going on).
    const bool geradeWiederDa = w.wiederDaSeit && *w.wiederDaSeit > heute.addDays(-7);
    // The slow decline: tasks a week of the last 4 weeks (A4 / 4) against a
    // week of the 8 before, counted from the first practice day (W8 = 7 ×
    // A8 / D8 with D8 days): W4 <= (100 - D) % of W8, with W8 >= 20.
    const __int128 a4 = w.aufgaben4Wochen, a8 = w.aufgaben8WochenDavor, d8 = w.tage8WochenDavor;
    // It must hold now as well: the last 7 days at most (100 - D) % of a
    // week before (A7 <= (100 - D) % of W8), so that a student who is back
    // from a break with as much work as before is no decline.
    const __int128 bleibt = 100 - schwellen.abnahmeProzent;
    if (!geradeWiederDa && 7 * a8 >= kHilfeMindestAufgabenJeWoche * d8 && 100 * a4 * d8 <= bleibt * 28 * a8
        && 100 * w.aufgaben7 * d8 <= bleibt * 7 * a8) {
        signal(Hilfesignal::Abnahme,
               QStringLiteral("Aufgaben je Woche %1%2 %").arg(kMinus).arg(zehntel(100 * (28 * a8 - a4 * d8), 28 * a8)));
    }
    // The fall of the share, in points: 100 * (r28/a28 - r7/a7).
    if (!geradeWiederDa && w.aufgaben7 >= kHilfeMindestAufgaben && w.aufgaben28 >= kHilfeMindestAufgaben) {
        const __int128 fall = 100 * (w.richtig28 * w.aufgaben7 - w.richtig7 * w.aufgaben28);
        const __int128 nenner = w.aufgaben7 * w.aufgaben28;
        if (fall >= __int128(schwellen.anteilPunkte) * nenner)
            signal(Hilfesignal::Anteil, QStringLiteral("Anteil richtig %1%2 Punkte").arg(kMinus).arg(zehntel(fall, nenner)));
    }
    // The week's time against a week before (7 × S28 / D28).
    const __int128 s28 = w.sekunden28, d28 = w.tage28Davor;
    if (!geradeWiederDa && 7 * s28 >= kHilfeMindestSekundenJeWoche * d28
        && 100 * w.sekunden7 * d28 <= schwellen.zeitProzent * 7 * s28) {
        signal(Hilfesignal::Zeit,
               QStringLiteral("Übungszeit %1%2 %").arg(kMinus).arg(zehntel(100 * (7 * s28 - w.sekunden7 * d28), 7 * s28)));
    }
    // A goal is missed in a whole week of practice after it was agreed:
    // the last 7 days must lie after the day it was set and after the
    // first practice day.
    const QDate wochenanfang = heute.addDays(-6);
    const bool ganzeZielwoche = (!w.wochenzielSeit || *w.wochenzielSeit <= wochenanfang)
                             && w.ersterUebungstag && *w.ersterUebungstag <= wochenanfang;
    if (w.wochenziel && ganzeZielwoche && w.aufgaben7 < *w.wochenziel) {
        signal(Hilfesignal::Wochenziel, QStringLiteral("Wochenziel verfehlt: %1 von %2 Aufgaben")
                                            .arg(ganz(w.aufgaben7), ganz(*w.wochenziel)));
    }
    if (!w.fehler.isEmpty())
        signal(Hilfesignal::Buch, w.fehler);
    if (w.wiederDaSeit)
        w.notizen << QStringLiteral("wieder da seit %1 (nach %2 %3 ohne Übung)")
                         .arg(deutschesDatum(*w.wiederDaSeit), ganz(w.pauseVorher),
                              w.pauseVorher == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen"));
    if (w.neuSeit)
        w.notizen << QStringLiteral("neu seit %1").arg(deutschesDatum(*w.neuSeit));
    return w;
}

QList<Hilfeauswertung> hilfeAuswertungen(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                         const Wochenziele& ziele, QChar komma)
{
    QList<Hilfeauswertung> alle;
    for (const auto& [name, s] : nachNamenSortiert(statistiken))
        alle << hilfeAuswerten(name, s, heute, schwellen, ziele, komma);
    std::stable_sort(alle.begin(), alle.end(), [](const Hilfeauswertung& a, const Hilfeauswertung& b) {
        if (a.hinweise.size() != b.hinweise.size())
            return a.hinweise.size() > b.hinweise.size();
        if (a.letzteUebung.has_value() != b.letzteUebung.has_value())
            return !a.letzteUebung.has_value(); // never practised: the most days
        return a.tageOhneUebung > b.tageOhneUebung;
    });
    return alle;
}

QHash<QString, QStringList> hilfeHinweise(const QList<Hilfeauswertung>& auswertungen)
{
    QHash<QString, QStringList> hinweise;
    for (const Hilfeauswertung& w : auswertungen) {
        if (!w.hinweise.isEmpty())
            hinweise.insert(w.name, w.hinweise);
    }
    return hinweise;
}

QHash<QString, QStringList> hilfeHinweise(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                          const Wochenziele& ziele)
{
    return hilfeHinweise(hilfeAuswertungen(statistiken, heute, schwellen, ziele));
}

void hinweiseSetzen(Datentabelle& tabelle, const QHash<QString, QStringList>& hinweise)
{
    tabelle.spaltenhinweise = QStringList(tabelle.spaltenzahl());
    for (qsizetype s = 1; s < tabelle.spaltenzahl(); ++s) {
        QStringList eigene = hinweise.value(tabelle.spalten[s]);
        eigene.removeAll(tabelle.spaltenwarnungen.value(s)); // said by the warning already
        if (!eigene.isEmpty())
            tabelle.spaltenhinweise[s] = QStringLiteral("Hinweise: ") + eigene.join(QStringLiteral("; "));
    }
}

Datentabelle hilfeTabelle(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                          bool dezimalkomma, const Wochenziele& ziele)
{
    return hilfeTabelle(hilfeAuswertungen(statistiken, heute, schwellen, ziele, dezimalkomma ? u',' : u'.'),
                        dezimalkomma, ziele.unlesbar);
}

Datentabelle hilfeTabelle(const QList<Hilfeauswertung>& auswertungen, bool dezimalkomma, bool zieleUnlesbar)
{
    Datentabelle t;
    if (auswertungen.isEmpty())
        return t;
    const QChar komma = dezimalkomma ? u',' : u'.';
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.spalteHinzufuegen(QStringLiteral("Hinweise"), true);
    t.namensspalte = 0;
    t.notizspalte = 1;
    t.spalteHinzufuegen(QStringLiteral("Letzte Übung"));
    for (const char* titel : {"Tage ohne Übung", "Übliche Pause (Tage)", "Aufgaben 7 Tage", "Wochenziel (Aufgaben)",
                              "Aufgaben je Woche davor",
                              "Aufgaben je Woche (4 Wochen)", "Aufgaben je Woche (8 Wochen davor)",
                              "Anteil richtig 7 Tage (%)", "Anteil richtig davor (%)", "Änderung Anteil (Punkte)",
                              "Zeit 7 Tage (Minuten)", "Zeit je Woche davor (Minuten)"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    for (const QString& spalte : t.spalten)
        t.spaltenerklaerungen << hilfeSpaltenerklaerung(spalte);

    // German: numbers for reading ("4.927", "−3,1"), which files and the
    // clipboard get as a spreadsheet reads them.
    t.lesbareZahlen = dezimalkomma;
    const QString strich = QStringLiteral("-");
    qint64 nr = 0;
    for (const Hilfeauswertung& w : auswertungen) {
        QList<QVariant> zellen, werte;
        // A number is shown as text and kept as a number to sort by; a
        // change of zero has no sign.
        const auto zahl = [&](__int128 zaehler, __int128 nenner, bool vorzeichen = false) {
            QString gezeigt = dezimalkomma ? lesbareZahl(zaehler, nenner, 1, vorzeichen)
                                           : eineNachkommastelle(zaehler, nenner, vorzeichen, komma);
            if (gezeigt == QLatin1String("+0.0"))
                gezeigt = QStringLiteral("0.0");
            zellen << gezeigt;
            werte << QVariant(double(zaehler) / double(nenner));
        };
        const auto text = [&](const QString& s) {
            zellen << s;
            werte << s;
        };
        const auto ganz = [&](qint64 n) {
            zellen << (dezimalkomma ? lesbareGanzzahl(n) : QString::number(n));
            werte << QVariant(n);
        };
        text(w.name);
        // The story after the signals, set apart: it is no signal.
        QString hinweise = w.hinweise.join(QStringLiteral("; "));
        qsizetype notiz = -1;
        if (!w.notizen.isEmpty()) {
            if (!hinweise.isEmpty())
                hinweise += kNotiztrenner;
            notiz = hinweise.size();
            hinweise += w.notizen.join(QStringLiteral("; "));
        }
        text(hinweise);
        t.notizanfaenge << notiz;
        if (w.unlesbar) {
            // A book that could not be read has no figures: a "-" each,
            // none a number that a sum or an average would count.
            while (zellen.size() < t.spaltenzahl())
                text(strich);
            t.zeilenschluessel << QVariant(nr++);
            t.zeilen << zellen;
            t.werte << werte;
            continue;
        }
        // German "11.12.2026" or machine "2026-12-11"; sorted by the latter.
        if (w.letzteUebung) {
            zellen << (dezimalkomma ? deutschesDatum(*w.letzteUebung) : w.letzteUebung->toString(Qt::ISODate));
            werte << w.letzteUebung->toString(Qt::ISODate);
        } else {
            text(strich);
        }
        w.letzteUebung ? ganz(w.tageOhneUebung) : text(strich);
        w.pause ? ganz(*w.pause) : text(strich);
        ganz(static_cast<qint64>(w.aufgaben7));
        zieleUnlesbar ? text(QStringLiteral("?")) : w.wochenziel ? ganz(*w.wochenziel) : text(strich);
        zahl(7 * w.aufgaben28, w.tage28Davor);
        zahl(w.aufgaben4Wochen, 4);
        zahl(7 * w.aufgaben8WochenDavor, w.tage8WochenDavor);
        w.aufgaben7 > 0 ? zahl(100 * w.richtig7, w.aufgaben7) : text(strich);
        w.aufgaben28 > 0 ? zahl(100 * w.richtig28, w.aufgaben28) : text(strich);
        if (w.aufgaben7 > 0 && w.aufgaben28 > 0)
            zahl(100 * (w.richtig7 * w.aufgaben28 - w.richtig28 * w.aufgaben7), w.aufgaben7 * w.aufgaben28, true);
        else
            text(strich);
        zahl(w.sekunden7, 60);
        zahl(7 * w.sekunden28, 60 * w.tage28Davor);
        t.zeilenschluessel << QVariant(nr++);
        t.zeilen << zellen;
        t.werte << werte;
    }
    return t;
}
