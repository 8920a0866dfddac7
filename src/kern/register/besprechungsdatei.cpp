/*
 * Keeps day marks and notes by student name in one section of an ini file. Each operation reads
 * the file afresh, and a change works out the complete set of entries expected afterwards, then
 * lets schreiben rebuild the entries of the named students, encode the document, parse it again
 * and compare before the file is replaced. Nothing read is kept between calls, so the caller's
 * lock must span a whole change. A change that alters no entry ends before schreiben and leaves
 * the file untouched.
 */
#include "register/besprechungsdatei.h"

#include "dateien/pfadanzeige.h"
#include "formate/codepunkt.h"
#include "formate/sichtbar.h"
#include "register/eintraege.h"
#include "register/namensregeln.h"

#include <QFileInfo>
#include <QDir>
#include <QSet>

namespace {

const QString kAbschnitt = QStringLiteral("BESPROCHEN");
const QString kDateiname = QStringLiteral("Korvanta Supervisor.besprochen");
const QString kWas = QStringLiteral("Die Datei der Besprechungen");

// The entries of a parsed file; false with the reason when one is none.
bool besprechungenAus(const IniDokument& dokument, const QString& anzeige, QHash<QString, Besprechung>& besprechungen,
                      QString& grund)
{
    // After false this may hold the entries before the faulty one, so it counts only after true.
    besprechungen.clear();
    const IniAbschnitt* abschnitt = dokument.abschnitt(kAbschnitt);
    if (!abschnitt)
        return true;
    for (const IniEintrag& e : abschnitt->eintraege) {
        const QString wert = iniWertAufloesen(e.wert);
        // With "Anna-#-2026-03-05-#-a-#-b" the split gives four pieces: the name, the day, and "a"
        // and "b", which are joined again to the note "a-#-b". Fewer than three pieces are an
        // error.
        const QStringList teile = wert.split(kEintragstrenner);
        Besprechung b;
        bool gut = teile.size() >= 3;
        // An empty day is allowed and leaves b.am invalid: a note without a mark.
        if (gut && !teile[1].trimmed().isEmpty()) {
            b.am = QDate::fromString(teile[1].trimmed(), Qt::ISODate);
            gut = b.am.isValid();
        }
        if (!gut) {
            grund = QStringLiteral("%1 \"%2\" ist fehlerhaft (Eintrag %3: \"%4\" ist kein Tag mit Notiz)")
                        .arg(kWas, anzeige, e.schluessel, zitat(e.wert));
            return false;
        }
        // A note holding the separator is kept whole.
        b.notiz = teile.mid(2).join(kEintragstrenner).trimmed();
        // When a name occurs twice, the later entry replaces the earlier one.
        besprechungen.insert(teile[0], b);
    }
    return true;
}

// An invalid day is written as nothing between the two separators, the form besprechungenAus
// accepts as a note without a mark.
QString wertVon(const QString& name, const Besprechung& b)
{
    return registerwert(name, (b.am.isValid() ? b.am.toString(Qt::ISODate) : QString()) + kEintragstrenner + b.notiz);
}

// The file at pfad as a document and the marks it holds; false with the
// reason when it cannot be read or holds an entry that is none.
bool besprechungsdateiLesen(const QString& pfad, IniDokument& dokument, QHash<QString, Besprechung>& besprechungen,
                            QString& grund)
{
    // Cleared here as well, because begleitdateiLesen can fail before besprechungenAus is reached,
    // and old marks would then stay in the caller's hash.
    besprechungen.clear();
    return begleitdateiLesen(pfad, kWas, kAbschnitt, dokument, grund)
        && besprechungenAus(dokument, pfadFuerAnzeige(pfad), besprechungen, grund);
}

} // namespace

bool notizZulaessig(const QString& text, QString& notiz, QString& grund)
{
    // Composed and trimmed before counting, so an "o" with a combining diaeresis counts as one "ö"
    // and blanks at the ends use up none of the limit.
    notiz = text.normalized(QString::NormalizationForm_C).trimmed();
    if (const qsizetype n = zeichenzahl(notiz); n > kNotizHoechstens) {
        grund = QStringLiteral("Die Notiz ist mit %1 Zeichen zu lang (höchstens %2).").arg(n).arg(kNotizHoechstens);
        return false;
    }
    if (enthaeltSteuerzeichen(notiz)) {
        grund = QStringLiteral("Die Notiz enthält ein Steuerzeichen oder ein unsichtbares Zeichen (\"%1\") und wird "
                               "nicht gespeichert.")
                    .arg(sichtbar(notiz));
        return false;
    }
    return true;
}

QString Besprechungsdatei::dateiname()
{
    return kDateiname;
}

QString Besprechungsdatei::bei(const QString& registry)
{
    // QFileInfo::dir() does not follow a symbolic link, so registry must already be the resolved
    // path.
    return QFileInfo(registry).dir().filePath(kDateiname);
}

Besprechungsdatei::Besprechungsdatei(QString pfad, Schreibgeraet geraet)
    : m_pfad(std::move(pfad))
    , m_geraet(std::move(geraet))
{
}

bool Besprechungsdatei::lesen(QHash<QString, Besprechung>& besprechungen, QString& grund) const
{
    IniDokument dokument;
    return besprechungsdateiLesen(m_pfad, dokument, besprechungen, grund);
}

Besprechungsdatei::Schritt Besprechungsdatei::aendern(const QStringList& namen, const Aenderung& aenderung,
                                                     QString& grund) const
{
    IniDokument dokument;
    QHash<QString, Besprechung> bisher;
    if (!besprechungsdateiLesen(m_pfad, dokument, bisher, grund))
        return Schritt::Lesen;
    QHash<QString, Besprechung> erwartet = bisher;
    for (const QString& name : namen) {
        // Starts from the entry on disk, so a name given twice in namen does not add up its
        // changes: the last call's result stands.
        Besprechung b = bisher.value(name);
        aenderung(b);
        if (b.leer())
            erwartet.remove(name);
        else
            erwartet.insert(name, b);
    }
    if (erwartet == bisher)
        return Schritt::Fertig;
    return schreiben(dokument, namen, erwartet, grund);
}

Besprechungsdatei::Schritt Besprechungsdatei::uebertragen(const QString& alt, const QString& neu, bool altEntfernen,
                                                         QString& grund) const
{
    IniDokument dokument;
    QHash<QString, Besprechung> bisher;
    if (!besprechungsdateiLesen(m_pfad, dokument, bisher, grund))
        return Schritt::Lesen;
    QHash<QString, Besprechung> erwartet = bisher;
    // Goes first and unconditionally: when alt has no entry, neu ends up with none either, rather
    // than keeping one that belonged to another student.
    erwartet.remove(neu);
    if (bisher.contains(alt))
        erwartet.insert(neu, bisher.value(alt));
    if (altEntfernen)
        erwartet.remove(alt);
    if (erwartet == bisher)
        return Schritt::Fertig;
    return schreiben(dokument, {alt, neu}, erwartet, grund);
}

Besprechungsdatei::Schritt Besprechungsdatei::schreiben(IniDokument& dokument, const QStringList& namen,
                                                       const QHash<QString, Besprechung>& erwartet,
                                                       QString& grund) const
{
    // Not null: a successful begleitdateiLesen has added the section if the file lacked it.
    IniAbschnitt* abschnitt = dokument.abschnitt(kAbschnitt);
    const QSet<QString> betroffen(namen.begin(), namen.end());
    // Drops every entry of the named students, duplicates included. The other entries keep their
    // order, and the rebuilt ones follow at the end in the order of namen.
    abschnitt->entfernen([&](const IniEintrag& e) { return betroffen.contains(anzeigename(e.wert)); });
    QSet<QString> eingetragen;
    for (const QString& name : namen) {
        // A name given twice in namen must not be written twice.
        if (erwartet.contains(name) && !eingetragen.contains(name)) {
            abschnitt->eintraege.append(IniEintrag{QString(), wertVon(name, erwartet.value(name))});
            eingetragen.insert(name);
        }
    }
    neuNummerieren(*abschnitt);
    QByteArray bytes;
    if (!iniKodieren(dokument, bytes, grund))
        return Schritt::Kodieren;
    // What the file will say is what is confirmed.
    IniDokument probe;
    int zeile = 0;
    QHash<QString, Besprechung> gelesen;
    QString warum;
    // Also stops a change whose values do not survive reading: notes are trimmed when read, so one
    // with blanks at its ends would differ from erwartet. Notes should therefore pass
    // notizZulaessig first.
    if (!iniAusBytes(bytes, probe, zeile, warum) || !besprechungenAus(probe, pfadFuerAnzeige(m_pfad), gelesen, warum)
        || gelesen != erwartet) {
        grund = QStringLiteral("die geänderte Datei liest sich nicht so, wie sie gemeint ist");
        return Schritt::Zuruecklesen;
    }
    // The first step that touches the disk; every return before it leaves the old file as it was.
    if (!dateiErsetzen(m_pfad, bytes, grund, m_geraet))
        return Schritt::Schreiben;
    return Schritt::Fertig;
}
