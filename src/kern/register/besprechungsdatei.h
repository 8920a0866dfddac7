#pragma once

#include "daten/besprechung.h"
#include "dateien/dateiersetzen.h"
#include "register/begleitdatei.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A note holds at most this many characters.
constexpr qsizetype kNotizHoechstens = 200;

// The note as it is stored: one line, composed, no blanks around it; false
// with the reason (no severity) for a note too long or holding a control
// or an invisible character, as names are checked.
[[nodiscard]] bool notizZulaessig(const QString& text, QString& notiz, QString& grund);

// The file "Korvanta Supervisor.besprochen" beside the registry's real
// file: the registry's format and rules, section "BESPROCHEN", one entry
// "<n> = <name>-#-<JJJJ-MM-TT or nothing>-#-<note>" per student the tutor
// marked or wrote a note for. It knows the format; the registry holds its
// lock around every change and says what to change. A missing file is no
// marks; a file that cannot be read is never written. Reasons come without a
// severity (the caller chooses it).
class Besprechungsdatei
{
public:
    static QString dateiname();
    // The file beside the registry file registry (its real file).
    static QString bei(const QString& registry);

    explicit Besprechungsdatei(QString pfad, Schreibgeraet geraet = {});
    const QString& pfad() const { return m_pfad; }

    // The marks and notes by display name; false with the reason when the
    // file cannot be read or holds an entry that is none.
    [[nodiscard]] bool lesen(QHash<QString, Besprechung>& besprechungen, QString& grund) const;

    using Schritt = Begleitschritt;
    // Each name's entry as aenderung makes it (given the entry there is or
    // none; an empty one is removed), in one checked write: the new content
    // is read back and must give exactly the entries intended, the rest of
    // the file as it was.
    using Aenderung = std::function<void(Besprechung&)>;
    [[nodiscard]] Schritt aendern(const QStringList& namen, const Aenderung& aenderung, QString& grund) const;
    // A student renamed: alt's entry becomes neu's too (an entry neu had
    // goes), and with altEntfernen alt's goes.
    [[nodiscard]] Schritt uebertragen(const QString& alt, const QString& neu, bool altEntfernen, QString& grund) const;

private:
    [[nodiscard]] Schritt schreiben(IniDokument& dokument, const QStringList& namen,
                                    const QHash<QString, Besprechung>& erwartet, QString& grund) const;

    QString m_pfad;
    Schreibgeraet m_geraet;
};
