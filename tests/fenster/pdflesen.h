#pragma once

// What poppler's tools read from a PDF the program wrote: its text as a
// reader copies it from the page, and its number of pages.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// The text of the file as pdftotext gives it, the options before the file
// ("-layout", "-bbox", "-f", ...); a null string when the tool is missing
// or fails (poppler-utils is needed).
inline QString pdfText(const QString& datei, const QStringList& optionen = {})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), optionen + QStringList{datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages' texts in order (pdftotext ends each page with a form feed).
inline QStringList pdfSeitentexte(const QString& datei, const QStringList& optionen = {})
{
    return pdfText(datei, optionen).split(u'\f', Qt::SkipEmptyParts);
}

// The number of pages as pdfinfo counts them; 0 when it cannot read them.
inline int pdfSeitenzahl(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {datei});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return 0;
    static const QRegularExpression seiten(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return seiten.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// The same for a PDF held in memory.
inline int pdfSeitenzahl(const QByteArray& pdf)
{
    QTemporaryFile datei;
    if (!datei.open() || datei.write(pdf) != pdf.size() || !datei.flush())
        return 0;
    return pdfSeitenzahl(datei.fileName());
}
