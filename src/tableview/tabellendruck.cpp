#include "tabellendruck.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The table as a text document: title, date, and the table with its header
// row repeated on every page; cells keep the blanks that line them up.
void druckdokumentBauen(QTextDocument& dokument, const Datentabelle& t, const QString& titel, qreal punkt)
{
    dokument.clear();
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    schrift.setPointSizeF(punkt);
    dokument.setDefaultFont(schrift);

    QTextCursor cursor(&dokument);
    QTextCharFormat ueberschrift;
    ueberschrift.setFontPointSize(punkt + 5);
    ueberschrift.setFontWeight(QFont::Bold);
    cursor.insertText(titel, ueberschrift);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Stand: %1").arg(QLocale(QLocale::German).toString(QDateTime::currentDateTime(),
                                                                                         QStringLiteral("dd.MM.yyyy HH:mm"))),
                      QTextCharFormat());
    cursor.insertBlock();

    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable* tabelle = cursor.insertTable(int(t.zeilenzahl()) + 1, int(t.spaltenzahl()), format);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    auto zelleSchreiben = [&](int zeile, int spalte, const QString& text, const QTextCharFormat& zeichen) {
        QTextCursor c = tabelle->cellAt(zeile, spalte).firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(t.linksbuendig[spalte] ? Qt::AlignLeft : Qt::AlignRight);
        block.setNonBreakableLines(true);
        c.setBlockFormat(block);
        c.insertText(QString(text).replace(u' ', QChar::Nbsp), zeichen);
    };
    for (int s = 0; s < t.spaltenzahl(); ++s)
        zelleSchreiben(0, s, t.spalten[s], fett);
    for (int z = 0; z < t.zeilenzahl(); ++z) {
        for (int s = 0; s < t.spaltenzahl(); ++s)
            zelleSchreiben(z + 1, s, t.zelltext(z, s), QTextCharFormat());
    }
}

} // namespace

void tabelleDrucken(const Datentabelle& t, const QString& titel, QPrinter& drucker)
{
    if (t.spaltenzahl() > 4)
        drucker.setPageOrientation(QPageLayout::Landscape);
    QTextDocument dokument;
    const QSizeF seite = drucker.pageRect(QPrinter::Point).size();
    dokument.setPageSize(seite);
    // Smaller text until the table fits the page's width, as far as readable.
    qreal punkt = 9;
    druckdokumentBauen(dokument, t, titel, punkt);
    while (dokument.idealWidth() > seite.width() && punkt > 4) {
        punkt -= 0.5;
        druckdokumentBauen(dokument, t, titel, punkt);
    }
    dokument.print(&drucker);
}

