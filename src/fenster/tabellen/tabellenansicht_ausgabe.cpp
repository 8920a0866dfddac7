/*
 * Turns the view's current state into text, CSV bytes or printed pages. The two CSV commands hand
 * csvSpeichern a function that builds their content, which runs only once a target path is known.
 * Paper, preview and PDF share aufDruckerAusgeben, so the three show the same table, title and
 * explanation. Rows and columns are read from m_filter when the output is made, so a sort, search
 * or period set earlier is already in it. An empty path from the file choice ends a command before
 * anything is built.
 */
#include "fenster/tabellen/tabellenansicht.h"

// The table view's output: copying the selection, saving as CSV and the
// daily figures, printing, the print preview and PDF. Everything takes the
// rows as shown (filtered and sorted) and goes through the checked writer.

#include "auswertung/tabellenexport.h"
#include "dateien/systemgrund.h"
#include "auswertung/tabellenfilter.h"
#include "auswertung/tabellenmodell.h"
#include "fenster/tabellen/auswahlumfang.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/speichern.h"
#include "fenster/tabellen/tabellendruck.h"
#include "fenster/tabellen/zeitraumfeld.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

// --- copy and export -------------------------------------------------------

QString TabellenAnsicht::auswahlAlsTsv() const
{
    const QModelIndexList auswahl = m_raster->selectionModel()->selectedIndexes();
    if (auswahl.isEmpty())
        return QString();
    // Both lists hold positions in the filter as shown, not in the model. Cells (0,0) and (1,1)
    // give two lines of two fields, each with one value and one empty field.
    const auto [zeilen, spalten] = umfangVon(auswahl);
    // The rectangle spanned by the selection, in the order shown; cells
    // outside the selection stay empty. With every row selected the column
    // titles come first.
    Datentabelle teil;
    // Maps a shown column to its place in the model's table. The column descriptions come from the
    // model, so s must go through this list, while the cells below are asked of the filter with s
    // itself.
    const QList<int> quellen = m_filter->gezeigteSpalten();
    for (int s : spalten)
        teil.spalteHinzufuegen(m_modell->tabelle().spalten[quellen[s]]);
    for (int z : zeilen) {
        QList<QVariant> zellen;
        for (int s : spalten) {
            const QModelIndex i = m_filter->index(z, s);
            // The empty string keeps the later fields of the line in their columns; skipping the
            // cell would shift them to the left.
            zellen << (m_raster->selectionModel()->isSelected(i) ? i.data() : QVariant(QString()));
        }
        teil.zeilen << zellen;
    }
    // The count is compared with the rows shown, not with all rows of the model: with 5 of 30 rows
    // left by a search, selecting those 5 brings the titles along.
    return alsTsv(teil, int(zeilen.size()) == m_filter->rowCount());
}

void TabellenAnsicht::auswahlKopieren()
{
    const QString text = auswahlAlsTsv();
    // Without a selection the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TabellenAnsicht::csvSpeichern(const QString& titel, const QString& vorschlag,
                                   const std::function<QByteArray(CsvVariante)>& inhalt)
{
    const QString standard = QStringLiteral("CSV (Komma, UTF-8) (*.csv)");
    const QString deutsch = QStringLiteral("CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    QString filter = standard;
    // The chosen file type comes back through filter, which starts as the comma variant. Only an
    // exact match with deutsch below selects the German form; any other value gives the standard
    // one.
    const QString pfad = speicherzielWaehlen(m_dialoge, titel, vorschlag, standard + QStringLiteral(";;") + deutsch,
                                             QStringLiteral(".csv"), &filter);
    if (pfad.isEmpty())
        return;
    ausgabeSpeichern(window(), window(), m_dialoge, titel, pfad, inhalt(filter == deutsch ? CsvVariante::Deutsch : CsvVariante::Standard));
}

void TabellenAnsicht::alsCsvSpeichern()
{
    csvSpeichern(QStringLiteral("Tabelle als CSV speichern"), m_titel + QStringLiteral(".csv"),
                 [this](CsvVariante variante) {
                     // Both conditions are needed: the standard variant keeps the decimal point,
                     // and so does a German file of a table that did not ask for the comma.
                     const bool komma = variante == CsvVariante::Deutsch && m_optionen.dezimalkommaImDeutschenCsv;
                     return alsCsv(komma ? mitDezimalkomma(m_filter->gezeigteTabelle()) : m_filter->gezeigteTabelle(),
                                   variante);
                 });
}

void TabellenAnsicht::tageswerteSpeichern()
{
    if (!m_optionen.langform)
        return;
    csvSpeichern(m_optionen.langformName + QStringLiteral(" als CSV speichern"),
                 m_optionen.langformName + QStringLiteral(".csv"),
                 [this](CsvVariante variante) {
                     // Here the German variant alone decides on the comma, without
                     // dezimalkommaImDeutschenCsv, and the figures cover the period chosen in the
                     // view.
                     return alsCsv(m_optionen.langform(variante == CsvVariante::Deutsch, zeitraum()), variante);
                 });
}

// --- printing --------------------------------------------------------------

void TabellenAnsicht::aufDruckerAusgeben(QPrinter& drucker) const
{
    // The period heads the page, before what the cells say.
    QString erlaeuterung = m_optionen.druckErlaeuterung;
    // With every day shown the explanation stays as it is. Otherwise the period goes first, and
    // the dot is added only if an explanation follows it.
    if (!zeitraum().alleTage()) {
        erlaeuterung = QStringLiteral("Zeitraum: ") + zeitraumText(zeitraum())
                     + (erlaeuterung.isEmpty() ? QString() : QStringLiteral(" · ") + erlaeuterung);
    }
    tabelleDrucken(m_filter->gezeigteTabelle(), m_titel, erlaeuterung, drucker);
}

void TabellenAnsicht::drucken()
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(m_titel);
    // A cancelled choice draws nothing.
    if (m_dialoge.druckerWaehlen(&drucker))
        aufDruckerAusgeben(drucker);
}

void TabellenAnsicht::druckvorschau()
{
    // The pages are drawn anew from the view whenever the preview calls this function, so the view
    // must outlive the preview.
    m_dialoge.druckvorschau(m_titel, [this](QPrinter* drucker) { aufDruckerAusgeben(*drucker); });
}

void TabellenAnsicht::alsPdfSpeichern()
{
    const QString titel = QStringLiteral("Tabelle als PDF speichern");
    const QString pfad = speicherzielWaehlen(m_dialoge, titel, m_titel + QStringLiteral(".pdf"),
                                             QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (pfad.isEmpty())
        return;
    // The printer writes only to a file of its own: drawn into a temporary
    // one, then written like every file the program writes.
    QTemporaryDir zwischen;
    const QString entwurf = zwischen.filePath(QStringLiteral("tabelle.pdf"));
    {
        // The inner block destroys the printer before the file is opened, so that the PDF is
        // complete when it is read.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(entwurf);
        drucker.setDocName(m_titel);
        aufDruckerAusgeben(drucker);
    }
    QFile gedruckt(entwurf);
    // Catches a missing temporary directory, a file that was never written and an empty one, so
    // the chosen target is not touched by a failed draft.
    if (!zwischen.isValid() || !gedruckt.open(QIODevice::ReadOnly) || gedruckt.size() == 0) {
        schreibfehlerMelden(m_dialoge, titel, pfad, aufDeutsch(gedruckt.errorString()));
        return;
    }
    // The bytes are read into memory here, while the temporary directory still exists; it is
    // removed with its content when the method returns.
    ausgabeSpeichern(window(), window(), m_dialoge, titel, pfad, gedruckt.readAll());
}
