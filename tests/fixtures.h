#pragma once

// Small helpers shared by the tests: a temporary folder, files in it, and
// exercise books written by the sample generator's book writer.

#include "buchschreiber.h"
#include "daten/statistik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A day record as a test writes it: the date and the day's time as text
// ("2026-03-10", " 7:45").
inline Tagesergebnis tagesergebnis(const QString& datum, qint64 aufgaben, qint64 richtig, const QString& zeit,
                                   qint64 fertig = 0)
{
    const qsizetype doppelpunkt = zeit.indexOf(u':');
    return Tagesergebnis{QDate::fromString(datum, Qt::ISODate), aufgaben, richtig,
                         zeit.left(doppelpunkt).trimmed().toLongLong(), zeit.mid(doppelpunkt + 1).toLongLong(), fertig};
}

// The figures of the days von to bis, straight from the day records: a
// reference beside what the reports compute.
struct Zeitraumsumme
{
    qint64 tage = 0, aufgaben = 0, richtig = 0, sekunden = 0;
};

inline Zeitraumsumme zeitraumsumme(const Schuelerstatistik& s, QDate von, QDate bis)
{
    Zeitraumsumme z;
    for (const Tagesergebnis& t : s.Ergebnisse_alle_list) {
        if (t.Datum < von || t.Datum > bis)
            continue;
        z.tage += t.AZAufg > 0;
        z.aufgaben += t.AZAufg;
        z.richtig += t.AZrichtig;
        z.sekunden += t.Minuten * 60 + t.Sekunden;
    }
    return z;
}

// The second program that changes the registry (tests/kern/registerschreiber.cpp),
// beside the test.
inline QString schreiberprogramm()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/registerschreiber.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/registerschreiber");
#endif
}

// A reason as the core gives it: a sentence, the severity left to the caller.
inline bool istGrund(const QString& text)
{
    return !text.isEmpty() && !text.startsWith(QLatin1String("FEHLER")) && !text.startsWith(QLatin1String("WARNUNG"));
}

class TestOrdner
{
public:
    TestOrdner() { QVERIFY2(m_dir.isValid(), "no temporary folder"); }

    QString pfad() const { return m_dir.path(); }
    QString datei(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void schreiben(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(datei(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QByteArray lesen(const QString& name) const
    {
        QFile f(datei(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    QString registry() const { return datei(QStringLiteral("Korvanta Supervisor.ini")); }
    QByteArray registryInhalt() const { return lesen(QStringLiteral("Korvanta Supervisor.ini")); }
    void registrySchreiben(const QByteArray& inhalt) const { schreiben(QStringLiteral("Korvanta Supervisor.ini"), inhalt); }

private:
    QTemporaryDir m_dir;
};
