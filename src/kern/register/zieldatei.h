#pragma once

#include "dateien/dateiersetzen.h"
#include "register/begleitdatei.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The highest weekly goal that can be set, and as a German text says it
// ("10.000").
constexpr qint64 kWochenzielHoechstens = 10000;
QString wochenzielHoechstensText();

// The weekly goals file "Korvanta Supervisor.ziele" beside the registry's
// real file: the registry's format and rules, section "ZIELE", one entry
// "<n> = <name>-#-<number>" per goal (tasks a week, 1 to 10,000), and
// section "SEIT", one entry "<n> = <name>-#-<number>-#-<JJJJ-MM-TT>" per
// goal: the day it was set to that number. Older programs read "ZIELE" only
// and keep "SEIT" as it stands when they change a goal; a goal whose
// "SEIT" entry is missing, damaged or names another number (changed by such
// a program) counts as set on the day the file was last changed, the
// latest day it is known to have been there. It knows the format; the
// registry holds its lock around every change and says what to change. A
// missing file is no goals; a file that cannot be read is never written.
// Reasons come without a severity (the caller chooses it).
class Zieldatei
{
public:
    static QString dateiname();
    // The goals file beside the registry file registry (its real file).
    static QString bei(const QString& registry);

    explicit Zieldatei(QString pfad, Schreibgeraet geraet = {});
    const QString& pfad() const { return m_pfad; }

    // The goals by display name; false with the reason when the file cannot
    // be read or holds an entry that is no goal. bytes: the file as it is
    // (empty when there is none); seit: the day each goal was set.
    [[nodiscard]] bool lesen(QHash<QString, qint64>& ziele, QString& grund, QByteArray* bytes = nullptr,
                             QHash<QString, QDate>* seit = nullptr) const;

    // Where a change stopped (Fertig: it is on the disk, or nothing had to
    // change).
    using Schritt = Begleitschritt;
    // Sets the goal of each name to wochenziel (none: removes it) in one checked
    // write: the new content is read back with the same reader as lesen()
    // and must give exactly the goals intended, the rest of the file
    // (comments, line ends, encoding) as it was. vorher: the old bytes,
    // geschrieben: whether the file was replaced.
    // A goal set to another number keeps heute as the day it was set; a goal
    // written without a day of its own gets the day it counted as set.
    [[nodiscard]] Schritt aendern(const QStringList& namen, std::optional<qint64> wochenziel, QString& grund,
                                  QByteArray* vorher = nullptr, bool* geschrieben = nullptr,
                                  QDate heute = QDate::currentDate()) const;
    // A student renamed: the goal of alt, with the day it was set, becomes
    // neu's too (a goal neu had goes), and with altEntfernen alt's goes.
    [[nodiscard]] Schritt uebertragen(const QString& alt, const QString& neu, bool altEntfernen, QString& grund) const;
    // Puts bytes back as the file (after a change that has to be undone).
    [[nodiscard]] bool zurueckschreiben(const QByteArray& bytes, QString& grund) const;

private:
    // The entries of namen written anew as erwartet has them (at the
    // section's end), the rest as it stood; checked by reading it back.
    [[nodiscard]] Schritt schreiben(IniDokument& dokument, const QStringList& namen,
                                    const QHash<QString, qint64>& erwartet, const QHash<QString, QDate>& seit,
                                    QString& grund, bool* geschrieben) const;

    QString m_pfad;
    Schreibgeraet m_geraet;
};
