/*
 * Builds small, fixed day statistics and a table view set up for tests, and turns what the view
 * displays back into strings to compare. tag() supplies the day records that statistiken() and
 * klasse() put under each name. Ansicht wraps a finished Datentabelle in a view, and spalte()
 * reads such a view through its filter.
 */
#pragma once

// What the tests of the window's pieces share: a small class of day records,
// a table view with scripted dialogs, and a few ways to read them back.

#include "fixtures.h"
#include "auswertung/diagrammdaten.h"
#include "auswertung/schuelerbericht.h"
#include "fenster/bericht/berichtsdialog.h"
#include "fenster/diagramme/diagrammansicht.h"
#include "fenster/diagramme/diagrammfenster.h"
#include "start/startoptionen.h"
#include "auswertung/kalenderstufen.h"
#include "fenster/diagramme/kalenderansicht.h"
#include "auswertung/uebersichten.h"
#include "pdflesen.h"
#include "skriptdialoge.h"
#include "fenster/tabellen/symbole.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/tabellen/tabellendruck.h"
#include "auswertung/tabellenfilter.h"
#include "auswertung/tabellenmodell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QStandardPaths>
#include <QSettings>
#include "fenster/tabellen/zeitraumfeld.h"
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QHelpEvent>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>


inline Tagesergebnis tag(const QString& datum, qint64 aufg, qint64 richtig, const QString& zeit, qint64 fertig = 0)
{
    return tagesergebnis(datum, aufg, richtig, zeit, fertig);
}

// Anna: four days, Ben: two.
inline Statistiken statistiken()
{
    Schuelerstatistik anna;
    // Newest day first, with one day without tasks. Only the list is filled: nothing here sums
    // Anna's 16 tasks into the totals.
    anna.Ergebnisse_alle_list = {tag("2026-03-10", 4, 3, " 2:30"), tag("2026-03-09", 0, 0, " 0:00"),
                                 tag("2026-03-08", 10, 10, "12:00", 1), tag("2026-03-07", 2, 1, " 0:45")};
    Schuelerstatistik ben;
    ben.Ergebnisse_alle_list = {tag("2026-03-10", 6, 3, " 1:00"), tag("2026-03-09", 8, 2, " 3:20")};
    return {{QStringLiteral("Anna"), anna}, {QStringLiteral("Ben"), ben}};
}

inline QStringList spalte(const TabellenAnsicht& a, int s)
{
    QStringList texte;
    // Rows are counted and read in the filter model, so a row it leaves out is missing here too.
    for (int z = 0; z < a.filter()->rowCount(); ++z)
        texte << a.filter()->index(z, s).data().toString();
    return texte;
}

struct Ansicht
{
    // Declared before the view that is given it, so it is destroyed after the view.
    SkriptDialoge dialoge;
    std::unique_ptr<TabellenAnsicht> a;
    QStringList diagrammFuer;

    explicit Ansicht(const Datentabelle& t, bool sortierbar = true)
    {
        TabellenAnsicht::Optionen e;
        e.sortierbar = sortierbar;
        // The callback keeps this object's address, so an Ansicht must stay in place while its
        // view exists. A further call replaces the names of the one before.
        e.diagramm = [this](QWidget*, const QStringList& namen, const Zeitraum&) { diagrammFuer = namen; };
        a = std::make_unique<TabellenAnsicht>(t, e, dialoge, QStringLiteral("Übersicht Tagebuch"));
        a->resize(900, 500);
    }
};

// n students with a day each.
inline Statistiken klasse(int n)
{
    Statistiken s;
    // Student i has i + 1 tasks, i of them right: "Schüler 00" has 1 and 0. The two digits keep
    // text order and number order alike up to 100 students.
    for (int i = 0; i < n; ++i)
        s.append({QStringLiteral("Schüler %1").arg(i, 2, 10, QChar(u'0')),
                  Schuelerstatistik{{}, 0, {tag("2026-03-10", i + 1, i, " 1:00")}, 0, 0, {}, 0, 0, 0, {}, {}, {}}});
    return s;
}

// The students' names, in the order of the statistics.
inline QStringList namenVon(const Statistiken& s)
{
    QStringList namen;
    for (const auto& [name, st] : s)
        namen << name;
    return namen;
}
