#include "ausgabe/ausgabeschutz.h"

#include "dateien/pfadanzeige.h"
#include "dateien/dateiersetzen.h"
#include "dateien/dateinummer.h"
#include "dateien/mitfrist.h"
#include "formate/sichtbar.h"
#include "register/registrierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <mutex>
#include <optional>

namespace {

std::mutex g_sperre;
QSet<QString> g_registrierungen; // the folders of the registries read

// Looking up the registry and its books waits at most this long for a
// storage that stops answering, as a book's reading does.
constexpr std::chrono::milliseconds kFrist{30000};

// A file as the comparison sees it: the real path (every link followed, in
// its folders too) and, where the file is there, its device and number.
struct Echt
{
    QString schluessel; // the real path, case-folded in Unicode form C
    std::optional<Dateinummer> nummer;
};

// A share that ignores case and Unicode form takes two paths with the same
// key for one.
QString vergleichsschluessel(const QString& pfad)
{
    return QDir::cleanPath(pfad).normalized(QString::NormalizationForm_C).toCaseFolded();
}

Echt echtVon(const QString& pfad)
{
    const QFileInfo info(pfad);
    QString echt = info.canonicalFilePath();
    if (echt.isEmpty()) {
        const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
        echt = ordner.isEmpty() ? info.absoluteFilePath() : QDir(ordner).filePath(info.fileName());
    }
    Echt e;
    e.schluessel = vergleichsschluessel(echt);
    Dateinummer k;
    if (dateinummer(pfad, k))
        e.nummer = k;
    return e;
}

bool gleich(const Echt& a, const Echt& b)
{
    if (a.nummer && b.nummer)
        return *a.nummer == *b.nummer;
    return a.schluessel == b.schluessel;
}

// A file no output may replace, and what it is (for the reason).
struct Geschuetzt
{
    Echt datei;
    QString pfad;
    QString was;
    QStringList begleiter; // endings of the files that belong to it
};

const QStringList kBuchBegleiter{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
const QStringList kRegistryBegleiter{QStringLiteral(".lock")};

// A book that did not answer is compared by its path as written, and not
// looked up again until a reading found it answering: the program never
// waits for it twice.
QSet<QString> g_antwortetNicht; // absolute paths, under g_sperre

Echt wieGeschrieben(const QString& pfad)
{
    Echt e;
    e.schluessel = vergleichsschluessel(QFileInfo(pfad).absoluteFilePath());
    return e;
}

// What the lookup found so far: shared with its thread, which may be left
// behind in a book that does not answer.
struct Suche
{
    std::mutex sperre;
    QList<Geschuetzt> liste;
    QString aktuell; // the book being looked up; empty while at the registry
    bool registrierungGelesen = false;
};

// The registries' files and their books, looked up now.
void geschuetzteDateienSuchen(const QSet<QString>& registrierungen, const QSet<QString>& antwortetNicht, Suche& suche)
{
    const auto dazu = [&](const QString& pfad, const QString& was, const QStringList& begleiter) {
        const bool nachschauen = !antwortetNicht.contains(QFileInfo(pfad).absoluteFilePath());
        {
            const std::lock_guard<std::mutex> gesperrt(suche.sperre);
            suche.aktuell = QFileInfo(pfad).absoluteFilePath();
        }
        Geschuetzt g{nachschauen ? echtVon(pfad) : wieGeschrieben(pfad), pfad, was, begleiter};
        const std::lock_guard<std::mutex> gesperrt(suche.sperre);
        suche.liste.append(std::move(g));
        suche.aktuell.clear();
    };
    QList<std::pair<QString, QString>> buecher; // path, what it is
    for (const QString& ordner : registrierungen) {
        const Registrierung registrierung(ordner);
        const QString registry = registrierung.dateipfad();
        const QString zieleAmOrt = QDir(ordner).filePath(Registrierung::zieldateiname());
        const QString zieleEcht = registrierung.zieldateipfad(); // beside the real registry
        const QString besprochenAmOrt = QDir(ordner).filePath(Registrierung::besprechungsdateiname());
        const QString besprochenEcht = registrierung.besprechungsdateipfad();
        QList<Geschuetzt> eigene{
            {echtVon(registry), registry, QStringLiteral("die Registrierungsdatei"), kRegistryBegleiter},
            {echtVon(zieleAmOrt), zieleAmOrt, QStringLiteral("die Datei der Wochenziele"), kRegistryBegleiter},
            {echtVon(zieleEcht), zieleEcht, QStringLiteral("die Datei der Wochenziele"), kRegistryBegleiter},
            {echtVon(besprochenAmOrt), besprochenAmOrt, QStringLiteral("die Datei der Besprechungen"), kRegistryBegleiter},
            {echtVon(besprochenEcht), besprochenEcht, QStringLiteral("die Datei der Besprechungen"), kRegistryBegleiter}};
        {
            // Held only to hand over: the caller may look while this thread
            // waits for the storage.
            const std::lock_guard<std::mutex> gesperrt(suche.sperre);
            suche.liste.append(eigene);
        }
        IniDokument dokument;
        QString fehler;
        if (!registrierung.lesen(dokument, fehler))
            continue; // its books are still known by their content
        const SchuelerVerzeichnis schueler = schuelerAus(dokument);
        for (const auto& [name, buch] : schueler.eintraege()) {
            if (buch.isEmpty())
                continue;
            const QString was = QStringLiteral("das Übungsbuch von %1").arg(sichtbar(name));
            // A relative path is read from the start folder, which is the
            // registry's; both count.
            buecher.append({buch, was});
            if (QDir::isRelativePath(buch))
                buecher.append({QDir(ordner).filePath(buch), was});
        }
    }
    {
        const std::lock_guard<std::mutex> gesperrt(suche.sperre);
        suche.registrierungGelesen = true;
    }
    for (const auto& [buch, was] : buecher)
        dazu(buch, was, kBuchBegleiter);
}

// The first bytes of an SQLite database, and of its write-ahead log.
bool istDatenbank(const QByteArray& kopf)
{
    static const QByteArray kSqlite("SQLite format 3\0", 16);
    return kopf.startsWith(kSqlite) || kopf.startsWith("\x37\x7f\x06\x82") || kopf.startsWith("\x37\x7f\x06\x83");
}

QByteArray anfang(const QString& pfad, qint64 bytes)
{
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return {};
    return datei.read(bytes);
}

// The section of a registry, goals or marks file that the text holds, if any.
QString iniAbschnitt(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF")) // a UTF-8 byte order mark
        text.remove(0, 3);
    for (const QByteArray& zeile : text.split('\n')) {
        const QByteArray z = zeile.trimmed().toUpper();
        if (z == "[USER]")
            return QStringLiteral("USER");
        if (z == "[ZIELE]")
            return QStringLiteral("ZIELE");
        if (z == "[BESPROCHEN]")
            return QStringLiteral("BESPROCHEN");
    }
    return {};
}

QString nieUeberschrieben(const QString& pfad, const QString& was)
{
    return QStringLiteral("\"%1\" ist %2, eine Datei, die das Programm liest; sie wird nie überschrieben")
        .arg(pfadFuerAnzeige(pfad), was);
}

} // namespace

void buchAntwortet(const QString& pfad, bool antwortet)
{
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    const std::lock_guard<std::mutex> gesperrt(g_sperre);
    if (antwortet)
        g_antwortetNicht.remove(absolut);
    else
        g_antwortetNicht.insert(absolut);
}

void registrierungSchuetzen(const QString& registrydatei)
{
    const std::lock_guard<std::mutex> gesperrt(g_sperre);
    g_registrierungen.insert(QFileInfo(registrydatei).absolutePath());
}

bool ausgabeErlaubt(const QString& pfad, QString& grund)
{
    const QFileInfo info(pfad);
    if (info.isSymLink() && !info.exists()) {
        grund = QStringLiteral("\"%1\" ist ein Verweis auf \"%2\", das es nicht gibt")
                    .arg(pfadFuerAnzeige(pfad), QDir::toNativeSeparators(info.symLinkTarget()));
        return false;
    }
    const QString name = QFileInfo(info.canonicalFilePath().isEmpty() ? pfad : info.canonicalFilePath()).fileName();
    for (const QString& datei :
         {Registrierung::dateiname(), Registrierung::zieldateiname(), Registrierung::besprechungsdateiname()}) {
        if (name.startsWith(datei + QStringLiteral(".neu-"), Qt::CaseInsensitive)) {
            grund = QStringLiteral("\"%1\" ist die neue Fassung einer Datei, die das Programm schreibt (%2)")
                        .arg(pfadFuerAnzeige(pfad), datei);
            return false;
        }
    }

    QSet<QString> registrierungen;
    {
        const std::lock_guard<std::mutex> gesperrt(g_sperre);
        registrierungen = g_registrierungen;
    }
    // Looked up on a thread of its own: a book on a share that stopped
    // answering must not keep the program waiting for good. Such a book is
    // then compared by its path as written (an output written onto it would
    // hang as well), and the lookup goes on without it.
    auto ausgabe = std::make_shared<Echt>();
    auto geschuetzt = std::make_shared<QList<Geschuetzt>>();
    for (bool fertig = false; !fertig;) {
        QSet<QString> antwortetNicht;
        {
            const std::lock_guard<std::mutex> gesperrt(g_sperre);
            antwortetNicht = g_antwortetNicht;
        }
        auto suche = std::make_shared<Suche>();
        fertig = mitFrist(
            [suche, ausgabe, registrierungen, antwortetNicht, pfad] {
                *ausgabe = echtVon(pfad);
                geschuetzteDateienSuchen(registrierungen, antwortetNicht, *suche);
            },
            kFrist);
        const std::lock_guard<std::mutex> gesperrt(suche->sperre);
        if (!fertig && (!suche->registrierungGelesen || suche->aktuell.isEmpty())) {
            grund = QStringLiteral("\"%1\" oder die Registrierungsdatei antwortet nicht (%2 s ohne Antwort); ob "
                                   "das eine die andere oder ein Übungsbuch ist, lässt sich nicht sagen")
                        .arg(pfadFuerAnzeige(pfad))
                        .arg(kFrist.count() / 1000);
            return false;
        }
        if (!fertig) {
            const std::lock_guard<std::mutex> gesperrtAuch(g_sperre);
            g_antwortetNicht.insert(suche->aktuell);
        }
        *geschuetzt = suche->liste;
    }
    for (const Geschuetzt& g : std::as_const(*geschuetzt)) {
        if (gleich(*ausgabe, g.datei)) {
            grund = nieUeberschrieben(pfad, g.was);
            return false;
        }
    }
    // A file that belongs to one of them (a lock, a journal), also before
    // it exists; or to any other database.
    const QString echterPfad = info.exists() ? info.canonicalFilePath() : pfad;
    for (const QString& endung : kBuchBegleiter + kRegistryBegleiter) {
        if (!echterPfad.endsWith(endung, Qt::CaseInsensitive))
            continue;
        const QString zu = echterPfad.chopped(endung.size());
        const Echt zuEcht = echtVon(zu);
        bool gehoertDazu = kBuchBegleiter.contains(endung) && istDatenbank(anfang(zu, 16));
        for (const Geschuetzt& g : std::as_const(*geschuetzt))
            gehoertDazu = gehoertDazu || (g.begleiter.contains(endung) && gleich(zuEcht, g.datei));
        if (gehoertDazu) {
            grund = QStringLiteral("\"%1\" gehört zu \"%2\", einer Datei, die das Programm liest; sie wird nie "
                                   "überschrieben")
                        .arg(pfadFuerAnzeige(pfad), pfadFuerAnzeige(zu));
            return false;
        }
    }
    if (!info.exists())
        return true;
    if (!info.isFile()) {
        grund = QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(pfadFuerAnzeige(pfad));
        return false;
    }
    // What another program's registry or a database looks like.
    const QByteArray kopf = anfang(pfad, 64 * 1024);
    if (istDatenbank(kopf)) {
        grund = QStringLiteral("\"%1\" ist eine SQLite-Datenbank (etwa ein Übungsbuch); sie wird nie überschrieben")
                    .arg(pfadFuerAnzeige(pfad));
        return false;
    }
    if (const QString abschnitt = iniAbschnitt(kopf); !abschnitt.isEmpty()) {
        grund = QStringLiteral("\"%1\" ist %2 (mit dem Abschnitt [%3]); sie wird nie überschrieben")
                    .arg(pfadFuerAnzeige(pfad),
                         abschnitt == QLatin1String("USER")    ? QStringLiteral("eine Registrierungsdatei")
                         : abschnitt == QLatin1String("ZIELE") ? QStringLiteral("eine Datei der Wochenziele")
                                                               : QStringLiteral("eine Datei der Besprechungen"),
                         abschnitt);
        return false;
    }
    return true;
}

bool ausgabeErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund)
{
    if (!ausgabeErlaubt(pfad, grund))
        return false;
    // What a writer of this file left when it ended in the middle (the
    // program killed, or closed while a share hung) goes now.
    QString echt, warum;
    if (ersetzbareDatei(pfad, echt, warum))
        verwaisteNeueDateienEntfernen(echt);
    return dateiErsetzen(pfad, bytes, grund);
}
