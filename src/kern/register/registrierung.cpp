#include "register/registrierung.h"

#include "dateien/pfadanzeige.h"
#include "register/ausgabeschutz.h"
#include "register/eintraege.h"
#include "dateien/dateiersetzen.h"
#include "dateien/prozess.h"
#include "formate/sichtbar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSet>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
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

// Changes wait this long for another program's change to finish.
constexpr int kSperreWartenMs = 5000;
// How often a waiting change tries the lock: short, even steps, so that it
// finds the lock free between two changes of another program (QLockFile's
// own wait doubles its steps and so loses to a program that changes often).
constexpr int kSperreSchrittMs = 10;
// A program that just gave the lock back waits this long before it takes it
// again, so that a program waiting for it gets its turn.
constexpr int kSperreVortrittMs = 3 * kSperreSchrittMs;
// A lock file that does not name its program yet may still be being
// written by it: read again for this long before it counts as damaged.
constexpr int kSperreLesenMs = 1000;
constexpr int kSperreVeraltetMs = 30000;
// Less free space than this, and not even the lock file fits.
constexpr qint64 kKleinsteDatei = 4096;

const QString kNichtAngelegt = QStringLiteral(" Schüler wurde nicht angelegt.");

QString nameFehler(const QString& name)
{
    return QStringLiteral("Der Anzeigename \"%1\" lässt sich in der Registrierungsdatei nicht speichern "
                          "(dort trennt \"-#-\" den Namen vom Pfad).")
               .arg(name)
         + kNichtAngelegt;
}

std::atomic<qint64> g_sperreZurueckgegeben{0}; // when this process last gave the lock back (ms)

// A program that waits for the lock says so with a file beside it
// ("….ini.lock.wartet-<process>"); one about to take the lock lets such a
// waiter go first, for at most this long. The short steps alone leave the
// turn to the scheduler: on a busy machine the program that just gave the
// lock back may take it again before the waiter wakes.
constexpr int kVortrittHoechstensMs = 2000;

QString warteanfang(const QString& sperrdatei)
{
    return QFileInfo(sperrdatei).fileName() + QStringLiteral(".wartet-");
}

// Whether another running program waits for the lock; the marks of
// programs that are gone are removed.
bool andereWarten(const QString& sperrdatei)
{
    const QString anfang = warteanfang(sperrdatei);
    QDir ordner = QFileInfo(sperrdatei).absoluteDir();
    bool wartet = false;
    for (const QString& name : namenMitAnfang(ordner, anfang, QDir::Files | QDir::Hidden)) {
        bool zahl = false;
        const qint64 pid = name.mid(anfang.size()).toLongLong(&zahl);
        if (!zahl || pid == QCoreApplication::applicationPid())
            continue;
        if (prozessLaeuft(pid))
            wartet = true;
        else
            ordner.remove(name);
    }
    return wartet;
}

qint64 msJetzt()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The registry's lock; it notes when it is given back (see kSperreVortrittMs).
class Registersperre : public QLockFile
{
public:
    using QLockFile::QLockFile;
    Registersperre(const Registersperre&) = delete;
    Registersperre& operator=(const Registersperre&) = delete;
    ~Registersperre()
    {
        if (isLocked()) {
            unlock();
            g_sperreZurueckgegeben = msJetzt();
        }
    }
};

QString Registrierung::dateiname()
{
    return QStringLiteral("Korvanta Supervisor.ini");
}

Registrierung::Registrierung(const QString& ordner)
    : m_pfad(QDir(ordner).filePath(dateiname()))
{
}

bool Registrierung::sicherstellen(QString& fehler) const
{
    if (QFileInfo(m_pfad).isFile())
        return true;
    return gesperrt(fehler, [&](const QString& echt) {
        if (QFileInfo(echt).isFile())
            return true; // another program made it meanwhile
        IniDokument leer;
        leer.abschnitte.append(IniAbschnitt{kAbschnitt, {}});
        return schreiben(echt, leer, fehler);
    });
}

QString Registrierung::sperrdatei(const QString& echt)
{
    return echt + QStringLiteral(".lock");
}

bool Registrierung::echteDateiFinden(QString& echt, QString& fehler, bool zumAendern) const
{
    QString warum;
    if (ersetzbareDatei(m_pfad, echt, warum))
        return true;
    // Never opened: a FIFO would block the read for good.
    fehler = zumAendern ? QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geschrieben werden (%2). "
                                         "Sie wurde nicht verändert.")
                              .arg(pfadFuerAnzeige(m_pfad), warum)
                        : QStringLiteral("Die Registrierungsdatei kann nicht gelesen werden: %1. Sie wird nicht "
                                         "verändert.")
                              .arg(warum);
    return false;
}

namespace {

// What is wrong with a lock file in the way that no program will ever
// remove: empty when it is an ordinary lock file (or none).
QString sperrdateiMangel(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (info.isSymLink()) {
        return info.exists() ? QStringLiteral("ist ein Verweis auf \"%1\"").arg(QDir::toNativeSeparators(info.symLinkTarget()))
                             : QStringLiteral("ist ein Verweis auf \"%1\", das es nicht gibt")
                                   .arg(QDir::toNativeSeparators(info.symLinkTarget()));
    }
    if (!info.exists())
        return {};
    if (info.isDir())
        return QStringLiteral("ist ein Ordner");
    if (!info.isFile())
        return QStringLiteral("ist keine gewöhnliche Datei");
    // Its holder may be writing it just now, and Windows shares no file
    // while it is being written: read again for a while before the lock
    // counts as one that never goes (and is gone, it is none).
    QFile datei(pfad);
    for (const qint64 bis = msJetzt() + kSperreLesenMs; !datei.open(QIODevice::ReadOnly);) {
        if (!QFileInfo::exists(pfad))
            return {};
        if (msJetzt() >= bis)
            return QStringLiteral("kann nicht gelesen werden (%1)").arg(datei.errorString());
        QThread::msleep(2 * kSperreSchrittMs);
    }
    return {};
}

} // namespace

QString Registrierung::sperrRechner()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

bool Registrierung::sperren(const QString& echt, Registersperre& sperre, QString& fehler) const
{
    const QString kopf = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geändert werden: die "
                                        "Sperrdatei \"%2\" ")
                             .arg(pfadFuerAnzeige(m_pfad), pfadFuerAnzeige(sperrdatei(echt)));
    const QString fuss = QStringLiteral("; bitte entfernen. Die Datei wurde nicht verändert.");
    // Such a lock file never goes by itself (and a FIFO would block the
    // lock's read for good): say so at once instead of waiting for it.
    if (const QString mangel = sperrdateiMangel(sperrdatei(echt)); !mangel.isEmpty()) {
        fehler = kopf + mangel + fuss;
        return false;
    }
    // A lock left by a program that died is taken over at once; one held
    // longer than this by a program that hangs counts as left behind.
    sperre.setStaleLockTime(kSperreVeraltetMs);
    if (const qint64 seit = msJetzt() - g_sperreZurueckgegeben; seit >= 0 && seit < kSperreVortrittMs)
        QThread::msleep(kSperreVortrittMs - seit);
    for (const qint64 vortrittBis = msJetzt() + kVortrittHoechstensMs;
         msJetzt() < vortrittBis && andereWarten(sperrdatei(echt));)
        QThread::msleep(kSperreSchrittMs);
    const qint64 bis = msJetzt() + kSperreWartenMs;
    bool gesperrt = sperre.tryLock(0);
    if (!gesperrt && sperre.error() == QLockFile::LockFailedError) {
        // Others see that this program waits (removed once it has the lock
        // or gives up).
        const QString warte = QFileInfo(sperrdatei(echt)).absoluteDir().filePath(
            warteanfang(sperrdatei(echt)) + QString::number(QCoreApplication::applicationPid()));
        QFile marke(warte);
        marke.open(QIODevice::WriteOnly);
        marke.close();
        while (!gesperrt && sperre.error() == QLockFile::LockFailedError && msJetzt() < bis) {
            QThread::msleep(kSperreSchrittMs);
            gesperrt = sperre.tryLock(0);
        }
        QFile::remove(warte);
    }
    qint64 pid = 0;
    QString rechner, programm;
    bool lesbar = false;
    if (!gesperrt && sperre.error() == QLockFile::LockFailedError) {
        // Its holder may be writing it just now (on a slow share for a
        // while): read it again before calling it damaged, and take the lock
        // if it went meanwhile.
        const qint64 lesenBis = msJetzt() + kSperreLesenMs;
        lesbar = sperre.getLockInfo(&pid, &rechner, &programm) && pid > 0;
        while (!lesbar && !gesperrt && msJetzt() < lesenBis) {
            QThread::msleep(2 * kSperreSchrittMs);
            gesperrt = sperre.tryLock(0);
            lesbar = !gesperrt && sperre.getLockInfo(&pid, &rechner, &programm) && pid > 0;
        }
    }
    if (gesperrt) {
        // What writers of the registry or the goals left when they died.
        verwaisteNeueDateienEntfernen(echt);
        verwaisteNeueDateienEntfernen(Zieldatei::bei(echt));
        return true;
    }
    if (sperre.error() == QLockFile::LockFailedError) {
        if (!lesbar) {
            fehler = kopf + QStringLiteral("ist beschädigt (sie nennt kein Programm)") + fuss;
            return false;
        }
        const bool hier = rechner.isEmpty() || rechner.compare(sperrRechner(), Qt::CaseInsensitive) == 0;
        if (hier && !prozessLaeuft(pid)) {
            fehler = kopf
                   + QStringLiteral("stammt von einem beendeten Programm (Prozess %1) und lässt sich nicht "
                                    "entfernen")
                         .arg(pid)
                   + fuss;
            return false;
        }
        fehler = QStringLiteral("Die Registrierungsdatei \"%1\" wird gerade von einem anderen Programm "
                                "geändert (%2, Prozess %3 auf %4). Bitte gleich noch einmal versuchen. Die Datei "
                                "wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(m_pfad), programm.isEmpty() ? QStringLiteral("unbekannt") : programm)
                     .arg(pid)
                     .arg(rechner.isEmpty() ? QStringLiteral("?") : rechner);
    } else {
        const QString ordner = QFileInfo(echt).absolutePath();
        const QString warum = sperre.error() == QLockFile::PermissionError
                                  ? QStringLiteral("keine Schreibrechte im Ordner")
                              : QStorageInfo(ordner).bytesAvailable() < kKleinsteDatei
                                  ? QStringLiteral("kein freier Speicherplatz auf dem Datenträger")
                                  : QStringLiteral("Grund unbekannt");
        fehler = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geändert werden: die Sperrdatei "
                                "\"%2\" lässt sich nicht anlegen (%3). Die Datei wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(m_pfad), pfadFuerAnzeige(sperrdatei(echt)), warum);
    }
    return false;
}

bool Registrierung::gesperrt(QString& fehler, const std::function<bool(const QString& echt)>& arbeit) const
{
    QString echt;
    if (!echteDateiFinden(echt, fehler, true))
        return false;
    Registersperre sperre(sperrdatei(echt));
    return sperren(echt, sperre, fehler) && arbeit(echt);
}

bool Registrierung::aendern(QString& fehler, const Aenderung& aenderung) const
{
    return gesperrt(fehler, [&](const QString& echt) {
        // A change works on the file as it is; a file that is not there
        // (removed by hand, or replaced by a program that does not replace
        // files in one step) is no empty registry to write back.
        if (!QFileInfo::exists(echt)) {
            fehler = QStringLiteral("Die Registrierungsdatei \"%1\" fehlt (gelöscht oder umbenannt, während "
                                    "das Programm lief). Bitte das Programm neu starten.")
                         .arg(pfadFuerAnzeige(m_pfad));
            return false;
        }
        IniDokument dokument;
        return dateiLesen(echt, dokument, fehler) && aenderung(echt, dokument);
    });
}

bool Registrierung::lesen(IniDokument& dokument, QString& fehler) const
{
    dokument = IniDokument{};
    const QFileInfo info(m_pfad);
    if (!info.exists() && !info.isSymLink())
        return true; // a file removed by hand reads as an empty registry
    QString echt;
    return echteDateiFinden(echt, fehler, false) && dateiLesen(echt, dokument, fehler);
}

bool Registrierung::dateiLesen(const QString& echt, IniDokument& dokument, QString& fehler) const
{
    dokument = IniDokument{};
    QFile datei(echt);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht gelesen werden (%2).")
                     .arg(pfadFuerAnzeige(m_pfad), datei.errorString());
        return false;
    }
    int zeile = 0;
    QString grund;
    if (!iniAusBytes(datei.readAll(), dokument, zeile, grund)) {
        fehler = zeile == 0 ? QStringLiteral("Die Registrierungsdatei \"%1\" enthält ungültige Zeichen und "
                                             "wird nicht verändert.")
                                  .arg(pfadFuerAnzeige(m_pfad))
                            : QStringLiteral("Die Registrierungsdatei \"%1\" ist fehlerhaft (Zeile %2: %3) "
                                             "und wird nicht verändert.")
                                  .arg(pfadFuerAnzeige(m_pfad))
                                  .arg(zeile)
                                  .arg(grund);
        return false;
    }
    return true;
}

bool Registrierung::schreiben(const QString& echt, const IniDokument& dokument, QString& fehler) const
{
    QByteArray bytes;
    return iniKodieren(dokument, bytes, fehler) && bytesSchreiben(echt, bytes, fehler);
}

bool Registrierung::bytesSchreiben(const QString& echt, const QByteArray& bytes, QString& fehler) const
{
    QString grund;
    if (!dateiErsetzen(echt, bytes, grund, m_schreibgeraet)) {
        fehler = QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht geschrieben werden (%2). Sie "
                                "wurde nicht verändert.")
                     .arg(pfadFuerAnzeige(m_pfad), grund);
        return false;
    }
    return true;
}

bool Registrierung::laden(SchuelerVerzeichnis& schueler, QString& fehler) const
{
    // No output of the program may land on it, its goals or its books.
    registrierungSchuetzen(m_pfad);
    IniDokument dokument;
    if (!lesen(dokument, fehler)) {
        schueler = SchuelerVerzeichnis{};
        return false;
    }
    schueler = schuelerAus(dokument);
    return true;
}

bool Registrierung::schluesselSuchen(const QString& name, QString& schluessel, QString& fehler) const
{
    schluessel.clear();
    IniDokument gelesen;
    if (!lesen(gelesen, fehler))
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

bool Registrierung::nameSpeicherbar(const QString& name, QString& fehler)
{
    // Shown in tables, boxes and terminals: an escape sequence or a reversed
    // text direction in a name would act there.
    if (enthaeltSteuerzeichen(name)) {
        fehler = QStringLiteral("Der Name enthält ein Steuerzeichen (\"%1\") und wird nicht gespeichert.")
                     .arg(sichtbar(name))
               + kNichtAngelegt;
        return false;
    }
    IniDokument probe;
    probe.abschnitte.append(IniAbschnitt{kAbschnitt, {IniEintrag{QStringLiteral("0"), registerwert(name, QStringLiteral("x"))}}});
    QByteArray bytes;
    if (!iniKodieren(probe, bytes, fehler))
        return false;
    const auto gelesen = zuruecklesen(bytes);
    if (!gelesen || gelesen->size() != 1 || gelesen->first().first != name) {
        fehler = nameFehler(name);
        return false;
    }
    return true;
}

bool Registrierung::hinzufuegen(const QString& name, const QString& pfad, QString& fehler) const
{
    return anlegen({{name, pfad}}, true, fehler);
}

bool Registrierung::alleHinzufuegen(const QList<QPair<QString, QString>>& neu, QString& fehler) const
{
    return anlegen(neu, false, fehler);
}

bool Registrierung::anlegen(const QList<QPair<QString, QString>>& neu, bool einzeln, QString& fehler) const
{
    return aendern(fehler, [&](const QString& echt, IniDokument& dokument) {
        const SchuelerVerzeichnis vorher = schuelerAus(dokument);
        QSet<QString> namen;
        for (const auto& [name, pfad] : neu) {
            if (enthaeltSteuerzeichen(name))
                return nameSpeicherbar(name, fehler);
            if (vorher.enthaelt(name) || namen.contains(name)) {
                fehler = einzeln
                           ? QStringLiteral("Anzeigenname existiert schon oder die Aktion wurde abgebrochen.")
                                 + kNichtAngelegt
                           : QStringLiteral("Der Anzeigename \"%1\" existiert schon. Kein Schüler wurde "
                                            "angelegt.")
                                 .arg(name);
                return false;
            }
            namen.insert(name);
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

        QByteArray bytes;
        if (!iniKodieren(dokument, bytes, fehler))
            return false;
        // What the file will say is what is confirmed: read it back before it
        // replaces the old one.
        auto erwartet = vorher.eintraege();
        erwartet.append(neu);
        const auto gelesen = zuruecklesen(bytes);
        if (!gelesen || *gelesen != erwartet) {
            fehler = QStringLiteral("Anzeigename und Pfad lassen sich in der Registrierungsdatei nicht "
                                    "so speichern, dass alle Einträge unverändert bleiben.")
                   + kNichtAngelegt;
            // Name the first new entry that does not read back as itself.
            if (gelesen && gelesen->size() == erwartet.size()) {
                for (qsizetype i = vorher.size(); i < erwartet.size(); ++i) {
                    if ((*gelesen)[i].first != erwartet[i].first) {
                        fehler = nameFehler(erwartet[i].first);
                        break;
                    }
                    if ((*gelesen)[i].second != erwartet[i].second) {
                        fehler = QStringLiteral("Der Pfad \"%1\" lässt sich in der Registrierungsdatei nicht "
                                                "speichern (dort trennt \"-#-\" den Namen vom Pfad).")
                                     .arg(erwartet[i].second)
                               + kNichtAngelegt;
                        break;
                    }
                }
            }
            return false;
        }
        return bytesSchreiben(echt, bytes, fehler);
    });
}

bool Registrierung::entfernen(const QString& name, qsizetype& entfernt, QString& fehler) const
{
    entfernt = 0;
    return aendern(fehler, [&](const QString& echt, IniDokument& dokument) {
        IniAbschnitt* user = dokument.abschnitt(kAbschnitt);
        if (!user)
            return true;
        const qsizetype anzahl = user->entfernen([&](const IniEintrag& e) { return anzeigename(e.wert) == name; });
        if (anzahl == 0)
            return true;
        neuNummerieren(*user);
        const QString kopf = QStringLiteral("\"%1\" wurde nicht gelöscht: ").arg(sichtbar(name));
        // The goal goes with its student, or the student stays: a new student of
        // that name must never start with it. The goals file changes first; if
        // the registry then cannot be written, it gets its old bytes back.
        const Zieldatei ziele(Zieldatei::bei(echt), m_schreibgeraet);
        QByteArray zieleVorher;
        bool zieleGeaendert = false;
        QString grund;
        switch (ziele.aendern({name}, std::nullopt, grund, &zieleVorher, &zieleGeaendert)) {
        case Zieldatei::Schritt::Fertig:
            break;
        case Zieldatei::Schritt::Lesen:
            fehler = kopf + QStringLiteral("ob ein Wochenziel zu entfernen ist, lässt sich nicht sagen. %1. Die "
                                           "Registrierungsdatei wurde nicht verändert.")
                                .arg(grund);
            return false;
        case Zieldatei::Schritt::Kodieren:
        case Zieldatei::Schritt::Zuruecklesen:
        case Zieldatei::Schritt::Schreiben:
            fehler = kopf + QStringLiteral("sein Wochenziel lässt sich nicht aus der Datei \"%1\" entfernen (%2). "
                                           "Die Registrierungsdatei wurde nicht verändert.")
                                .arg(pfadFuerAnzeige(ziele.pfad()), grund);
            return false;
        }
        if (!schreiben(echt, dokument, fehler)) {
            if (zieleGeaendert && !ziele.zurueckschreiben(zieleVorher, grund)) {
                fehler += QStringLiteral(" Sein Wochenziel ist aber schon entfernt (die Datei der Wochenziele lässt sich "
                                         "nicht zurückschreiben: %1).")
                              .arg(grund);
            }
            return false;
        }
        entfernt = anzahl;
        return true;
    });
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

bool Registrierung::zieleLaden(QHash<QString, qint64>& ziele, QString& fehler) const
{
    return Zieldatei(zieldateipfad()).lesen(ziele, fehler);
}

bool Registrierung::zieleSetzen(const QStringList& namen, std::optional<qint64> wochenziel, QString& fehler) const
{
    const QString kopf = QStringLiteral("Das Wochenziel wurde nicht geändert: ");
    if (wochenziel && (*wochenziel < 1 || *wochenziel > kWochenzielHoechstens)) {
        fehler = kopf + QStringLiteral("ein Wochenziel ist eine ganze Zahl von 1 bis %1.").arg(wochenzielHoechstensText());
        return false;
    }
    return aendern(fehler, [&](const QString& registry, IniDokument& schuelerdatei) {
        const SchuelerVerzeichnis schueler = schuelerAus(schuelerdatei);
        for (const QString& name : namen) {
            if (!schueler.enthaelt(name)) {
                fehler = kopf + QStringLiteral("\"%1\" ist nicht eingetragen.").arg(sichtbar(name));
                return false;
            }
        }
        const Zieldatei ziele(Zieldatei::bei(registry), m_schreibgeraet);
        QString grund;
        switch (ziele.aendern(namen, wochenziel, grund)) {
        case Zieldatei::Schritt::Fertig:
            return true;
        case Zieldatei::Schritt::Lesen:
            fehler = kopf + grund + QStringLiteral(". Sie wird nicht verändert.");
            break;
        case Zieldatei::Schritt::Kodieren:
            fehler = grund;
            break;
        case Zieldatei::Schritt::Zuruecklesen:
            fehler = kopf + QStringLiteral("der Name lässt sich in der Datei der Wochenziele nicht speichern.");
            break;
        case Zieldatei::Schritt::Schreiben:
            fehler = kopf + QStringLiteral("die Datei \"%1\" kann nicht geschrieben werden (%2). Sie wurde nicht verändert.")
                                .arg(pfadFuerAnzeige(ziele.pfad()), grund);
            break;
        }
        return false;
    });
}

SchuelerVerzeichnis schuelerAus(const IniDokument& dokument)
{
    SchuelerVerzeichnis schueler;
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

