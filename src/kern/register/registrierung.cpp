#include "register/registrierung.h"

#include "dateien/dateiersetzen.h"
#include "dateien/pfadanzeige.h"
#include "dateien/systemgrund.h"
#include "formate/sichtbar.h"
#include "register/besprechungsdatei.h"
#include "register/eintraege.h"
#include "register/namensregeln.h"
#include "register/registersperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

const QString kAbschnitt = QStringLiteral("USER");
// The error texts below spell the separator out as "-#-"; whoever changes it has to change them
// too.
const QString kTrenner = kEintragstrenner;

// The students that a file of these bytes reads as.
std::optional<QList<QPair<QString, QString>>> zuruecklesen(const QByteArray& bytes)
{
    // Takes the same two steps as laden(), iniAusBytes() and schuelerAus(), so a comparison with
    // this result tells what the next load will show. Line and reason of a parse failure are
    // dropped: the callers word their own message.
    IniDokument dokument;
    int zeile = 0;
    QString grund;
    if (!iniAusBytes(bytes, dokument, zeile, grund))
        return std::nullopt;
    return schuelerAus(dokument).eintraege();
}

// Starts with a space because it is appended to a sentence that is already complete.
const QString kNichtAngelegt = QStringLiteral(" Schüler wurde nicht angelegt.");

// The name goes in without sichtbar(): both callers have turned away names with control characters
// before they get here.
QString nameFehler(const QString& name)
{
    return QStringLiteral("Der Anzeigename \"%1\" lässt sich in der Registrierungsdatei nicht speichern "
                          "(dort trennt \"-#-\" den Namen vom Pfad).")
               .arg(name)
         + kNichtAngelegt;
}

} // namespace

QString Registrierung::dateiname()
{
    return QStringLiteral("Korvanta Supervisor.ini");
}

Registrierung::Registrierung(const QString& ordner)
    : m_pfad(QDir(ordner).filePath(dateiname()))
{
}

bool Registrierung::sicherstellen(QString& grund) const
{
    if (QFileInfo(m_pfad).isFile())
        return true;
    return gesperrt(grund, [&](const QString& echt) {
        if (QFileInfo(echt).isFile())
            return true; // another program made it meanwhile
        IniDokument leer;
        leer.abschnitte.append(IniAbschnitt{kAbschnitt, {}});
        return schreiben(echt, leer, grund);
    });
}


bool Registrierung::echteDateiFinden(QString& echt, QString& grund, bool zumAendern) const
{
    QString warum;
    if (ersetzbareDatei(m_pfad, echt, warum))
        return true;
    // Never opened: a FIFO would block the read for good.
    grund = zumAendern ? QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geschrieben werden (%2). "
                                         "Sie wurde nicht verändert.")
                              .arg(pfadFuerAnzeige(m_pfad), warum)
                        : QStringLiteral("Die Registrierungsdatei kann nicht gelesen werden: %1. Sie wird nicht "
                                         "verändert.")
                              .arg(warum);
    return false;
}

bool Registrierung::gesperrt(QString& grund, const std::function<bool(const QString& echt)>& arbeit) const
{
    QString echt;
    if (!echteDateiFinden(echt, grund, true))
        return false;
    Registersperre sperre(echt);
    return sperre.nehmen(m_pfad, grund) && arbeit(echt);
}

bool Registrierung::aendern(QString& grund, const Aenderung& aenderung) const
{
    return gesperrt(grund, [&](const QString& echt) {
        // A change works on the file as it is; a file that is not there
        // (removed by hand, or replaced by a program that does not replace
        // files in one step) is no empty registry to write back.
        if (!QFileInfo::exists(echt)) {
            grund = QStringLiteral("Die Registrierungsdatei \"%1\" fehlt (gelöscht oder umbenannt, während "
                                    "das Programm lief). Bitte das Programm neu starten.")
                         .arg(pfadFuerAnzeige(m_pfad));
            return false;
        }
        IniDokument dokument;
        return dateiLesen(echt, dokument, grund) && aenderung(echt, dokument);
    });
}

bool Registrierung::lesen(IniDokument& dokument, QString& grund) const
{
    dokument = IniDokument{};
    const QFileInfo info(m_pfad);
    if (!info.exists() && !info.isSymLink())
        return true; // a file removed by hand reads as an empty registry
    QString echt;
    return echteDateiFinden(echt, grund, false) && dateiLesen(echt, dokument, grund);
}

bool Registrierung::dateiLesen(const QString& echt, IniDokument& dokument, QString& grund) const
{
    dokument = IniDokument{};
    QFile datei(echt);
    if (!datei.open(QIODevice::ReadOnly)) {
        grund = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht gelesen werden (%2).")
                     .arg(pfadFuerAnzeige(m_pfad), aufDeutsch(datei.errorString()));
        return false;
    }
    int zeile = 0;
    QString warum;
    if (!iniAusBytes(datei.readAll(), dokument, zeile, warum)) {
        grund = zeile == 0 ? QStringLiteral("Die Registrierungsdatei \"%1\" enthält ungültige Zeichen und "
                                             "wird nicht verändert.")
                                  .arg(pfadFuerAnzeige(m_pfad))
                            : QStringLiteral("Die Registrierungsdatei \"%1\" ist fehlerhaft (Zeile %2: %3) "
                                             "und wird nicht verändert.")
                                  .arg(pfadFuerAnzeige(m_pfad))
                                  .arg(zeile)
                                  .arg(warum);
        return false;
    }
    return true;
}

bool Registrierung::schreiben(const QString& echt, const IniDokument& dokument, QString& grund) const
{
    QByteArray bytes;
    return iniKodieren(dokument, bytes, grund) && bytesSchreiben(echt, bytes, grund);
}

bool Registrierung::bytesSchreiben(const QString& echt, const QByteArray& bytes, QString& grund) const
{
    QString warum;
    if (!dateiErsetzen(echt, bytes, warum, m_schreibgeraet)) {
        grund = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geschrieben werden (%2). Sie "
                                "wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(m_pfad), warum);
        return false;
    }
    return true;
}

bool Registrierung::laden(SchuelerVerzeichnis& schueler, QString& grund) const
{
    IniDokument dokument;
    if (!lesen(dokument, grund)) {
        schueler = SchuelerVerzeichnis{};
        return false;
    }
    schueler = schuelerAus(dokument);
    return true;
}

bool Registrierung::schluesselSuchen(const QString& name, QString& schluessel, QString& grund) const
{
    schluessel.clear();
    IniDokument gelesen;
    if (!lesen(gelesen, grund))
        return false;
    if (const IniAbschnitt* user = gelesen.abschnitt(kAbschnitt)) {
        for (const auto& e : user->eintraege) {
            if (anzeigename(e.wert) == name) {
                schluessel = e.schluessel;
                break;
            }
        }
    }
    return true;
}

bool Registrierung::nameSpeicherbar(const QString& name, const Textkodierung& kodierung, QString& grund)
{
    if (!nameZulaessig(name, grund)) {
        grund += kNichtAngelegt;
        return false;
    }
    IniDokument probe;
    probe.kodierung = kodierung;
    probe.abschnitte.append(IniAbschnitt{kAbschnitt, {IniEintrag{QStringLiteral("0"), registerwert(name, QStringLiteral("x"))}}});
    QByteArray bytes;
    if (!iniKodieren(probe, bytes, grund)) {
        grund += kNichtAngelegt;
        return false;
    }
    const auto gelesen = zuruecklesen(bytes);
    if (!gelesen || gelesen->size() != 1 || gelesen->first().first != name) {
        grund = nameFehler(name);
        return false;
    }
    return true;
}

bool Registrierung::hinzufuegen(const QString& name, const QString& pfad, QString& grund) const
{
    return anlegen({{name, pfad}}, true, grund);
}

bool Registrierung::alleHinzufuegen(const QList<QPair<QString, QString>>& neu, QString& grund) const
{
    return anlegen(neu, false, grund);
}

bool Registrierung::anlegen(const QList<QPair<QString, QString>>& eingabe, bool einzeln, QString& grund) const
{
    // Stored as typed names are stored (composed, no blanks around them),
    // whoever calls.
    QList<QPair<QString, QString>> neu;
    for (const auto& [name, pfad] : eingabe)
        neu.append({namensform(name), pfad});
    return aendern(grund, [&](const QString& echt, IniDokument& dokument) {
        const SchuelerVerzeichnis vorher = schuelerAus(dokument);
        QSet<QString> namen;
        for (const auto& [name, pfad] : neu) {
            QString warum;
            if (!nameZulaessig(name, warum))
                return nameSpeicherbar(name, dokument.kodierung, grund);
            // "Jörg" composed or not is one name to the eye: never two
            // students.
            if (vorher.namensgleich(name) || namen.contains(namensschluessel(name))) {
                grund = einzeln
                           ? QStringLiteral("Anzeigenname existiert schon oder die Aktion wurde abgebrochen.")
                                 + kNichtAngelegt
                           : QStringLiteral("Der Anzeigename \"%1\" existiert schon. Kein Schüler wurde "
                                            "angelegt.")
                                 .arg(name);
                return false;
            }
            namen.insert(namensschluessel(name));
        }
        IniAbschnitt* user = dokument.abschnitt(kAbschnitt);
        if (!user) {
            dokument.abschnitte.append(IniAbschnitt{kAbschnitt, {}});
            user = &dokument.abschnitte.last();
        }
        for (const auto& [name, pfad] : neu) {
            // The key is the number of entries; in a file edited by hand that key
            // may be taken, and no entry may be overwritten: take the next free
            // number.
            qsizetype nummer = user->eintraege.size();
            while (user->indexVon(QString::number(nummer)) >= 0)
                ++nummer;
            user->eintraege.append(IniEintrag{QString::number(nummer), registerwert(name, pfad)});
        }

        // A goal or mark of a deleted student of the same name (the program
        // ended between the files of the deletion) is none of the new one's.
        QStringList neueNamen;
        for (const auto& eintrag : neu)
            neueNamen << eintrag.first;
        if (!verwaisteEintraegeEntfernen(echt, neueNamen, grund)) {
            grund += einzeln ? kNichtAngelegt : QStringLiteral(" Kein Schüler wurde angelegt.");
            return false;
        }

        QByteArray bytes;
        if (!iniKodieren(dokument, bytes, grund)) {
            grund += einzeln ? kNichtAngelegt : QStringLiteral(" Kein Schüler wurde angelegt.");
            return false;
        }
        // What the file will say is what is confirmed: read it back before it
        // replaces the old one.
        auto erwartet = vorher.eintraege();
        erwartet.append(neu);
        const auto gelesen = zuruecklesen(bytes);
        if (!gelesen || *gelesen != erwartet) {
            grund = QStringLiteral("Anzeigename und Pfad lassen sich in der Registrierungsdatei nicht "
                                    "so speichern, dass alle Einträge unverändert bleiben.")
                   + kNichtAngelegt;
            // Name the first new entry that does not read back as itself.
            if (gelesen && gelesen->size() == erwartet.size()) {
                for (qsizetype i = vorher.size(); i < erwartet.size(); ++i) {
                    if ((*gelesen)[i].first != erwartet[i].first) {
                        grund = nameFehler(erwartet[i].first);
                        break;
                    }
                    if ((*gelesen)[i].second != erwartet[i].second) {
                        grund = QStringLiteral("Der Pfad \"%1\" lässt sich in der Registrierungsdatei nicht "
                                                "speichern (dort trennt \"-#-\" den Namen vom Pfad).")
                                     .arg(erwartet[i].second)
                               + kNichtAngelegt;
                        break;
                    }
                }
            }
            return false;
        }
        return bytesSchreiben(echt, bytes, grund);
    });
}

namespace {

// The files beside the registry that hold an entry per student, as one
// deletion, renaming or new student sees them.
struct Begleiter
{
    Zieldatei ziele;
    Besprechungsdatei besprechungen;
    QHash<QString, qint64> zielwerte;
    QHash<QString, Besprechung> besprechungswerte;

    Begleiter(const QString& registry, const Schreibgeraet& geraet)
        : ziele(Zieldatei::bei(registry), geraet)
        , besprechungen(Besprechungsdatei::bei(registry), geraet)
    {
    }

    // Both read; false with the reason when one cannot be (then nobody can
    // say whether an entry of the name is there). wozu: what is to be done
    // with it ("entfernen", "übertragen").
    bool lesen(const QString& wozu, QString& grund)
    {
        QString warum;
        if (!ziele.lesen(zielwerte, warum)) {
            grund = QStringLiteral("ob ein Wochenziel zu %1 ist, lässt sich nicht sagen. %2").arg(wozu, warum);
            return false;
        }
        if (!besprechungen.lesen(besprechungswerte, warum)) {
            grund = QStringLiteral("ob eine Besprechung zu %1 ist, lässt sich nicht sagen. %2").arg(wozu, warum);
            return false;
        }
        return true;
    }

    // Whether the files that hold an entry of name can be written now.
    bool aenderbar(const QString& name, const QString& wozu, QString& grund) const
    {
        QString echt, warum;
        if (zielwerte.contains(name) && !ersetzenMoeglich(ziele.pfad(), echt, warum)) {
            grund = QStringLiteral("sein Wochenziel lässt sich nicht %1 (%2)").arg(wozu, warum);
            return false;
        }
        if (besprechungswerte.contains(name) && !ersetzenMoeglich(besprechungen.pfad(), echt, warum)) {
            grund = QStringLiteral("seine Besprechung lässt sich nicht %1 (%2)").arg(wozu, warum);
            return false;
        }
        return true;
    }

    // The entries of name removed; what cannot be removed now (the disk
    // filled) belongs to no registered student and goes when the name is
    // registered again.
    void entfernen(const QString& name) const
    {
        QString warum;
        if (zielwerte.contains(name))
            (void)ziele.aendern({name}, std::nullopt, warum);
        if (besprechungswerte.contains(name))
            (void)besprechungen.aendern({name}, [](Besprechung& b) { b = {}; }, warum);
    }
};

// Where changing one entry in place stopped: its text could not be formed,
// or it does not read back as intended.
enum class Eintragsschritt { Fertig, Kodieren, Zuruecklesen };

// name's entry in the registry's document given the name neuerName and the
// path neuerPfad in place (same key, same place; wert makes its new value),
// and the document encoded into bytes, which must read back as the entries
// of vorher with that one changed. warum: why it could not be encoded.
Eintragsschritt eintragErsetzen(IniDokument& dokument, const SchuelerVerzeichnis& vorher, const QString& name,
                                const QString& neuerName, const QString& neuerPfad,
                                const std::function<QString(const QString&)>& wert, QByteArray& bytes, QString& warum)
{
    QList<QPair<QString, QString>> erwartet;
    for (const auto& [n, p] : vorher.eintraege())
        erwartet.append(n == name ? qMakePair(neuerName, neuerPfad) : qMakePair(n, p));
    for (IniEintrag& e : dokument.abschnitt(kAbschnitt)->eintraege) {
        if (anzeigename(e.wert) == name)
            e.wert = wert(e.wert);
    }
    if (!iniKodieren(dokument, bytes, warum))
        return Eintragsschritt::Kodieren;
    const auto gelesen = zuruecklesen(bytes);
    return gelesen && *gelesen == erwartet ? Eintragsschritt::Fertig : Eintragsschritt::Zuruecklesen;
}

} // namespace

bool Registrierung::entfernen(const QString& name, qsizetype& entfernt, QString& grund) const
{
    entfernt = 0;
    return aendern(grund, [&](const QString& echt, IniDokument& dokument) {
        IniAbschnitt* user = dokument.abschnitt(kAbschnitt);
        if (!user)
            return true;
        const qsizetype anzahl = user->entfernen([&](const IniEintrag& e) { return anzeigename(e.wert) == name; });
        if (anzahl == 0)
            return true;
        neuNummerieren(*user);
        const QString kopf = QStringLiteral("\"%1\" wurde nicht gelöscht: ").arg(sichtbar(name));
        const QString unveraendert = QStringLiteral(". Die Registrierungsdatei wurde nicht verändert.");
        // The goal and the mark go with their student. The registry changes
        // first, then the files beside it: a program that ends between them
        // (killed, the window closed while a share takes its time) leaves
        // entries that belong to no registered student, and such entries are
        // removed before a student of that name is registered again
        // (anlegen). So whatever moment the program ends at, the student
        // keeps them or is gone, and no later student inherits them. What
        // would stop them from going is looked at before anything changes.
        Begleiter begleiter(echt, m_schreibgeraet);
        QString warum;
        const QString wozu = QStringLiteral("entfernen");
        if (!begleiter.lesen(wozu, warum) || !begleiter.aenderbar(name, wozu, warum)) {
            grund = kopf + warum + unveraendert;
            return false;
        }
        if (!schreiben(echt, dokument, grund))
            return false;
        entfernt = anzahl;
        begleiter.entfernen(name);
        return true;
    });
}

bool Registrierung::umbenennen(const QString& alt, const QString& eingabe, QString& grund) const
{
    const QString neu = namensform(eingabe);
    const QString kopf = QStringLiteral("\"%1\" wurde nicht umbenannt: ").arg(sichtbar(alt));
    return aendern(grund, [&](const QString& echt, IniDokument& dokument) {
        const SchuelerVerzeichnis vorher = schuelerAus(dokument);
        if (!vorher.enthaelt(alt)) {
            grund = kopf + QStringLiteral("der Name ist nicht (mehr) eingetragen.");
            return false;
        }
        if (neu == alt)
            return true;
        QString warum;
        if (!nameZulaessig(neu, warum)) {
            grund = kopf + warum;
            return false;
        }
        // Another student's name (also in another Unicode form) is taken;
        // the student's own in another form is his to take.
        for (const QString& n : vorher.namen()) {
            if (n != alt && namensschluessel(n) == namensschluessel(neu)) {
                grund = kopf + QStringLiteral("den Anzeigenamen \"%1\" hat schon ein anderer Schüler.").arg(sichtbar(neu));
                return false;
            }
        }
        QByteArray bytes;
        const auto schritt = eintragErsetzen(
            dokument, vorher, alt, neu, vorher.pfad(alt), [&](const QString& w) { return mitAnderemNamen(w, neu); },
            bytes, warum);
        if (schritt != Eintragsschritt::Fertig) {
            grund = kopf
                  + (schritt == Eintragsschritt::Kodieren
                         ? warum
                         : QStringLiteral("der Name \"%1\" lässt sich in der Registrierungsdatei nicht speichern "
                                          "(dort trennt \"-#-\" den Namen vom Pfad).")
                               .arg(sichtbar(neu)));
            return false;
        }
        // The goal and the mark go with the student, all or nothing across
        // a crash: first they are given to the new name as well (entries
        // of a name nobody has), then the registry says the new name, then
        // the old name's go. A program that ends in between leaves the
        // student with them under one of his names, and the copies under
        // the other belong to no one (removed before that name is
        // registered, see anlegen).
        Begleiter begleiter(echt, m_schreibgeraet);
        const QString wozu = QStringLiteral("übertragen");
        if (!begleiter.lesen(wozu, warum) || !begleiter.aenderbar(alt, wozu, warum)) {
            grund = kopf + warum + QStringLiteral(". Die Registrierungsdatei wurde nicht verändert.");
            return false;
        }
        if (begleiter.zielwerte.contains(alt) || begleiter.zielwerte.contains(neu)) {
            if (begleiter.ziele.uebertragen(alt, neu, false, warum) != Zieldatei::Schritt::Fertig) {
                grund = kopf + QStringLiteral("sein Wochenziel lässt sich nicht übertragen (%1). Die "
                                              "Registrierungsdatei wurde nicht verändert.")
                                   .arg(warum);
                return false;
            }
        }
        if (begleiter.besprechungswerte.contains(alt) || begleiter.besprechungswerte.contains(neu)) {
            if (begleiter.besprechungen.uebertragen(alt, neu, false, warum) != Besprechungsdatei::Schritt::Fertig) {
                grund = kopf + QStringLiteral("seine Besprechung lässt sich nicht übertragen (%1). Die "
                                              "Registrierungsdatei wurde nicht verändert.")
                                   .arg(warum);
                return false;
            }
        }
        if (!bytesSchreiben(echt, bytes, grund))
            return false;
        begleiter.entfernen(alt);
        return true;
    });
}

bool Registrierung::buchAendern(const QString& name, const QString& pfad, QString& grund) const
{
    const QString kopf = QStringLiteral("Das Übungsbuch von \"%1\" wurde nicht geändert: ").arg(sichtbar(name));
    return aendern(grund, [&](const QString& echt, IniDokument& dokument) {
        const SchuelerVerzeichnis vorher = schuelerAus(dokument);
        if (!vorher.enthaelt(name)) {
            grund = kopf + QStringLiteral("der Name ist nicht (mehr) eingetragen.");
            return false;
        }
        QByteArray bytes;
        QString warum;
        const auto schritt = eintragErsetzen(
            dokument, vorher, name, name, pfad, [&](const QString& w) { return mitAnderemPfad(w, pfad); }, bytes,
            warum);
        if (schritt != Eintragsschritt::Fertig) {
            grund = kopf
                  + (schritt == Eintragsschritt::Kodieren
                         ? warum
                         : QStringLiteral("der Pfad \"%1\" lässt sich in der Registrierungsdatei nicht speichern "
                                          "(dort trennt \"-#-\" den Namen vom Pfad).")
                               .arg(sichtbar(pfad)));
            return false;
        }
        return bytesSchreiben(echt, bytes, grund);
    });
}

bool Registrierung::verwaisteEintraegeEntfernen(const QString& echt, const QStringList& namen, QString& grund) const
{
    // A file that cannot be read (Schritt::Lesen) shows nothing to anyone;
    // nothing is inherited from it while it stays so.
    const Begleiter begleiter(echt, m_schreibgeraet);
    QString warum;
    const auto schritt = begleiter.ziele.aendern(namen, std::nullopt, warum);
    if (schritt != Zieldatei::Schritt::Fertig && schritt != Zieldatei::Schritt::Lesen) {
        grund = QStringLiteral("Die Datei der Wochenziele \"%1\" hält noch ein Wochenziel eines gelöschten "
                                "Schülers gleichen Namens, das sich nicht entfernen lässt (%2).")
                     .arg(pfadFuerAnzeige(begleiter.ziele.pfad()), warum);
        return false;
    }
    const auto weg = begleiter.besprechungen.aendern(namen, [](Besprechung& b) { b = {}; }, warum);
    if (weg != Besprechungsdatei::Schritt::Fertig && weg != Besprechungsdatei::Schritt::Lesen) {
        grund = QStringLiteral("Die Datei der Besprechungen \"%1\" hält noch eine Besprechung eines gelöschten "
                                "Schülers gleichen Namens, die sich nicht entfernen lässt (%2).")
                     .arg(pfadFuerAnzeige(begleiter.besprechungen.pfad()), warum);
        return false;
    }
    return true;
}

QString Registrierung::zieldateiname()
{
    return Zieldatei::dateiname();
}

// Follows a link like the changes do, so goals are read from the same file that entfernen() and
// zieleSetzen() write. If the real file cannot be determined, the path beside m_pfad is used and
// the reason dropped.
QString Registrierung::zieldateipfad() const
{
    QString echt, warum;
    return Zieldatei::bei(ersetzbareDatei(m_pfad, echt, warum) ? echt : m_pfad);
}

bool Registrierung::zieleLaden(QHash<QString, qint64>& ziele, QString& grund, QHash<QString, QDate>* seit) const
{
    return Zieldatei(zieldateipfad()).lesen(ziele, grund, nullptr, seit);
}

QString Registrierung::besprechungsdateiname()
{
    return Besprechungsdatei::dateiname();
}

QString Registrierung::besprechungsdateipfad() const
{
    QString echt, warum;
    return Besprechungsdatei::bei(ersetzbareDatei(m_pfad, echt, warum) ? echt : m_pfad);
}

bool Registrierung::besprechungenLaden(QHash<QString, Besprechung>& besprechungen, QString& grund) const
{
    return Besprechungsdatei(besprechungsdateipfad()).lesen(besprechungen, grund);
}

namespace {

// Whether every one of namen is registered in the registry's document; else
// the reason, after kopf.
bool alleEingetragen(const IniDokument& schuelerdatei, const QStringList& namen, const QString& kopf, QString& grund)
{
    const SchuelerVerzeichnis schueler = schuelerAus(schuelerdatei);
    for (const QString& name : namen) {
        if (!schueler.enthaelt(name)) {
            grund = kopf + QStringLiteral("\"%1\" ist nicht eingetragen.").arg(sichtbar(name));
            return false;
        }
    }
    return true;
}

// A change of a file beside the registry (at pfad) that stopped at schritt,
// as the sentence after kopf: warum is what the file said, unspeicherbar
// what its text cannot hold. True when the change is done.
bool begleitaenderungBeendet(Begleitschritt schritt, const QString& kopf, const QString& unspeicherbar,
                             const QString& pfad, const QString& warum, QString& grund)
{
    switch (schritt) {
    case Begleitschritt::Fertig:
        return true;
    case Begleitschritt::Lesen:
        grund = kopf + warum + QStringLiteral(". Sie wird nicht verändert.");
        break;
    case Begleitschritt::Kodieren:
        grund = warum;
        break;
    case Begleitschritt::Zuruecklesen:
        grund = kopf + unspeicherbar;
        break;
    case Begleitschritt::Schreiben:
        grund = kopf + QStringLiteral("die Datei \"%1\" kann nicht geschrieben werden (%2). Sie wurde nicht verändert.")
                           .arg(pfadFuerAnzeige(pfad), warum);
        break;
    }
    return false;
}

} // namespace

bool Registrierung::besprechungenAendern(const QStringList& namen, const Besprechungsdatei::Aenderung& aenderung,
                                         QString& grund) const
{
    const QString kopf = QStringLiteral("Die Besprechung wurde nicht geändert: ");
    return aendern(grund, [&](const QString& registry, IniDokument& schuelerdatei) {
        if (!alleEingetragen(schuelerdatei, namen, kopf, grund))
            return false;
        const Besprechungsdatei datei(Besprechungsdatei::bei(registry), m_schreibgeraet);
        QString warum;
        const Begleitschritt schritt = datei.aendern(namen, aenderung, warum);
        return begleitaenderungBeendet(
            schritt, kopf, QStringLiteral("die Notiz lässt sich in der Datei der Besprechungen nicht speichern."),
            datei.pfad(), warum, grund);
    });
}

bool Registrierung::zieleSetzen(const QStringList& namen, std::optional<qint64> wochenziel, QString& grund,
                                QDate heute) const
{
    const QString kopf = QStringLiteral("Das Wochenziel wurde nicht geändert: ");
    if (wochenziel && (*wochenziel < 1 || *wochenziel > kWochenzielHoechstens)) {
        grund = kopf + QStringLiteral("ein Wochenziel ist eine ganze Zahl von 1 bis %1.").arg(wochenzielHoechstensText());
        return false;
    }
    return aendern(grund, [&](const QString& registry, IniDokument& schuelerdatei) {
        if (!alleEingetragen(schuelerdatei, namen, kopf, grund))
            return false;
        const Zieldatei ziele(Zieldatei::bei(registry), m_schreibgeraet);
        QString warum;
        const Begleitschritt schritt = ziele.aendern(namen, wochenziel, warum, nullptr, nullptr, heute);
        return begleitaenderungBeendet(
            schritt, kopf, QStringLiteral("der Name lässt sich in der Datei der Wochenziele nicht speichern."),
            ziele.pfad(), warum, grund);
    });
}

SchuelerVerzeichnis schuelerAus(const IniDokument& dokument)
{
    SchuelerVerzeichnis schueler;
    // Carried along so that a new name can be tried in the file's own encoding with
    // nameSpeicherbar().
    schueler.setKodierung(dokument.kodierung);
    if (const IniAbschnitt* user = dokument.abschnitt(kAbschnitt)) {
        for (const auto& e : user->eintraege) {
            // A value without "-#-" is a student with an empty path, so the
            // missing-book prompt offers to remove the entry.
            const QStringList teile = iniWertAufloesen(e.wert).split(kTrenner);
            // value() gives an empty string for a part that is missing. Parts after the second are
            // dropped, "A-#-B-#-C" giving name "A" and path "B"; the read-back in anlegen() relies
            // on that loss to notice a separator inside a name or path.
            schueler.setzen(teile.value(0), teile.value(1));
        }
    }
    return schueler;
}

