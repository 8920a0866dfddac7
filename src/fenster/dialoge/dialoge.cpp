#include "fenster/dialoge/dialoge.h"

#include "start/startoptionen.h"

#include "fenster/dialoge/anlagedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QFileInfo>
#include "fenster/dialoge/benutzereinstellungen.h"

#include <QStandardPaths>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTranslator>

namespace {

// How wide a box must be for the window manager to show its title whole
// ("Schüler löschen" was cut to "Schüle…schen"): the title in a bold font
// a little larger than the box's, and room for the buttons of the title bar.
int titelbreite(const QWidget& box, const QString& titel)
{
    QFont schrift = box.font();
    schrift.setBold(true);
    schrift.setPointSizeF(schrift.pointSizeF() * 1.2);
    return QFontMetrics(schrift).horizontalAdvance(titel) + 8 * QFontMetrics(schrift).height();
}

// A box of Qt's as wide as its title needs: QMessageBox sizes itself by its
// text, so a blank row of that width goes below it.
int boxZeigen(QMessageBox::Icon art, QWidget* eltern, const QString& titel, const QString& text,
              QMessageBox::StandardButtons knoepfe, QMessageBox::StandardButton vorgabe)
{
    QMessageBox box(art, titel, text, knoepfe, eltern);
    box.setDefaultButton(vorgabe);
    if (auto* gitter = qobject_cast<QGridLayout*>(box.layout()))
        gitter->addItem(new QSpacerItem(titelbreite(box, titel), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        gitter->rowCount(), 0, 1, gitter->columnCount());
    return box.exec();
}

} // namespace

std::optional<QString> QtDialoge::textEingabe(const QString& titel, const QString& frage, const QString& vorgabe)
{
    QInputDialog dialog(eltern());
    dialog.setWindowTitle(titel);
    dialog.setLabelText(frage);
    dialog.setTextValue(vorgabe);
    if (auto* feld = dialog.findChild<QLineEdit*>()) {
        feld->selectAll();
        // The dialog takes its layout's width: the field makes room for the title.
        feld->setMinimumWidth(titelbreite(dialog, titel));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

const QString kBuchordner = QStringLiteral("dateien/buchordner");
const QString kSpeicherordner = QStringLiteral("dateien/speicherordner");
const QString kDateitypen = QStringLiteral("dateien/dateitypen"); // the kinds chosen, the last first

} // namespace

Dialogstart QtDialoge::dialogordner(Benutzereinstellungen* einstellungen, const QString& schluessel,
                                    const QString& sonst)
{
    const QString ordner = einstellungen ? einstellungen->wert(schluessel).toString() : QString();
    return dialogstartFinden([ordner, sonst] { return QStringList{ordner, sonst}; });
}

void QtDialoge::dialogordnerMerken(Benutzereinstellungen* einstellungen, const QString& schluessel, const QString& datei)
{
    if (!einstellungen || datei.isEmpty())
        return;
    einstellungen->setzen({{schluessel, QFileInfo(datei).absolutePath()}});
}

QString QtDialoge::dateitypVorschlag(Benutzereinstellungen* einstellungen, const QString& filter, const QString& sonst)
{
    const QStringList angeboten = filter.split(QStringLiteral(";;"));
    if (einstellungen) {
        for (const QString& typ : einstellungen->wert(kDateitypen).toStringList()) {
            if (angeboten.contains(typ))
                return typ;
        }
    }
    return sonst;
}

void QtDialoge::dateitypMerken(Benutzereinstellungen* einstellungen, const QString& typ)
{
    if (!einstellungen || typ.isEmpty())
        return;
    QStringList typen = einstellungen->wert(kDateitypen).toStringList();
    typen.removeAll(typ);
    typen.prepend(typ);
    einstellungen->setzen({{kDateitypen, typen.mid(0, 10)}});
}

QString QtDialoge::buchfilter()
{
    return QStringLiteral("Übungsbücher (*.db *.sqlite *.sqlite3 *.db3);;Alle Dateien (*)");
}

// A box belongs to the window it was asked from (the chart window, say), so
// that window has the focus again when it closes. Never the reading's
// progress, which goes when the reading ends.
QWidget* QtDialoge::eltern() const
{
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && !qobject_cast<QProgressDialog*>(aktiv))
        return aktiv;
    // Reached while no window of the program is active, or only the progress dialog is; m_eltern
    // may be null, which gives a box without a parent.
    return m_eltern;
}

QStringList QtDialoge::buecherWaehlen(bool mehrere)
{
    // Books first; any file on request. The details view shows long names
    // whole.
    // The start folder is looked at too (its real path), beside the window's
    // thread: it may be a class folder on a share.
    const QString behalten = m_benutzereinstellungen ? m_benutzereinstellungen->wert(kBuchordner).toString() : QString();
    const Dialogstart start = dialogstartFinden(
        [behalten, startordner = m_startordner.isEmpty() ? QDir::currentPath() : m_startordner] {
            return QStringList{behalten, buchstartordner(startordner)};
        });
    QFileDialog dialog(eltern(), mehrere ? QStringLiteral("Übungsbücher wählen") : QStringLiteral("Übungsbuch wählen"),
                       start.ordner, buchfilter());
    dateidialogEinrichten(dialog, start.hinweis);
    dialog.setFileMode(mehrere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Registered as the system writes paths: C:\Users\… on Windows, where
    // Qt's dialog answers with forward slashes.
    QStringList dateien;
    for (const QString& datei : dialog.selectedFiles())
        dateien << QDir::toNativeSeparators(datei);
    dialogordnerMerken(m_benutzereinstellungen, kBuchordner, dateien.first());
    return dateien;
}

QString QtDialoge::buchstartordner(const QString& startordner)
{
    // The program's own hidden data folder (a start from the menu) holds no
    // books: the chooser opens where the tutor keeps documents.
    const QString eigener = QFileInfo(benutzerordner()).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; without the isEmpty() test, a
    // missing data folder and a missing start folder would count as the same. It also resolves
    // links and "..", so one folder written in two ways still matches.
    if (eigener.isEmpty() || QFileInfo(startordner).canonicalFilePath() != eigener)
        return startordner;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
}

QString QtDialoge::dateiOeffnen()
{
    const QStringList dateien = buecherWaehlen(false);
    return dateien.isEmpty() ? QString() : dateien.first();
}

QStringList QtDialoge::dateienOeffnen()
{
    return buecherWaehlen(true);
}

std::optional<QList<Anlagezeile>> QtDialoge::schuelerAnlegen(const QList<Anlagezeile>& zeilen,
                                                             const SchuelerVerzeichnis& vorhanden)
{
    Anlagedialog dialog(zeilen, vorhanden, eltern());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.zeilen();
}

QString QtDialoge::dateiSpeichern(const QString& titel, const QString& vorschlag, const QString& filter,
                                  QString* gewaehlterFilter)
{
    // Where the tutor looks for it: the folder last saved to, else the
    // documents folder; never the program's hidden data folder.
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const Dialogstart start = dialogordner(m_benutzereinstellungen, kSpeicherordner, dokumente);
    QFileDialog dialog(eltern(), titel, QDir(start.ordner).filePath(vorschlag), filter);
    dateidialogEinrichten(dialog, start.hinweis);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The kind of file chosen last among those offered (the German CSV, say)
    // is offered first again.
    if (gewaehlterFilter) {
        *gewaehlterFilter = dateitypVorschlag(m_benutzereinstellungen, filter, *gewaehlterFilter);
        if (!gewaehlterFilter->isEmpty())
            dialog.selectNameFilter(*gewaehlterFilter);
    }
    const QString datei =
        dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (gewaehlterFilter && !datei.isEmpty())
        *gewaehlterFilter = dialog.selectedNameFilter();
    dialogordnerMerken(m_benutzereinstellungen, kSpeicherordner, datei);
    if (!datei.isEmpty() && gewaehlterFilter)
        dateitypMerken(m_benutzereinstellungen, *gewaehlterFilter);
    return datei;
}

QString QtDialoge::ordnerWaehlen(const QString& titel)
{
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const Dialogstart start = dialogordner(m_benutzereinstellungen, kSpeicherordner, dokumente);
    QFileDialog dialog(eltern(), titel, start.ordner);
    dateidialogEinrichten(dialog, start.hinweis);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString ordner = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (!ordner.isEmpty())
        dialogordnerMerken(m_benutzereinstellungen, kSpeicherordner, QDir(ordner).filePath(QStringLiteral("x")));
    return ordner;
}

void QtDialoge::information(const QString& titel, const QString& text)
{
    boxZeigen(QMessageBox::Information, eltern(), titel, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialoge::warnung(const QString& titel, const QString& text)
{
    boxZeigen(QMessageBox::Warning, eltern(), titel, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialoge::fehler(const QString& titel, const QString& text)
{
    boxZeigen(QMessageBox::Critical, eltern(), titel, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialoge::frage(const QString& titel, const QString& text)
{
    // Every question of the program asks before something is removed: the
    // safe answer is the default, so Enter never deletes.
    return boxZeigen(QMessageBox::Question, eltern(), titel, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool QtDialoge::druckerWaehlen(QPrinter* drucker)
{
    // The dialog sets up the printer it is given, so after true the caller's drucker carries the
    // user's choices.
    QPrintDialog dialog(drucker, eltern());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialoge::druckvorschau(const QString& titel, const std::function<void(QPrinter*)>& malen)
{
    // Declared before the preview, which holds a pointer to it, so that it is destroyed after it.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(titel);
    QPrintPreviewDialog vorschau(&drucker, eltern());
    vorschau.setWindowTitle(QStringLiteral("Druckvorschau – %1").arg(titel));
    // The preview asks for the pages again when the page setup changes, so malen may run several
    // times and must draw everything from the start each time. Capturing it by reference holds
    // because exec() ends before this function does.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) { malen(p); });
    // Nine tenths of the window asked from: 1200 x 800 gives 1080 x 720.
    if (eltern())
        vorschau.resize(eltern()->window()->size() * 0.9);
    vorschau.exec();
}

void deutscheQtTexteLaden()
{
    // Each QLocale built without arguments from here on is German, so dates and numbers formatted
    // through it are too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The application object owns the translator, which has to live as long as its texts are used.
    // If the file is not found, nothing is installed and Qt's texts stay as they were.
    auto* qtDeutsch = new QTranslator(QCoreApplication::instance());
    if (qtDeutsch->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtDeutsch);
}
