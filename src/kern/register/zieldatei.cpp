#include "register/zieldatei.h"

#include "dateien/pfadanzeige.h"
#include "formate/sichtbar.h"
#include "register/begleitdatei.h"
#include "register/eintraege.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace {

const QString kAbschnitt = QStringLiteral("ZIELE");
const QString kSeitAbschnitt = QStringLiteral("SEIT");
const QString kDateiname = QStringLiteral("Korvanta Supervisor.ziele");

// The number the digits say, or -1 for anything else (a sign, a blank or
// a NUL among them: toLongLong() reads "5\0" as 5).
qint64 ganzeZahl(QStringView text)
{
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 wert = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    return wert;
}

// The goals of a parsed goals file; false with the reason when an entry is
// no goal (anzeige names the file in it).
bool zieleAus(const IniDokument& dokument, const QString& anzeige, QHash<QString, qint64>& ziele, QString& grund)
{
    ziele.clear();
    const IniAbschnitt* abschnitt = dokument.abschnitt(kAbschnitt);
    if (!abschnitt)
        return true;
    for (const IniEintrag& e : abschnitt->eintraege) {
        const QStringList teile = iniWertAufloesen(e.wert).split(kEintragstrenner);
        const qint64 wert = teile.size() == 2 ? ganzeZahl(teile[1].trimmed()) : -1;
        if (wert < 1 || wert > kWochenzielHoechstens) {
            grund = QStringLiteral("Die Datei der Wochenziele \"%1\" ist fehlerhaft (Eintrag %2: \"%3\" ist kein "
                                   "Wochenziel von 1 bis %4)")
                        .arg(anzeige, e.schluessel, zitat(e.wert))
                        .arg(wochenzielHoechstensText());
            return false;
        }
        ziele.insert(teile[0], wert);
    }
    return true;
}

// The days the goals were set, from "SEIT": an entry counts where it names
// the goal's number as "ZIELE" has it; a goal without one counts as set on
// ersatz (the day the file was last changed).
QHash<QString, QDate> seitAus(const IniDokument& dokument, const QHash<QString, qint64>& ziele, QDate ersatz)
{
    QHash<QString, QDate> seit;
    if (const IniAbschnitt* abschnitt = dokument.abschnitt(kSeitAbschnitt)) {
        for (const IniEintrag& e : abschnitt->eintraege) {
            const QStringList teile = iniWertAufloesen(e.wert).split(kEintragstrenner);
            if (teile.size() != 3 || !ziele.contains(teile[0]) || ganzeZahl(teile[1].trimmed()) != ziele.value(teile[0]))
                continue;
            const QDate tag = QDate::fromString(teile[2].trimmed(), Qt::ISODate);
            if (tag.isValid())
                seit.insert(teile[0], tag);
        }
    }
    for (auto it = ziele.cbegin(); it != ziele.cend(); ++it) {
        if (!seit.contains(it.key()) && ersatz.isValid())
            seit.insert(it.key(), ersatz);
    }
    return seit;
}

// The file parsed, with its goals and its bytes; a missing file is an empty
// section. geaendert: the day the file was last changed.
bool dokumentLesen(const QString& pfad, IniDokument& dokument, QHash<QString, qint64>& ziele, QString& grund,
                   QByteArray* bytes, QDate* geaendert = nullptr)
{
    ziele.clear();
    QByteArray inhalt;
    if (!begleitdateiLesen(pfad, QStringLiteral("Die Datei der Wochenziele"), kAbschnitt, dokument, grund, &inhalt,
                           geaendert)
        || !zieleAus(dokument, pfadFuerAnzeige(pfad), ziele, grund))
        return false;
    if (bytes)
        *bytes = inhalt;
    return true;
}

} // namespace

QString wochenzielHoechstensText()
{
    return QLocale(QLocale::German).toString(kWochenzielHoechstens);
}

QString Zieldatei::dateiname()
{
    return kDateiname;
}

QString Zieldatei::bei(const QString& registry)
{
    // dir() does not resolve a link, so registry has to be the real path already.
    return QFileInfo(registry).dir().filePath(kDateiname);
}

Zieldatei::Zieldatei(QString pfad, Schreibgeraet geraet)
    : m_pfad(std::move(pfad))
    , m_geraet(std::move(geraet))
{
}

bool Zieldatei::lesen(QHash<QString, qint64>& ziele, QString& grund, QByteArray* bytes, QHash<QString, QDate>* seit) const
{
    IniDokument dokument;
    QDate geaendert;
    if (!dokumentLesen(m_pfad, dokument, ziele, grund, bytes, &geaendert))
        return false;
    if (seit)
        *seit = seitAus(dokument, ziele, geaendert);
    return true;
}

Zieldatei::Schritt Zieldatei::aendern(const QStringList& namen, std::optional<qint64> wochenziel, QString& grund,
                                     QByteArray* vorher, bool* geschrieben, QDate heute) const
{
    if (geschrieben)
        *geschrieben = false;
    IniDokument dokument;
    QHash<QString, qint64> bisher;
    QDate geaendert;
    if (!dokumentLesen(m_pfad, dokument, bisher, grund, vorher, &geaendert))
        return Schritt::Lesen;
    QHash<QString, qint64> erwartet = bisher;
    for (const QString& name : namen) {
        if (wochenziel)
            erwartet.insert(name, *wochenziel);
        else
            erwartet.remove(name);
    }
    if (erwartet == bisher)
        return Schritt::Fertig; // nothing to change
    // The days: kept for the goals that stay, today for those set to another
    // number; a goal without a day of its own keeps the one it counted as
    // set on, so the next reading says the same.
    QHash<QString, QDate> seit = seitAus(dokument, bisher, geaendert);
    for (const QString& name : namen) {
        if (!wochenziel)
            seit.remove(name);
        else if (bisher.value(name) != *wochenziel)
            seit.insert(name, heute);
    }
    return schreiben(dokument, namen, erwartet, seit, grund, geschrieben);
}

Zieldatei::Schritt Zieldatei::uebertragen(const QString& alt, const QString& neu, bool altEntfernen,
                                         QString& grund) const
{
    IniDokument dokument;
    QHash<QString, qint64> bisher;
    QDate geaendert;
    if (!dokumentLesen(m_pfad, dokument, bisher, grund, nullptr, &geaendert))
        return Schritt::Lesen;
    QHash<QString, QDate> seit = seitAus(dokument, bisher, geaendert);
    QHash<QString, qint64> erwartet = bisher;
    // A goal neu had (left by a deletion that ended between its files) is
    // no goal of the renamed student.
    erwartet.remove(neu);
    seit.remove(neu);
    if (bisher.contains(alt)) {
        erwartet.insert(neu, bisher.value(alt));
        seit.insert(neu, seit.value(alt));
    }
    if (altEntfernen) {
        erwartet.remove(alt);
        seit.remove(alt);
    }
    if (erwartet == bisher)
        return Schritt::Fertig;
    return schreiben(dokument, {alt, neu}, erwartet, seit, grund, nullptr);
}

Zieldatei::Schritt Zieldatei::schreiben(IniDokument& dokument, const QStringList& namen,
                                       const QHash<QString, qint64>& erwartet, const QHash<QString, QDate>& seit,
                                       QString& grund, bool* geschrieben) const
{
    IniAbschnitt* abschnitt = dokument.abschnitt(kAbschnitt);
    const QSet<QString> betroffen(namen.begin(), namen.end());
    abschnitt->entfernen([&](const IniEintrag& e) { return betroffen.contains(anzeigename(e.wert)); });
    QSet<QString> eingetragen;
    for (const QString& name : namen) {
        if (erwartet.contains(name) && !eingetragen.contains(name)) {
            abschnitt->eintraege.append(IniEintrag{QString(), registerwert(name, QString::number(erwartet.value(name)))});
            eingetragen.insert(name);
        }
    }
    neuNummerieren(*abschnitt);
    // "SEIT" written anew from the goals that are, in their order (and left
    // out while there is none).
    QList<IniEintrag> tage;
    for (const IniEintrag& e : abschnitt->eintraege) {
        const QString name = anzeigename(e.wert);
        if (seit.value(name).isValid())
            tage.append(IniEintrag{QString(), registerwert(name, QString::number(erwartet.value(name)) + kEintragstrenner
                                                                   + seit.value(name).toString(Qt::ISODate))});
    }
    dokument.abschnitte.removeIf([](const IniAbschnitt& a) { return a.name == kSeitAbschnitt; });
    if (!tage.isEmpty()) {
        dokument.abschnitte.append(IniAbschnitt{kSeitAbschnitt, tage});
        neuNummerieren(dokument.abschnitte.last());
    }
    QByteArray bytes;
    if (!iniKodieren(dokument, bytes, grund))
        return Schritt::Kodieren;
    // What the file will say is what is confirmed, read back as the goals
    // are read: a file the reader would refuse is never written.
    IniDokument probe;
    int zeile = 0;
    QHash<QString, qint64> gelesen;
    QString warum;
    QHash<QString, QDate> erwarteteTage;
    for (auto it = seit.cbegin(); it != seit.cend(); ++it) {
        if (erwartet.contains(it.key()) && it.value().isValid())
            erwarteteTage.insert(it.key(), it.value());
    }
    if (!iniAusBytes(bytes, probe, zeile, warum) || !zieleAus(probe, pfadFuerAnzeige(m_pfad), gelesen, warum)
        || gelesen != erwartet || seitAus(probe, gelesen, {}) != erwarteteTage) {
        grund = QStringLiteral("die geänderte Datei liest sich nicht so, wie sie gemeint ist");
        return Schritt::Zuruecklesen;
    }
    if (!dateiErsetzen(m_pfad, bytes, grund, m_geraet))
        return Schritt::Schreiben;
    if (geschrieben)
        *geschrieben = true;
    return Schritt::Fertig;
}

bool Zieldatei::zurueckschreiben(const QByteArray& bytes, QString& grund) const
{
    return dateiErsetzen(m_pfad, bytes, grund, m_geraet);
}
