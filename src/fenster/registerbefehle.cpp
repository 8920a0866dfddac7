#include "fenster/registerbefehle.h"

#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/ohnezuwarten.h"
#include "formate/meldung.h"
#include "lesen/anlagepruefung.h"
#include "lesen/datenbankabfrage.h"
#include "register/anlageliste.h"
#include "register/namensregeln.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace {

const QString kNeu = QStringLiteral("Neuen Schüler anlegen");
const QString kLoeschen = QStringLiteral("Schüler löschen");
const QString kMehrere = QStringLiteral("Mehrere Schüler anlegen");
const QString kFehlt = QStringLiteral("Datenbankfile existiert nicht");
const QString kBuchFehlt =
    QStringLiteral("Datenbankfile existiert nicht oder die Aktion wurde abgebrochen. Schüler wurde nicht angelegt.");
const QString kNameFehlt = QStringLiteral("Schülername existiert nicht.");
const QString kRegistrierungsdatei = QStringLiteral("die Registrierungsdatei");

} // namespace

Registerbefehle::Registerbefehle(Registrierung registrierung, Fenster fenster)
    : m_registrierung(std::move(registrierung))
    , m_fenster(std::move(fenster))
    , m_dialoge(*m_fenster.dialoge)
{
}

void Registerbefehle::amRegisterMitAusgang(const QString& titel, bool aenderung, Registerarbeit arbeit,
                                           std::function<void(Abgewartet, const Registerantwort&)> dann) const
{
    const Registrierung registrierung = m_registrierung;
    auto ergebnis = std::make_shared<Registerantwort>();
    ohneZuWarten(m_fenster.fenster, m_fenster.kontext, QStringLiteral("Warte auf die Registrierungsdatei …"),
                 [registrierung, ergebnis, arbeit = std::move(arbeit)] { arbeit(registrierung, *ergebnis); },
                 [this, titel, aenderung, ergebnis, dann = std::move(dann)](Abgewartet abgewartet) {
                     if (abgewartet == Abgewartet::Abgebrochen)
                         fehlerMelden(titel, nichtAbgewartet(kRegistrierungsdatei, aenderung));
                     dann(abgewartet, abgewartet == Abgewartet::Ja ? *ergebnis : Registerantwort{});
                 });
}

void Registerbefehle::amRegister(const QString& titel, bool aenderung, Registerarbeit arbeit,
                                 std::function<void(const Registerantwort&)> dann) const
{
    amRegisterMitAusgang(titel, aenderung, std::move(arbeit),
                         [dann = std::move(dann)](Abgewartet abgewartet, const Registerantwort& antwort) {
                             if (abgewartet == Abgewartet::Ja)
                                 dann(antwort);
                         });
}

bool Registerbefehle::wochenzielSetzen(const QStringList& namen, std::optional<QString> text, qint64 bisher)
{
    const QString titel = QStringLiteral("Wochenziel");
    if (namen.isEmpty())
        return false;
    if (!text) {
        const QString wer =
            namen.size() == 1 ? namensanzeige(namen.first()) : QStringLiteral("%1 Schüler").arg(namen.size());
        text = m_dialoge.textEingabe(titel,
                                     QStringLiteral("Aufgaben je Woche für %1 (1 bis %2; leer: kein Wochenziel):")
                                         .arg(wer)
                                         .arg(wochenzielHoechstensText()),
                                     bisher > 0 ? QString::number(bisher) : QString());
        if (!text)
            return false;
    }
    std::optional<qint64> wochenziel;
    if (!text->trimmed().isEmpty()) {
        bool zahl = false;
        wochenziel = text->trimmed().toLongLong(&zahl);
        if (!zahl || *wochenziel < 1 || *wochenziel > kWochenzielHoechstens) {
            fehlerMelden(titel, QStringLiteral("Ein Wochenziel ist eine ganze Zahl von 1 bis %1 (leer: kein "
                                               "Wochenziel). Es wurde nicht geändert.")
                                    .arg(wochenzielHoechstensText()));
            return false;
        }
    }
    const QDate heute = m_fenster.heute ? m_fenster.heute() : QDate::currentDate();
    amRegister(
        titel, true,
        [namen, wochenziel, heute](const Registrierung& r, Registerantwort& a) {
            a.ok = r.zieleSetzen(namen, wochenziel, a.grund, heute);
        },
        [this, titel](const Registerantwort& antwort) {
            if (!antwort.ok)
                fehlerMelden(titel, antwort.grund);
            m_fenster.zieleGeaendert();
        });
    return true;
}

// The success box comes only once the entry is gone from the file.
void Registerbefehle::fehlendesBuch(const QString& name)
{
    const QString anfang =
        alsFehler(QStringLiteral("Datenbankfile für ") + namensanzeige(name) + QStringLiteral(" existiert nicht."));
    if (!m_dialoge.frage(kFehlt, anfang + QStringLiteral(" Soll der Schüler gelöscht werden?"))) {
        m_dialoge.information(kFehlt, QStringLiteral("Der Schüler wird nicht gelöscht. Bitte Programm neu starten, "
                                                     "wenn Datenbankfile vorhanden ist."));
        m_fenster.beenden();
        return;
    }
    amRegisterMitAusgang(
        kFehlt, true,
        [name](const Registrierung& r, Registerantwort& a) { a.ok = r.entfernen(name, a.anzahl, a.grund); },
        [this, anfang](Abgewartet abgewartet, const Registerantwort& antwort) {
            if (abgewartet != Abgewartet::Ja)
                ; // told, or the window is closed
            else if (!antwort.ok)
                fehlerMelden(kFehlt, antwort.grund);
            else if (antwort.anzahl == 0)
                fehlerMelden(kLoeschen, kNameFehlt);
            else
                m_dialoge.information(kFehlt,
                                      anfang + QStringLiteral(" Eintrag wurde gelöscht. Programm bitte neu starten."));
            m_fenster.beenden();
        });
}

void Registerbefehle::neuerSchueler()
{
    const auto eingabe = m_dialoge.textEingabe(kNeu, QStringLiteral("Anzeigenname des neu anzulegenden Schülers:"));
    // The name as it will be stored and read back (no blanks around it,
    // composed): "Jörg" typed on a Mac is the "Jörg" registered.
    const QString name = eingabe ? namensform(*eingabe) : QString();
    if (!eingabe || m_fenster.schueler().namensgleich(name)) {
        fehlerMelden(kNeu, QStringLiteral("Anzeigenname existiert schon oder die Aktion wurde abgebrochen. "
                                          "Schüler wurde nicht angelegt."));
        return;
    }
    QString grund;
    if (!Registrierung::nameSpeicherbar(name, m_fenster.schueler().kodierung(), grund)) {
        fehlerMelden(kNeu, grund);
        return;
    }
    const QString pfad = m_dialoge.dateiOeffnen();
    if (pfad.isEmpty()) {
        fehlerMelden(kNeu, kBuchFehlt);
        return;
    }
    // Checked as the reading will open it: a file that is no exercise book
    // is refused now, not confirmed and then reported by the next refresh.
    struct Buchpruefung
    {
        bool vorhanden = false;
        bool lesbar = false;
        QString grund;
    };
    auto pruefung = std::make_shared<Buchpruefung>();
    abwarten(
        m_fenster.fenster, m_fenster.kontext, m_dialoge, kNeu, QStringLiteral("Prüfe das Übungsbuch …"),
        QStringLiteral("das Übungsbuch"), false,
        [pfad, pruefung] {
            pruefung->vorhanden = QFileInfo(pfad).isFile();
            pruefung->lesbar = pruefung->vorhanden && uebungsbuchLesbar(pfad, pruefung->grund);
        },
        [this, name, pfad, pruefung] { buchGeprueft(name, pfad, pruefung->vorhanden, pruefung->lesbar, pruefung->grund); },
        QStringLiteral(" Schüler wurde nicht angelegt."));
}

void Registerbefehle::buchGeprueft(const QString& name, const QString& pfad, bool vorhanden, bool lesbar,
                                   const QString& grund)
{
    if (!vorhanden) {
        fehlerMelden(kNeu, kBuchFehlt);
        return;
    }
    if (!lesbar) {
        fehlerMelden(kNeu, QStringLiteral("\"%1\" ist kein lesbares Übungsbuch: %2. Schüler wurde nicht angelegt.")
                               .arg(QDir::toNativeSeparators(pfad), grund));
        return;
    }
    amRegister(
        kNeu, true,
        [name, pfad](const Registrierung& r, Registerantwort& a) { a.ok = r.hinzufuegen(name, pfad, a.grund); },
        [this](const Registerantwort& antwort) {
            aenderungBeenden(kNeu, antwort, QStringLiteral("Neuer Schüler erfolgreich angelegt"));
        });
}

void Registerbefehle::mehrereSchuelerAnlegen()
{
    const QStringList pfade = m_dialoge.dateienOeffnen();
    if (pfade.isEmpty())
        return;
    // Each chosen book is opened and compared with every registered one.
    auto vorgeschlagen = std::make_shared<QList<Anlagezeile>>();
    abwarten(
        m_fenster.fenster, m_fenster.kontext, m_dialoge, kMehrere, QStringLiteral("Prüfe die gewählten Übungsbücher …"),
        QStringLiteral("die Übungsbücher"), false,
        [pfade, schueler = m_fenster.schueler(), vorgeschlagen] { *vorgeschlagen = anlagezeilen(pfade, schueler); },
        [this, vorgeschlagen] {
            const auto zeilen = m_dialoge.schuelerAnlegen(*vorgeschlagen, m_fenster.schueler());
            if (!zeilen)
                return;
            const auto neu = anzulegen(*zeilen);
            if (neu.isEmpty())
                return;
            // The rows were checked when the table was left; the registry
            // checks the names again against the file as it is now, and
            // writes all or none.
            amRegister(
                kMehrere, true,
                [neu](const Registrierung& r, Registerantwort& a) { a.ok = r.alleHinzufuegen(neu, a.grund); },
                [this, anzahl = neu.size()](const Registerantwort& antwort) {
                    aenderungBeenden(kMehrere, antwort,
                                     anzahl == 1 ? QStringLiteral("1 neuer Schüler erfolgreich angelegt")
                                                 : QStringLiteral("%1 neue Schüler erfolgreich angelegt").arg(anzahl));
                });
        });
}

void Registerbefehle::aenderungBeenden(const QString& titel, const Registerantwort& antwort, const QString& erfolg)
{
    if (!antwort.ok) {
        abgelehnt(titel, antwort.grund);
        return;
    }
    m_fenster.refresh([this, titel, erfolg] { m_dialoge.information(titel, erfolg); });
}

void Registerbefehle::abgelehnt(const QString& titel, const QString& grund)
{
    fehlerMelden(titel, grund);
    registerAbgleichen();
}

void Registerbefehle::fehlerMelden(const QString& titel, const QString& grund) const
{
    m_dialoge.information(titel, alsFehler(grund));
}

// After a change that failed or was refused: the window shows the registry
// as the file now holds it, which may differ from what was shown when the
// command began (another program, an edit by hand).
void Registerbefehle::registerAbgleichen()
{
    auto jetzt = std::make_shared<SchuelerVerzeichnis>();
    // A file that cannot be read has just been reported; nothing to show.
    amRegister(
        QStringLiteral("Korvanta Supervisor"), false,
        [jetzt](const Registrierung& r, Registerantwort& a) { a.ok = r.laden(*jetzt, a.grund); },
        [this, jetzt](const Registerantwort& antwort) {
            if (antwort.ok && jetzt->eintraege() != m_fenster.schueler().eintraege())
                m_fenster.refresh({});
        });
}

void Registerbefehle::schuelerLoeschen(const QString& vorschlag)
{
    const auto eingabe = m_dialoge.textEingabe(kLoeschen, QStringLiteral("Anzeigenname des zu löschenden Schülers:"),
                                               namensanzeige(vorschlag));
    // The name as registered: typed exactly, or in another Unicode form
    // ("Jörg" typed composed for a name a Mac wrote decomposed).
    const std::optional<QString> name = eingabe ? m_fenster.schueler().gleichnamig(*eingabe) : std::nullopt;
    if (!name) {
        fehlerMelden(kLoeschen, kNameFehlt);
        return;
    }
    const QString gesucht = *name;
    // Whether a goal goes with the student, looked up with the key.
    auto mitZiel = std::make_shared<bool>(false);
    amRegister(
        kLoeschen, false,
        [gesucht, mitZiel](const Registrierung& r, Registerantwort& a) {
            a.ok = r.schluesselSuchen(gesucht, a.text, a.grund);
            QHash<QString, qint64> ziele;
            QString grund;
            *mitZiel = a.ok && r.zieleLaden(ziele, grund) && ziele.contains(gesucht);
        },
        [this, gesucht, mitZiel](const Registerantwort& antwort) {
            if (!antwort.ok || antwort.text.isEmpty()) {
                abgelehnt(kLoeschen, antwort.ok ? kNameFehlt : antwort.grund);
                return;
            }
            if (!m_dialoge.frage(kLoeschen, QStringLiteral("Den Schüler ") + namensanzeige(gesucht)
                                                + QStringLiteral(" wirklich löschen?")
                                                + (*mitZiel ? QStringLiteral(" Sein Wochenziel wird mit gelöscht.")
                                                            : QString()))) {
                m_dialoge.information(kLoeschen, QStringLiteral("Schüler NICHT gelöscht."));
                return;
            }
            // The file as it is now, not as it was before the question: an
            // edit made meanwhile stays, and every entry of the name goes.
            amRegister(
                kLoeschen, true,
                [gesucht](const Registrierung& r, Registerantwort& a) {
                    a.ok = r.entfernen(gesucht, a.anzahl, a.grund);
                },
                [this, gesucht](Registerantwort antwort) {
                    if (antwort.ok && antwort.anzahl == 0) {
                        // Gone meanwhile (another program, an edit by hand).
                        antwort.ok = false;
                        antwort.grund = kNameFehlt;
                    }
                    aenderungBeenden(kLoeschen, antwort, namensanzeige(gesucht) + QStringLiteral(" gelöscht."));
                });
        });
}
