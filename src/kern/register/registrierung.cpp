#include "register/registrierung.h"

#include "dateien/dateiersetzen.h"
#include "dateien/pfadanzeige.h"
#include "dateien/systemgrund.h"
#include "formate/sichtbar.h"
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
const QString kTrenner = kEintragstrenner;

// The students that a file of these bytes reads as.
std::optional<QList<QPair<QString, QString>>> zuruecklesen(const QByteArray& bytes)
{
    IniDokument dokument;
    int zeile = 0;
    QString grund;
    if (!iniAusBytes(bytes, dokument, zeile, grund))
        return std::nullopt;
    return schuelerAus(dokument).eintraege();
}

const QString kNichtAngelegt = QStringLiteral(" Schüler wurde nicht angelegt.");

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

        // A goal of a deleted student of the same name (the program ended
        // between the two files of the deletion) is no goal of the new one.
        QStringList neueNamen;
        for (const auto& eintrag : neu)
            neueNamen << eintrag.first;
        if (!verwaisteZieleEntfernen(echt, neueNamen, grund)) {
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
        // The goal goes with its student. The registry changes first, then
        // the goals file: a program that ends between the two (killed, the
        // window closed while a share takes its time) leaves a goal that
        // belongs to no registered student, and such a goal is removed before
        // a student of that name is registered again (anlegen). So whatever
        // moment the program ends at, the student keeps his goal or is gone,
        // and no later student inherits it. What would stop the goal from
        // going is looked at before anything changes.
        const Zieldatei ziele(Zieldatei::bei(echt), m_schreibgeraet);
        QHash<QString, qint64> bisher;
        QString warum;
        if (!ziele.lesen(bisher, warum)) {
            grund = kopf + QStringLiteral("ob ein Wochenziel zu entfernen ist, lässt sich nicht sagen. %1. Die "
                                           "Registrierungsdatei wurde nicht verändert.")
                                .arg(warum);
            return false;
        }
        QString zieleEcht;
        if (bisher.contains(name) && !ersetzenMoeglich(ziele.pfad(), zieleEcht, warum)) {
            grund = kopf + QStringLiteral("sein Wochenziel lässt sich nicht aus der Datei \"%1\" entfernen (%2). "
                                           "Die Registrierungsdatei wurde nicht verändert.")
                                .arg(pfadFuerAnzeige(ziele.pfad()), warum);
            return false;
        }
        if (!schreiben(echt, dokument, grund))
            return false;
        entfernt = anzahl;
        // The student is gone; a goal that cannot be removed now (the disk
        // filled) belongs to no one and goes when the name is registered
        // again.
        if (bisher.contains(name))
            (void)ziele.aendern({name}, std::nullopt, warum);
        return true;
    });
}

bool Registrierung::verwaisteZieleEntfernen(const QString& echt, const QStringList& namen, QString& grund) const
{
    const Zieldatei ziele(Zieldatei::bei(echt), m_schreibgeraet);
    QString warum;
    switch (ziele.aendern(namen, std::nullopt, warum)) {
    case Zieldatei::Schritt::Fertig:
    case Zieldatei::Schritt::Lesen:
        // A goals file that cannot be read shows no goal to anyone; nothing
        // is inherited from it while it stays so.
        return true;
    case Zieldatei::Schritt::Kodieren:
    case Zieldatei::Schritt::Zuruecklesen:
    case Zieldatei::Schritt::Schreiben:
        break;
    }
    grund = QStringLiteral("Die Datei der Wochenziele \"%1\" hält noch ein Wochenziel eines gelöschten Schülers "
                            "gleichen Namens, das sich nicht entfernen lässt (%2).")
                 .arg(pfadFuerAnzeige(ziele.pfad()), warum);
    return false;
}

QString Registrierung::zieldateiname()
{
    return Zieldatei::dateiname();
}

QString Registrierung::zieldateipfad() const
{
    QString echt, warum;
    return Zieldatei::bei(ersetzbareDatei(m_pfad, echt, warum) ? echt : m_pfad);
}

bool Registrierung::zieleLaden(QHash<QString, qint64>& ziele, QString& grund, QHash<QString, QDate>* seit) const
{
    return Zieldatei(zieldateipfad()).lesen(ziele, grund, nullptr, seit);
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
        const SchuelerVerzeichnis schueler = schuelerAus(schuelerdatei);
        for (const QString& name : namen) {
            if (!schueler.enthaelt(name)) {
                grund = kopf + QStringLiteral("\"%1\" ist nicht eingetragen.").arg(sichtbar(name));
                return false;
            }
        }
        const Zieldatei ziele(Zieldatei::bei(registry), m_schreibgeraet);
        QString warum;
        switch (ziele.aendern(namen, wochenziel, warum, nullptr, nullptr, heute)) {
        case Zieldatei::Schritt::Fertig:
            return true;
        case Zieldatei::Schritt::Lesen:
            grund = kopf + warum + QStringLiteral(". Sie wird nicht verändert.");
            break;
        case Zieldatei::Schritt::Kodieren:
            grund = warum;
            break;
        case Zieldatei::Schritt::Zuruecklesen:
            grund = kopf + QStringLiteral("der Name lässt sich in der Datei der Wochenziele nicht speichern.");
            break;
        case Zieldatei::Schritt::Schreiben:
            grund = kopf + QStringLiteral("die Datei \"%1\" kann nicht geschrieben werden (%2). Sie wurde nicht verändert.")
                                .arg(pfadFuerAnzeige(ziele.pfad()), warum);
            break;
        }
        return false;
    });
}

SchuelerVerzeichnis schuelerAus(const IniDokument& dokument)
{
    SchuelerVerzeichnis schueler;
    schueler.setKodierung(dokument.kodierung);
    if (const IniAbschnitt* user = dokument.abschnitt(kAbschnitt)) {
        for (const auto& e : user->eintraege) {
            // A value without "-#-" is a student with an empty path, so the
            // missing-book prompt offers to remove the entry.
            const QStringList teile = iniWertAufloesen(e.wert).split(kTrenner);
            schueler.setzen(teile.value(0), teile.value(1));
        }
    }
    return schueler;
}

