#include "widgets/applikation.h"

// The commands that change the registry: a new student, several at once, a
// student deleted, weekly goals, and the offer to remove a student whose
// book is gone. Each goes through Registrierung (checked, all or nothing)
// and shows the registry as the file then holds it.

#include "registry/anlageliste.h"
#include "reading/datenbankabfrage.h"
#include "widgets/dialoge/dialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kNeu = QStringLiteral("Neuen Schüler anlegen");
const QString kLoeschen = QStringLiteral("Schüler löschen");
const QString kMehrere = QStringLiteral("Mehrere Schüler anlegen");
const QString kFehlt = QStringLiteral("Datenbankfile existiert nicht");
const QString kNameFehlt = QStringLiteral("FEHLER: Schülername existiert nicht.");

} // namespace

bool Applikation::wochenzielSetzen(const QStringList& namen, std::optional<QString> text)
{
    const QString titel = QStringLiteral("Wochenziel");
    if (namen.isEmpty())
        return false;
    if (!text) {
        const QString wer = namen.size() == 1 ? namen.first() : QStringLiteral("%1 Schüler").arg(namen.size());
        const qint64 bisher = namen.size() == 1 ? m_ziele.ziele.value(namen.first()) : 0;
        text = m_dialoge.textEingabe(titel,
                                     QStringLiteral("Aufgaben je Woche für %1 (1 bis %2; leer: kein Wochenziel):")
                                         .arg(wer)
                                         .arg(kWochenzielHoechstens),
                                     bisher > 0 ? QString::number(bisher) : QString());
        if (!text)
            return false;
    }
    std::optional<qint64> ziel;
    if (!text->trimmed().isEmpty()) {
        bool zahl = false;
        ziel = text->trimmed().toLongLong(&zahl);
        if (!zahl || *ziel < 1 || *ziel > kWochenzielHoechstens) {
            m_dialoge.information(titel, QStringLiteral("FEHLER: Ein Wochenziel ist eine ganze Zahl von 1 bis %1 "
                                                        "(leer: kein Wochenziel). Es wurde nicht geändert.")
                                             .arg(kWochenzielHoechstens));
            return false;
        }
    }
    QString fehler;
    const bool gesetzt = m_registrierung.zieleSetzen(namen, ziel, fehler);
    if (!gesetzt)
        m_dialoge.information(titel, fehler);
    zieleLaden();
    // The table the edit came from is made anew once the edit is over.
    QTimer::singleShot(0, this, [this] { hilfeAnzeigen(); });
    return gesetzt;
}

// Offers to remove a student whose book is missing; the program ends then.
// The success box comes only once the entry is gone from the file.
bool Applikation::fehlendesBuch(const QString& name)
{
    const QString anfang = QStringLiteral("FEHLER: Datenbankfile für ") + name + QStringLiteral(" existiert nicht.");
    if (m_dialoge.frage(kFehlt, anfang + QStringLiteral(" Soll der Schüler gelöscht werden?"))) {
        qsizetype entfernt = 0;
        QString fehler;
        if (!m_registrierung.entfernen(name, entfernt, fehler))
            m_dialoge.information(kFehlt, fehler);
        else if (entfernt == 0)
            m_dialoge.information(kLoeschen, kNameFehlt);
        else
            m_dialoge.information(kFehlt, anfang + QStringLiteral(" Eintrag wurde gelöscht. Programm bitte neu starten."));
    } else {
        m_dialoge.information(kFehlt, QStringLiteral("Der Schüler wird nicht gelöscht. Bitte Programm neu starten, "
                                                     "wenn Datenbankfile vorhanden ist."));
    }
    programmBeenden();
    return false;
}

void Applikation::Neuer_Schueler()
{
    const auto eingabe = m_dialoge.textEingabe(kNeu, QStringLiteral("Anzeigenname des neu anzulegenden Schülers:"));
    // The registry file keeps no blanks around a name, so the name is the
    // typed one as it will be read back.
    const QString name = eingabe ? eingabe->trimmed() : QString();
    if (!eingabe || m_schueler.enthaelt(name)) {
        m_dialoge.information(kNeu, QStringLiteral("FEHLER: Anzeigenname existiert schon oder die Aktion wurde "
                                                   "abgebrochen. Schüler wurde nicht angelegt."));
        return;
    }
    QString fehler;
    if (!Registrierung::nameSpeicherbar(name, fehler)) {
        m_dialoge.information(kNeu, fehler);
        return;
    }
    const QString pfad = m_dialoge.dateiOeffnen();
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        m_dialoge.information(kNeu, QStringLiteral("FEHLER: Datenbankfile existiert nicht oder die Aktion wurde "
                                                   "abgebrochen. Schüler wurde nicht angelegt."));
        return;
    }
    // Checked as the reading will open it: a file that is no exercise book
    // is refused now, not confirmed and then reported by the next refresh.
    if (const auto grund = uebungsbuchFehler(pfad)) {
        m_dialoge.information(kNeu, QStringLiteral("FEHLER: \"%1\" ist kein lesbares Übungsbuch (%2). Schüler wurde "
                                                   "nicht angelegt.")
                                        .arg(QDir::toNativeSeparators(pfad), *grund));
        return;
    }
    if (!m_registrierung.hinzufuegen(name, pfad, fehler)) {
        m_dialoge.information(kNeu, fehler);
        registerAbgleichen();
        return;
    }
    if (!_refresh())
        return;
    m_dialoge.information(kNeu, QStringLiteral("Neuer Schüler erfolgreich angelegt"));
}

void Applikation::mehrereSchuelerAnlegen()
{
    const QStringList pfade = m_dialoge.dateienOeffnen();
    if (pfade.isEmpty())
        return;
    const auto zeilen = m_dialoge.schuelerAnlegen(anlagezeilen(pfade, m_schueler), m_schueler);
    if (!zeilen)
        return;
    const auto neu = anzulegen(*zeilen);
    if (neu.isEmpty())
        return;
    // The rows were checked when the table was left; the registry checks the
    // names again against the file as it is now, and writes all or none.
    QString fehler;
    if (!m_registrierung.alleHinzufuegen(neu, fehler)) {
        m_dialoge.information(kMehrere, fehler);
        registerAbgleichen();
        return;
    }
    if (!_refresh())
        return;
    m_dialoge.information(kMehrere, neu.size() == 1 ? QStringLiteral("1 neuer Schüler erfolgreich angelegt")
                                                    : QStringLiteral("%1 neue Schüler erfolgreich angelegt").arg(neu.size()));
}

// After a change that failed or was refused: the window shows the registry
// as the file now holds it, which may differ from what was shown when the
// command began (another program, an edit by hand).
void Applikation::registerAbgleichen()
{
    SchuelerVerzeichnis jetzt;
    QString fehler;
    // A file that cannot be read has just been reported; nothing to show.
    if (!m_registrierung.laden(jetzt, fehler) || jetzt.eintraege() == m_schueler.eintraege())
        return;
    _refresh();
}

void Applikation::Schueler_loeschen()
{
    const auto name = m_dialoge.textEingabe(kLoeschen, QStringLiteral("Anzeigenname des zu löschenden Schülers:"),
                                            ausgewaehlterSchueler());
    if (!name || !m_schueler.enthaelt(*name)) {
        m_dialoge.information(kLoeschen, kNameFehlt);
        return;
    }
    QString schluessel, fehler;
    if (!m_registrierung.schluesselSuchen(*name, schluessel, fehler)) {
        m_dialoge.information(kLoeschen, fehler);
        registerAbgleichen();
        return;
    }
    if (schluessel.isEmpty()) {
        m_dialoge.information(kLoeschen, kNameFehlt);
        registerAbgleichen();
        return;
    }
    if (!m_dialoge.frage(kLoeschen, QStringLiteral("Den Schüler ") + *name + QStringLiteral(" wirklich löschen?"))) {
        m_dialoge.information(kLoeschen, QStringLiteral("Schüler NICHT gelöscht."));
        return;
    }
    // The file as it is now, not as it was before the question: an edit made
    // meanwhile stays, and every entry of the name goes.
    qsizetype entfernt = 0;
    if (!m_registrierung.entfernen(*name, entfernt, fehler)) {
        m_dialoge.information(kLoeschen, fehler);
        registerAbgleichen();
        return;
    }
    if (entfernt == 0) {
        m_dialoge.information(kLoeschen, kNameFehlt);
        registerAbgleichen();
        return;
    }
    if (!_refresh())
        return;
    m_dialoge.information(kLoeschen, *name + QStringLiteral(" gelöscht."));
}
