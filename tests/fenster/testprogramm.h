#pragma once

#include <QFileInfo>

// The program as the widget tests start it: a main window with the
// application in a test folder, dialogs answered from a script, a fixed clock
// and an end that is only counted.

#include "fixtures.h"
#include "skriptdialoge.h"
#include "fenster/applikation.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "auswertung/tabellenmodell.h"

#include <QMainWindow>
#include <QTest>

#include <memory>

inline namespace testprogramm {

const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");
const QString kAnlegen = QStringLiteral("Neuen Schüler anlegen");
const QString kLoeschen = QStringLiteral("Schüler löschen");
const QString kFehlt = QStringLiteral("Datenbankfile existiert nicht");

using Eintraege = QList<QPair<QString, QString>>;

inline QString info(const QString& titel, const QString& text)
{
    return QStringLiteral("info|%1|%2").arg(titel, text);
}

inline void buch(const TestOrdner& o, const QString& name, int aufgaben = 3)
{
    Buchschreiber b(o.datei(name));
    b.aufgaben(aufgaben);
    b.log(QStringLiteral("2026-03-09 18:00:00"), QStringLiteral("3-2-1-0:45"));
}

// The registry of a class: the students in the given order, each with
// the full path of its book in the folder (whether the book is there or not).
inline void klasseRegistrieren(const TestOrdner& o, const QList<QPair<QString, QString>>& schueler)
{
    QByteArray registry = "[USER]\n";
    int nr = 0;
    for (const auto& [name, datei] : schueler)
        registry += QByteArray::number(nr++) + " = " + name.toUtf8() + "-#-" + o.datei(datei).toUtf8() + "\n";
    o.registrySchreiben(registry);
}

// A class: each student's book is written (as buch() does) unless there,
// and registered (klasseRegistrieren).
inline void klasseEintragen(const TestOrdner& o, const QList<QPair<QString, QString>>& schueler)
{
    for (const auto& [name, datei] : schueler) {
        if (!QFileInfo::exists(o.datei(datei)))
            buch(o, datei);
    }
    klasseRegistrieren(o, schueler);
}

struct Programm
{
    QMainWindow fenster;
    SkriptDialoge dialoge;
    std::unique_ptr<Applikation> app;
    int beendet = 0;

    // The user's own settings live in a file of the test's, never in the
    // real user's.
    QTemporaryDir einstellungsordner;

    // How the program is set up in the folder: scripted dialogs, the fixed
    // clock, a counted end.
    Applikation::Umgebung umgebung(const QString& ordner)
    {
        Applikation::Umgebung u;
        u.dialoge = &dialoge;
        u.ordner = ordner;
        u.uhr = [] { return kJetzt; };
        u.beenden = [this] { ++beendet; };
        u.benutzereinstellungen = QDir(einstellungsordner.path()).filePath(QStringLiteral("einstellungen.ini"));
        return u;
    }

    void starten(const TestOrdner& o)
    {
        app = std::make_unique<Applikation>(&fenster, umgebung(o.pfad()));
        abwarten();
    }

    // Until the program no longer waits for the storage: its jobs come back
    // through the event loop, which the test runs meanwhile. False when it
    // still waits after a minute.
    bool abwarten() { return QTest::qWaitFor([this] { return !app->beschaeftigt(); }, 60000); }

    // A refresh, waited for: false when the program ends instead.
    bool refresh()
    {
        bool fertig = false;
        app->_refresh([&fertig] { fertig = true; });
        abwarten();
        return fertig;
    }

    // Started, and the window shown and active, as keys and clicks need it.
    bool startenUndZeigen(const TestOrdner& o)
    {
        starten(o);
        fenster.show();
        return QTest::qWaitForWindowActive(&fenster);
    }

    // As the program starts: the window shown first, the books read by the
    // caller's refresh().
    void fensterZuerst(const TestOrdner& o)
    {
        Applikation::Umgebung u = umgebung(o.pfad());
        u.ersterRefreshSpaeter = true;
        app = std::make_unique<Applikation>(&fenster, u);
        fenster.show();
    }

    // The table view a tab shows, found as a user sees it: in the tab's
    // content (none while it shows only a hint).
    TabellenAnsicht* ansicht(Reiter reiter) const
    {
        QWidget* inhalt = app->inhalt(reiter);
        return inhalt ? inhalt->findChild<TabellenAnsicht*>() : nullptr;
    }
    const Datentabelle& tabelle(Reiter tab) const { return ansicht(tab)->modell()->tabelle(); }
    QStringList spalte(Reiter tab, int s) const
    {
        QStringList texte;
        for (qsizetype z = 0; z < tabelle(tab).zeilenzahl(); ++z)
            texte << tabelle(tab).zelltext(z, s);
        return texte;
    }
};

} // namespace testprogramm
