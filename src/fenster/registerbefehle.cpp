/*
 * Carries each command from its question to its closing box in short steps chained by callbacks.
 * Input is asked for and checked first; then a lambda does the registry work beside the window's
 * thread, and a second lambda takes up the answer. The work lambdas hold copies or shared results
 * and touch no member, while the follow-up lambdas use this. Changes to the student entries end in
 * aenderungBeenden, which either announces the success or reports the refusal and compares the
 * window with the file. Goals, marks and notes end in zieleGeaendert instead, and the missing-book
 * offer ends in beendenVerlangt.
 */
#include "fenster/registerbefehle.h"

#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/ohnezuwarten.h"
#include "formate/meldung.h"
#include "lesen/anlagepruefung.h"
#include "lesen/datenbankabfrage.h"
#include "register/anlageliste.h"
#include "register/besprechungsdatei.h"
#include "register/namensregeln.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace {

const QString kNeu = QStringLiteral("Neuen Schüler anlegen");
const QString kLoeschen = QStringLiteral("Schüler löschen");
const QString kMehrere = QStringLiteral("Mehrere Schüler anlegen");
const QString kFehlt = QStringLiteral("Datenbankfile existiert nicht");
// Ends with the sentence that no student was created, so buchPruefen shows it without adding its
// nachsatz.
const QString kBuchFehlt =
    QStringLiteral("Datenbankfile existiert nicht oder die Aktion wurde abgebrochen. Schüler wurde nicht angelegt.");
const QString kNameFehlt = QStringLiteral("Schülername existiert nicht.");
// Title of the boxes for notes as well as for marks.
const QString kBesprochen = QStringLiteral("Besprochen");
const QString kUmbenennen = QStringLiteral("Schüler umbenennen");
const QString kBuchAendern = QStringLiteral("Übungsbuch ändern");
const QString kKeinerGewaehlt = QStringLiteral("Bitte zuerst einen Schüler in der Liste wählen.");

// What goes with a deleted student, said after the question.
QString wasMitgeht(bool ziel, bool besprechung)
{
    // The double case has to be tested first: with the single tests ahead of it, a student with
    // both would be told only about the goal.
    if (ziel && besprechung)
        return QStringLiteral(" Sein Wochenziel und seine Besprechung werden mit gelöscht.");
    if (ziel)
        return QStringLiteral(" Sein Wochenziel wird mit gelöscht.");
    if (besprechung)
        return QStringLiteral(" Seine Besprechung wird mit gelöscht.");
    // Empty, so the question ends after "wirklich löschen?".
    return {};
}

} // namespace

// Keeps zugang and schueler as references, so both must outlive this object; the commands thereby
// see the window's registry as it is when they run. An empty heute is allowed: the current date is
// used then.
Registerbefehle::Registerbefehle(const Registerzugang& zugang, const SchuelerVerzeichnis& schueler,
                                 std::function<QDate()> heute, QObject* eltern)
    : QObject(eltern)
    , m_zugang(zugang)
    , m_schueler(schueler)
    , m_heute(std::move(heute))
    , m_dialoge(zugang.dialoge())
{
}

// True means that the change was handed over, not that it is written. A later failure comes as a
// box from the callback, after this method has returned.
bool Registerbefehle::wochenzielSetzen(const QStringList& namen, std::optional<QString> text, qint64 bisher)
{
    const QString titel = QStringLiteral("Wochenziel");
    if (namen.isEmpty())
        return false;
    // No text and empty text differ: without a value the tutor is asked, while an empty one is an
    // answer and stands for no goal.
    if (!text) {
        const QString wer =
            namen.size() == 1 ? namensanzeige(namen.first()) : QStringLiteral("%1 Schüler").arg(namen.size());
        // The field starts empty when bisher is 0 or less. Confirming it empty goes on with no
        // goal; cancelling leaves the method below.
        text = m_dialoge.textEingabe(titel,
                                     QStringLiteral("Aufgaben je Woche für %1 (1 bis %2; leer: kein Wochenziel):")
                                         .arg(wer)
                                         .arg(wochenzielHoechstensText()),
                                     bisher > 0 ? QString::number(bisher) : QString());
        if (!text)
            return false;
    }
    // Stays without a value when the text is blank, which is how "kein Wochenziel" reaches
    // zieleSetzen. Otherwise " 12 " becomes 12, while "0", "-3", "1,5" and a number too large for
    // qint64 are refused.
    std::optional<qint64> wochenziel;
    if (!text->trimmed().isEmpty()) {
        bool zahl = false;
        wochenziel = text->trimmed().toLongLong(&zahl);
        if (!zahl || *wochenziel < 1 || *wochenziel > kWochenzielHoechstens) {
            m_zugang.fehlerMelden(titel, QStringLiteral("Ein Wochenziel ist eine ganze Zahl von 1 bis %1 (leer: kein "
                                               "Wochenziel). Es wurde nicht geändert.")
                                    .arg(wochenzielHoechstensText()));
            return false;
        }
    }
    // The day is fixed before the work starts, so a wait that runs past midnight does not shift
    // it.
    const QDate heute = m_heute ? m_heute() : QDate::currentDate();
    m_zugang.amRegister(
        titel, true,
        [namen, wochenziel, heute](const Registrierung& r, Registerantwort& a) {
            a.ok = r.zieleSetzen(namen, wochenziel, a.grund, heute);
        },
        [this, titel](const Registerantwort& antwort) {
            if (!antwort.ok)
                m_zugang.fehlerMelden(titel, antwort.grund);
            // Sent after a refusal too, not only after a written goal.
            emit zieleGeaendert();
        });
    return true;
}

// The success box comes only once the entry is gone from the file.
void Registerbefehle::fehlendesBuch(const QString& name)
{
    // Already carries the error prefix, so the boxes here go straight to m_dialoge; fehlerMelden
    // would put the prefix on a second time.
    const QString anfang =
        alsFehler(QStringLiteral("Datenbankfile für ") + namensanzeige(name) + QStringLiteral(" existiert nicht."));
    if (!m_dialoge.frage(kFehlt, anfang + QStringLiteral(" Soll der Schüler gelöscht werden?"))) {
        m_dialoge.information(kFehlt, QStringLiteral("Der Schüler wird nicht gelöscht. Bitte Programm neu starten, "
                                                     "wenn Datenbankfile vorhanden ist."));
        emit beendenVerlangt();
        return;
    }
    // Uses the variant that reports how the wait ended, because the program has to end in every
    // case. With amRegister a stopped wait would never reach beendenVerlangt.
    m_zugang.amRegisterMitAusgang(
        kFehlt, true,
        [name](const Registrierung& r, Registerantwort& a) { a.ok = r.entfernen(name, a.anzahl, a.grund); },
        [this, anfang](Abgewartet abgewartet, const Registerantwort& antwort) {
            // Has to come before the test of ok: an unfinished wait delivers a default answer with
            // ok false and no reason, which would bring up an error box without a text. An ok
            // answer with anzahl 0 means that the file held no entry of that name.
            if (abgewartet != Abgewartet::Ja)
                ; // told, or the window is closed
            else if (!antwort.ok)
                m_zugang.fehlerMelden(kFehlt, antwort.grund);
            else if (antwort.anzahl == 0)
                m_zugang.fehlerMelden(kLoeschen, kNameFehlt);
            else
                m_dialoge.information(kFehlt,
                                      anfang + QStringLiteral(" Eintrag wurde gelöscht. Programm bitte neu starten."));
            emit beendenVerlangt();
        });
}

// Asks for the name before the book and writes only after both have passed. Each check that fails
// shows a box and ends the command, so nothing has to be undone.
void Registerbefehle::neuerSchueler()
{
    const auto eingabe = m_dialoge.textEingabe(kNeu, QStringLiteral("Anzeigenname des neu anzulegenden Schülers:"));
    // The name as it will be stored and read back (no blanks around it,
    // composed): "Jörg" typed on a Mac is the "Jörg" registered.
    const QString name = eingabe ? namensform(*eingabe) : QString();
    // Cancelling and a name already taken share one box, whose text names both causes.
    if (!eingabe || m_schueler.namensgleich(name)) {
        m_zugang.fehlerMelden(kNeu, QStringLiteral("Anzeigenname existiert schon oder die Aktion wurde abgebrochen. "
                                          "Schüler wurde nicht angelegt."));
        return;
    }
    QString grund;
    // Checked against the registry's encoding before the file dialog, so nobody picks a book for a
    // name that cannot be stored.
    if (!Registrierung::nameSpeicherbar(name, m_schueler.kodierung(), grund)) {
        m_zugang.fehlerMelden(kNeu, grund);
        return;
    }
    const QString pfad = m_dialoge.dateiOeffnen();
    if (pfad.isEmpty()) {
        m_zugang.fehlerMelden(kNeu, kBuchFehlt);
        return;
    }
    // The callback runs after this method has returned, hence name and pfad are captured by value.
    buchPruefen(kNeu, pfad, QStringLiteral(" Schüler wurde nicht angelegt."), [this, name, pfad] {
        m_zugang.amRegister(
            kNeu, true,
            [name, pfad](const Registrierung& r, Registerantwort& a) { a.ok = r.hinzufuegen(name, pfad, a.grund); },
            [this](const Registerantwort& antwort) {
                aenderungBeenden(kNeu, antwort, QStringLiteral("Neuer Schüler erfolgreich angelegt"));
            });
    });
}

// Checked as the reading will open it: a file that is no exercise book is
// refused now, not confirmed and then reported by the next refresh.
void Registerbefehle::buchPruefen(const QString& titel, const QString& pfad, const QString& nachsatz,
                                  std::function<void()> weiter)
{
    struct Buchpruefung
    {
        bool vorhanden = false;
        bool lesbar = false;
        QString grund;
    };
    // Filled by the work and read by the callback. Both lambdas own it, so it outlives this
    // method, which may return before either has run.
    auto pruefung = std::make_shared<Buchpruefung>();
    abwarten(
        m_zugang.fenster(), m_zugang.kontext(), m_dialoge, titel, QStringLiteral("Prüfe das Übungsbuch …"),
        QStringLiteral("das Übungsbuch"), false,
        [pfad, pruefung] {
            // A folder counts as missing, since isFile is false for it. The book is opened only if
            // the file is there, so grund stays empty for a missing one.
            pruefung->vorhanden = QFileInfo(pfad).isFile();
            pruefung->lesbar = pruefung->vorhanden && uebungsbuchLesbar(pfad, pruefung->grund);
        },
        [this, titel, pfad, nachsatz, pruefung, weiter = std::move(weiter)] {
            // Tested before lesbar, which is false for a missing file as well; the other order
            // would call it unreadable with no reason given.
            if (!pruefung->vorhanden) {
                // The title decides the text: kNeu gets the complete kBuchFehlt, while another
                // title gets the short sentence plus nachsatz.
                m_zugang.fehlerMelden(titel, titel == kNeu ? kBuchFehlt
                                                          : QStringLiteral("Datenbankfile existiert nicht.") + nachsatz);
                return;
            }
            if (!pruefung->lesbar) {
                // Both values go into one arg call, which fills the places in a single pass, so a
                // "%2" inside the path stays as it is.
                m_zugang.fehlerMelden(titel, QStringLiteral("\"%1\" ist kein lesbares Übungsbuch: %2.")
                                                     .arg(QDir::toNativeSeparators(pfad), pruefung->grund)
                                                 + nachsatz);
                return;
            }
            weiter();
        },
        nachsatz);
}

// Two waits with the table between them: the first compares the books and proposes rows, the
// second registers what the table returned. Choosing no file, leaving the table without a result
// or having no row to create ends the command without a box.
void Registerbefehle::mehrereSchuelerAnlegen()
{
    const QStringList pfade = m_dialoge.dateienOeffnen();
    if (pfade.isEmpty())
        return;
    // Each chosen book is opened and compared with every registered one.
    auto vorgeschlagen = std::make_shared<QList<Anlagezeile>>();
    // The work gets its own copy of the registry, because the window's may change while the books
    // are being read.
    abwarten(
        m_zugang.fenster(), m_zugang.kontext(), m_dialoge, kMehrere, QStringLiteral("Prüfe die gewählten Übungsbücher …"),
        QStringLiteral("die Übungsbücher"), false,
        [pfade, schueler = m_schueler, vorgeschlagen] { *vorgeschlagen = anlagezeilen(pfade, schueler); },
        [this, vorgeschlagen] {
            // Uses the window's registry as it is now, not the copy the proposals were made from.
            const auto zeilen = m_dialoge.schuelerAnlegen(*vorgeschlagen, m_schueler);
            if (!zeilen)
                return;
            const auto neu = anzulegen(*zeilen);
            if (neu.isEmpty())
                return;
            // The rows were checked when the table was left; the registry
            // checks the names again against the file as it is now, and
            // writes all or none.
            m_zugang.amRegister(
                kMehrere, true,
                [neu](const Registrierung& r, Registerantwort& a) { a.ok = r.alleHinzufuegen(neu, a.grund); },
                [this, anzahl = neu.size()](const Registerantwort& antwort) {
                    // Since all rows or none are written, the number handed over is also the
                    // number registered: 1 gives "1 neuer Schüler", 3 gives "3 neue Schüler".
                    aenderungBeenden(kMehrere, antwort,
                                     anzahl == 1 ? QStringLiteral("1 neuer Schüler erfolgreich angelegt")
                                                 : QStringLiteral("%1 neue Schüler erfolgreich angelegt").arg(anzahl));
                });
        });
}

// The success text is not shown here but travels with the signal, because its box must come after
// the window has been made anew.
void Registerbefehle::aenderungBeenden(const QString& titel, const Registerantwort& antwort, const QString& erfolg)
{
    if (!antwort.ok) {
        abgelehnt(titel, antwort.grund);
        return;
    }
    emit registerGeaendert(titel, erfolg);
}

// Also called directly by schuelerLoeschen, when the look before the question already fails.
void Registerbefehle::abgelehnt(const QString& titel, const QString& grund)
{
    m_zugang.fehlerMelden(titel, grund);
    registerAbgleichen();
}

// After a change that failed or was refused: the window shows the registry
// as the file now holds it, which may differ from what was shown when the
// command began (another program, an edit by hand).
void Registerbefehle::registerAbgleichen()
{
    // The file is loaded into a separate registry; m_schueler is only compared with it and not
    // changed here.
    auto jetzt = std::make_shared<SchuelerVerzeichnis>();
    // A file that cannot be read has just been reported; nothing to show.
    m_zugang.amRegister(
        QStringLiteral("Korvanta Supervisor"), false,
        [jetzt](const Registrierung& r, Registerantwort& a) { a.ok = r.laden(*jetzt, a.grund); },
        [this, jetzt](const Registerantwort& antwort) {
            // Equal entries leave the window alone. Both texts are empty because abgelehnt has
            // already given the reason.
            if (antwort.ok && jetzt->eintraege() != m_schueler.eintraege())
                emit registerGeaendert({}, {});
        });
}

// Runs in three steps: look the entry up, ask, remove. The lookup comes first so that the question
// can say what else will be deleted.
void Registerbefehle::schuelerLoeschen(const QString& vorschlag)
{
    const auto eingabe = m_dialoge.textEingabe(kLoeschen, QStringLiteral("Anzeigenname des zu löschenden Schülers:"),
                                               namensanzeige(vorschlag));
    // The name as registered: typed exactly, or in another Unicode form
    // ("Jörg" typed composed for a name a Mac wrote decomposed).
    const std::optional<QString> name = eingabe ? m_schueler.gleichnamig(*eingabe) : std::nullopt;
    // Reached by cancelling as well as by an unknown name; both get the same box.
    if (!name) {
        m_zugang.fehlerMelden(kLoeschen, kNameFehlt);
        return;
    }
    const QString gesucht = *name;
    // Whether a goal and a mark go with the student, looked up with the key.
    auto mitZiel = std::make_shared<bool>(false);
    auto mitBesprechung = std::make_shared<bool>(false);
    // Passed as a look, not a change, since nothing is written before the question is answered.
    m_zugang.amRegister(
        kLoeschen, false,
        [gesucht, mitZiel, mitBesprechung](const Registrierung& r, Registerantwort& a) {
            a.ok = r.schluesselSuchen(gesucht, a.text, a.grund);
            // Reasons for unreadable goals or marks go into a local grund and leave a.ok alone.
            // Such a file does not stop the deletion; the question merely lacks the sentence about
            // it.
            QHash<QString, qint64> ziele;
            QHash<QString, Besprechung> besprechungen;
            QString grund;
            *mitZiel = a.ok && r.zieleLaden(ziele, grund) && ziele.contains(gesucht);
            *mitBesprechung = a.ok && r.besprechungenLaden(besprechungen, grund) && besprechungen.contains(gesucht);
        },
        [this, gesucht, mitZiel, mitBesprechung](const Registerantwort& antwort) {
            // Two cases are told apart: a failed lookup has its own reason, while a successful one
            // with an empty text means that the file has no such entry.
            if (!antwort.ok || antwort.text.isEmpty()) {
                abgelehnt(kLoeschen, antwort.ok ? kNameFehlt : antwort.grund);
                return;
            }
            if (!m_dialoge.frage(kLoeschen, QStringLiteral("Den Schüler ") + namensanzeige(gesucht)
                                                + QStringLiteral(" wirklich löschen?")
                                                + wasMitgeht(*mitZiel, *mitBesprechung))) {
                // Nothing was attempted, so the window is not compared with the file.
                m_dialoge.information(kLoeschen, QStringLiteral("Schüler NICHT gelöscht."));
                return;
            }
            // The file as it is now, not as it was before the question: an
            // edit made meanwhile stays, and every entry of the name goes.
            m_zugang.amRegister(
                kLoeschen, true,
                [gesucht](const Registrierung& r, Registerantwort& a) {
                    a.ok = r.entfernen(gesucht, a.anzahl, a.grund);
                },
                [this, gesucht](Registerantwort antwort) {
                    // Removing nothing still counts as ok for entfernen. The answer is taken by
                    // value so that it can be turned into a refusal here, which makes
                    // aenderungBeenden report it and reread the file.
                    if (antwort.ok && antwort.anzahl == 0) {
                        // Gone meanwhile (another program, an edit by hand).
                        antwort.ok = false;
                        antwort.grund = kNameFehlt;
                    }
                    aenderungBeenden(kLoeschen, antwort, namensanzeige(gesucht) + QStringLiteral(" gelöscht."));
                });
        });
}

// The function aenderung runs beside the window's thread, so it must carry its values with it and
// touch nothing of the window. An empty list ends here without a write or a signal.
void Registerbefehle::besprechungAendern(const QStringList& namen, std::function<void(Besprechung&)> aenderung)
{
    if (namen.isEmpty())
        return;
    m_zugang.amRegister(
        kBesprochen, true,
        [namen, aenderung](const Registrierung& r, Registerantwort& a) {
            a.ok = r.besprechungenAendern(namen, aenderung, a.grund);
        },
        [this](const Registerantwort& antwort) {
            if (!antwort.ok)
                m_zugang.fehlerMelden(kBesprochen, antwort.grund);
            emit zieleGeaendert();
        });
}

void Registerbefehle::markieren(const QStringList& namen, bool besprochen)
{
    const QDate heute = m_heute ? m_heute() : QDate::currentDate();
    // An invalid date takes the mark away. Only am is set, which keeps the note.
    besprechungAendern(namen, [besprochen, heute](Besprechung& b) { b.am = besprochen ? heute : QDate(); });
}

bool Registerbefehle::notizSetzen(const QString& name, const QString& text)
{
    QString notiz, grund;
    // What gets stored is notiz, as filled in by the check, not the text as typed.
    if (!notizZulaessig(text, notiz, grund)) {
        m_zugang.fehlerMelden(kBesprochen, grund);
        return false;
    }
    besprechungAendern({name}, [notiz](Besprechung& b) { b.notiz = notiz; });
    // As with the goal, true only says that the change is under way; a later refusal comes as a
    // box.
    return true;
}

void Registerbefehle::umbenennen(const QString& name)
{
    // The name must also be in the window's registry, so one that is no longer listed gets the
    // same box as no choice at all.
    if (name.isEmpty() || !m_schueler.enthaelt(name)) {
        m_zugang.fehlerMelden(kUmbenennen, kKeinerGewaehlt);
        return;
    }
    const auto eingabe = m_dialoge.textEingabe(
        kUmbenennen, QStringLiteral("Neuer Anzeigename für %1:").arg(namensanzeige(name)), namensanzeige(name));
    if (!eingabe)
        return;
    const QString neu = namensform(*eingabe);
    // Compared after namensform, so added blanks alone cause no write. A name registered in
    // decomposed form differs from its composed input, though, and goes on to be renamed.
    if (neu == name)
        return;
    QString grund;
    if (!nameZulaessig(neu, grund)) {
        m_zugang.fehlerMelden(kUmbenennen, grund + QStringLiteral(" Der Schüler wurde nicht umbenannt."));
        return;
    }
    m_zugang.amRegister(
        kUmbenennen, true, [name, neu](const Registrierung& r, Registerantwort& a) { a.ok = r.umbenennen(name, neu, a.grund); },
        [this, name, neu](const Registerantwort& antwort) {
            aenderungBeenden(kUmbenennen, antwort,
                             QStringLiteral("%1 heißt jetzt %2.").arg(namensanzeige(name), namensanzeige(neu)));
        });
}

void Registerbefehle::buchAendern(const QString& name)
{
    if (name.isEmpty() || !m_schueler.enthaelt(name)) {
        m_zugang.fehlerMelden(kBuchAendern, kKeinerGewaehlt);
        return;
    }
    const QString pfad = m_dialoge.dateiOeffnen();
    // Cancelling is silent here, unlike in neuerSchueler, where it brings up a box.
    if (pfad.isEmpty())
        return;
    // Begins with a blank because it is joined directly to the sentence before it.
    const QString nachsatz = QStringLiteral(" Das Übungsbuch wurde nicht geändert.");
    buchPruefen(kBuchAendern, pfad, nachsatz, [this, name, pfad] {
        m_zugang.amRegister(
            kBuchAendern, true,
            [name, pfad](const Registrierung& r, Registerantwort& a) { a.ok = r.buchAendern(name, pfad, a.grund); },
            [this, name, pfad](const Registerantwort& antwort) {
                aenderungBeenden(kBuchAendern, antwort,
                                 QStringLiteral("%1 übt jetzt mit \"%2\".")
                                     .arg(namensanzeige(name), QDir::toNativeSeparators(pfad)));
            });
    });
}
