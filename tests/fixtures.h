#pragma once

// Small helpers shared by the tests: a temporary folder, files in it, and
// exercise books written by the sample generator's book writer.

#include "buchschreiber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
