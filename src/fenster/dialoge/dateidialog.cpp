#include "fenster/dialoge/dateidialog.h"

#include "dateien/mitfrist.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>

#include <chrono>
#include <memory>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds kOrdnerFrist{1000};

// Icons and kinds by the name alone: a folder or a file, and the kind its
// ending says. (What the dialog has looked at of a file, it has already;
// nothing here opens it.)
class Namenssymbole : public QFileIconProvider
{
public:
    // The style's own pictures of a folder and a file.
    QIcon icon(IconType typ) const override { return QFileIconProvider::icon(typ); }
    QIcon icon(const QFileInfo& info) const override { return QFileIconProvider::icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Ordner");
        const QMimeType art = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return art.isDefault() ? QStringLiteral("Datei") : art.comment();
    }
};

} // namespace

void dateidialogEinrichten(QFileDialog& dialog, const QString& hinweis)
{
    auto* symbole = new Namenssymbole;
    symbole->setOptions(QAbstractFileIconProvider::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(symbole);
    QObject::connect(&dialog, &QObject::destroyed, [symbole] { delete symbole; });
    if (hinweis.isEmpty())
        return;
    // Qt's own dialog lays itself out in a grid: the line goes below it. A
    // dialog of the desktop has no room for it; its title says it then.
    if (auto* gitter = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* zeile = new QLabel(hinweis, &dialog);
        zeile->setObjectName(QStringLiteral("dialogstarthinweis"));
        zeile->setWordWrap(true);
        gitter->addWidget(zeile, gitter->rowCount(), 0, 1, gitter->columnCount());
    } else {
        dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" – ") + hinweis);
    }
}

Dialogstart dialogstartFinden(std::function<QStringList()> ordner)
{
    struct Stand
    {
        std::mutex sperre;
        QString geprueft; // the folder being looked at
        QString gefunden;
    };
    auto stand = std::make_shared<Stand>();
    const bool beantwortet = mitFrist(
        [ordner = std::move(ordner), stand] {
            for (const QString& o : ordner()) {
                {
                    const std::lock_guard<std::mutex> gesperrt(stand->sperre);
                    stand->geprueft = o;
                }
                if (!o.isEmpty() && QFileInfo(o).isDir()) {
                    const std::lock_guard<std::mutex> gesperrt(stand->sperre);
                    stand->gefunden = o;
                    return;
                }
            }
        },
        kOrdnerFrist);
    const std::lock_guard<std::mutex> gesperrt(stand->sperre);
    if (beantwortet)
        return {stand->gefunden.isEmpty() ? QDir::homePath() : stand->gefunden, {}};
    return {QDir::homePath(),
            QStringLiteral("Der Ordner \"%1\" antwortet nicht (ein Netzlaufwerk?); die Auswahl beginnt im "
                           "persönlichen Ordner.")
                .arg(QDir::toNativeSeparators(stand->geprueft))};
}
