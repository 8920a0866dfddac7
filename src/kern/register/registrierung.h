#pragma once

#include "dateien/dateiersetzen.h"
#include "register/besprechungsdatei.h"
#include "register/eintraege.h"
#include "register/inidatei.h"
#include "register/zieldatei.h"
#include "register/schueler.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The registry file "Korvanta Supervisor.ini": one section "USER" whose
// entries are "<n> = <display name>-#-<book path>". Every operation reads the
// file afresh; every change holds a lock file beside it ("….ini.lock") from
// reading to writing, so two programs never change it at the same time, forms
// the whole new content and then replaces the file in one step, checked on
// the disk. Only a regular file (or a link to one) is ever written. Failures
// come back as false plus the reason, a German sentence without a severity
// (the caller says it as an error: alsFehler()).
class Registrierung
{
public:
    static QString dateiname();

    // The registry file in the given folder.
    explicit Registrierung(const QString& ordner);

    QString dateipfad() const { return m_pfad; }

    // Writes an empty registry if the file is not an existing regular file.
    [[nodiscard]] bool sicherstellen(QString& grund) const;

    // Reads the file into the in-memory registry.
    [[nodiscard]] bool laden(SchuelerVerzeichnis& schueler, QString& grund) const;

    // Reads the file afresh; the key of the first entry in file order whose
    // display name equals name exactly, or an empty string.
    [[nodiscard]] bool schluesselSuchen(const QString& name, QString& schluessel, QString& grund) const;

    // Whether a display name reads back as itself once stored in a file of
    // that encoding (the one the registry was read in: checked before a book
    // is chosen; hinzufuegen() checks name and path again in the file as it
    // is then).
    [[nodiscard]] static bool nameSpeicherbar(const QString& name, const Textkodierung& kodierung,
                                              QString& grund);

    // Reads the file afresh and appends the entry under the next free key.
    // Refused, with the file left byte for byte as it was, unless reading the
    // new file back gives every student as before plus exactly this name
    // with exactly this path.
    [[nodiscard]] bool hinzufuegen(const QString& name, const QString& pfad, QString& grund) const;
    // The same for several students (name, path) in one write: all of them
    // or, refused, none.
    [[nodiscard]] bool alleHinzufuegen(const QList<QPair<QString, QString>>& neu, QString& grund) const;

    // Reads the file afresh, drops every entry whose display name equals name,
    // renumbers the rest in file order and rewrites the file. entfernt tells
    // how many entries went; with none the file is not touched. The name's
    // weekly goal goes with it: when the goals file cannot be read or is
    // read-only, the student stays and both files are as they were. A goal
    // left behind (the program ended between the two files) belongs to no
    // one: it is removed before the name is registered again.
    [[nodiscard]] bool entfernen(const QString& name, qsizetype& entfernt, QString& grund) const;

    // Renames a student in place (same entry number, same order): the new
    // name obeys the rules of a new one and is no other student's. His goal
    // and mark go with him, all or nothing across a crash (see umbenennen
    // in the source).
    [[nodiscard]] bool umbenennen(const QString& alt, const QString& neu, QString& grund) const;
    // Gives a student another book in place; goal and mark stay his.
    [[nodiscard]] bool buchAendern(const QString& name, const QString& pfad, QString& grund) const;

    [[nodiscard]] bool lesen(IniDokument& dokument, QString& grund) const;

    // The weekly goals (tasks a week) by display name, from the file
    // "Korvanta Supervisor.ziele" beside the registry: the registry's format
    // and rules, section "ZIELE", one entry "<n> = <name>-#-<number>" per
    // goal. A missing file is no goals; a file that cannot be read (or holds
    // a goal that is no whole number from 1 to 10,000) gives false with the
    // reason and is never written.
    static QString zieldateiname();
    QString zieldateipfad() const;
    // seit: the day each goal was set (see Zieldatei).
    [[nodiscard]] bool zieleLaden(QHash<QString, qint64>& ziele, QString& grund,
                                  QHash<QString, QDate>* seit = nullptr) const;
    // Sets (or with none removes) the goal of each of the names, in one
    // checked write under the registry's lock: all of them or, refused,
    // none; the file keeps its comments and line ends. A goal set to another
    // number counts from heute.
    [[nodiscard]] bool zieleSetzen(const QStringList& namen, std::optional<qint64> wochenziel, QString& grund,
                                   QDate heute = QDate::currentDate()) const;

    // What the tutor keeps of each student in "Wer braucht Hilfe?" (see
    // Besprechungsdatei), in "Korvanta Supervisor.besprochen" beside the
    // registry, with the guarantees of the weekly goals.
    static QString besprechungsdateiname();
    QString besprechungsdateipfad() const;
    [[nodiscard]] bool besprechungenLaden(QHash<QString, Besprechung>& besprechungen, QString& grund) const;
    // Changes the entries of the named students (registered ones only) as
    // aenderung says, in one checked write under the registry's lock.
    [[nodiscard]] bool besprechungenAendern(const QStringList& namen, const Besprechungsdatei::Aenderung& aenderung,
                                            QString& grund) const;

    // For tests: the device every write goes through (see dateiErsetzen).
    void setSchreibgeraet(Schreibgeraet geraet) { m_schreibgeraet = std::move(geraet); }

private:
    // The real file, every link followed: the lock, the new file and the
    // replacement all go beside it, so programs that reach it through
    // different links still take turns.
    [[nodiscard]] bool echteDateiFinden(QString& echt, QString& grund, bool zumAendern) const;
    // Writes the content as the file echt (the caller holds the lock).
    [[nodiscard]] bool schreiben(const QString& echt, const IniDokument& dokument, QString& grund) const;
    [[nodiscard]] bool anlegen(const QList<QPair<QString, QString>>& eingabe, bool einzeln, QString& grund) const;
    [[nodiscard]] bool bytesSchreiben(const QString& echt, const QByteArray& bytes, QString& grund) const;
    // Finds the real file and runs arbeit with its lock held (false with
    // the reason when the lock cannot be had).
    [[nodiscard]] bool gesperrt(QString& grund, const std::function<bool(const QString& echt)>& arbeit) const;
    // The one way every change goes: the real file found, its lock taken
    // and held until the change is done, the file read as it is now; then
    // aenderung changes the content and writes what it has to (false with
    // the reason in the caller's fehler).
    using Aenderung = std::function<bool(const QString& echt, IniDokument& dokument)>;
    [[nodiscard]] bool aendern(QString& grund, const Aenderung& aenderung) const;
    // Removes the goals and marks of names about to be registered (left by
    // a deletion or renaming that ended between its files); false with the
    // reason when one is there and cannot be removed.
    [[nodiscard]] bool verwaisteEintraegeEntfernen(const QString& echt, const QStringList& namen, QString& grund) const;
    [[nodiscard]] bool dateiLesen(const QString& echt, IniDokument& dokument, QString& grund) const;

    QString m_pfad;
    Schreibgeraet m_schreibgeraet;
};


// The in-memory registry of a parsed file.
SchuelerVerzeichnis schuelerAus(const IniDokument& dokument);

// registerwert(), anzeigename(), neuNummerieren(): see register/eintraege.h.
