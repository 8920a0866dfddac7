#include "fenster/handbuch/handbuchfenster.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

const QString kQuelle = QStringLiteral("qrc:/handbuch/handbuch.md");
const QString kProgramm = QStringLiteral("Korvanta Supervisor");
constexpr int kBildbreite = 720; // pixels at most: a screenshot fits the window

// The nearest heading of a chapter (level 2) at or before the block, else
// the handbook's title.
QString kapitelVon(QTextBlock block)
{
    for (; block.isValid(); block = block.previous()) {
        const int stufe = block.blockFormat().headingLevel();
        if (stufe == 2)
            return block.text();
        if (stufe == 1)
            return {};
    }
    return {};
}

} // namespace

Handbuchfenster::Handbuchfenster(QWidget* eltern)
    : QWidget(eltern, Qt::Window)
{
    setObjectName(QStringLiteral("handbuchfenster"));
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("&Suchen:"), this);
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("handbuchsuche"));
    m_suche->setPlaceholderText(QStringLiteral("Im Handbuch suchen …"));
    m_suche->setAccessibleName(QStringLiteral("Im Handbuch suchen"));
    m_suche->setToolTip(QStringLiteral("Eingabe: die nächste Stelle, Umschalt+Eingabe: die vorige"));
    m_suche->setClearButtonEnabled(true);
    m_suche->installEventFilter(this);
    titel->setBuddy(m_suche);
    m_meldung = new QLabel(this);
    m_meldung->setObjectName(QStringLiteral("handbuchmeldung"));
    zeile->addWidget(titel);
    zeile->addWidget(m_suche, 1);
    zeile->addWidget(m_meldung);
    haupt->addLayout(zeile);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("handbuch"));
    m_text->setAccessibleName(QStringLiteral("Handbuch"));
    m_text->setOpenLinks(false); // the handbook's links are its own headings; nothing leaves it
    m_text->setSource(QUrl(kQuelle), QTextDocument::MarkdownResource);
    haupt->addWidget(m_text, 1);
    bilderEinpassen();
    connect(m_text->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { titelSetzen(); });
    connect(m_suche, &QLineEdit::textEdited, this, [this] { m_meldung->clear(); });
    auto* schliessen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(schliessen, &QShortcut::activated, this, &QWidget::close);
    auto* suchen = new QShortcut(QKeySequence::Find, this);
    connect(suchen, &QShortcut::activated, this, [this] {
        m_suche->setFocus();
        m_suche->selectAll();
    });
    // As tall as the screen allows: what a find brings into view is on it.
    const QRect platz = screen()->availableGeometry();
    resize(qMin(820, platz.width()), qMin(900, platz.height() * 9 / 10));
    titelSetzen();
}

QString Handbuchfenster::markdown()
{
    QFile datei(QStringLiteral(":/handbuch/handbuch.md"));
    return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
}

// Screenshots as wide as a window shows them, their proportions kept.
void Handbuchfenster::bilderEinpassen()
{
    QTextCursor cursor(m_text->document());
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            QTextImageFormat bild = teil.charFormat().toImageFormat();
            if (!bild.isValid())
                continue;
            const QImage quelle(QStringLiteral(":/handbuch/") + bild.name());
            if (quelle.isNull() || quelle.width() <= kBildbreite)
                continue;
            bild.setWidth(kBildbreite);
            bild.setHeight(qreal(kBildbreite) * quelle.height() / quelle.width());
            cursor.setPosition(teil.position());
            cursor.setPosition(teil.position() + teil.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(bild);
        }
    }
}

void Handbuchfenster::zeigen(const QString& abschnitt)
{
    show();
    raise();
    activateWindow();
    if (abschnitt.isEmpty())
        return;
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == abschnitt) {
            const QRectF ort = m_text->document()->documentLayout()->blockBoundingRect(block);
            m_text->verticalScrollBar()->setValue(int(ort.top()));
            QTextCursor cursor(block);
            m_text->setTextCursor(cursor);
            titelSetzen();
            return;
        }
    }
}

QString Handbuchfenster::abschnitt() const
{
    // The first block in view, a few pixels down from the top.
    return kapitelVon(m_text->cursorForPosition(QPoint(4, 4)).block());
}

void Handbuchfenster::titelSetzen()
{
    titelSetzen(abschnitt());
}

void Handbuchfenster::titelSetzen(const QString& kapitel)
{
    setWindowTitle(kapitel.isEmpty() ? QStringLiteral("Handbuch – %1").arg(kProgramm)
                                     : QStringLiteral("Handbuch: %1 – %2").arg(kapitel, kProgramm));
}

bool Handbuchfenster::suchen(const QString& text, bool rueckwaerts)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags art = rueckwaerts ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // From the place in view when the last find is out of sight.
    const QRect sichtbar = m_text->viewport()->rect();
    if (!sichtbar.intersects(m_text->cursorRect()))
        m_text->setTextCursor(m_text->cursorForPosition(rueckwaerts ? sichtbar.bottomLeft() : QPoint(4, 4)));
    QScrollBar* rollen = m_text->verticalScrollBar();
    const int vorher = rollen->value();
    bool gefunden = m_text->find(text, art);
    if (!gefunden) {
        // Round past the end (or the start) to the other side.
        QTextCursor cursor(m_text->document());
        cursor.movePosition(rueckwaerts ? QTextCursor::End : QTextCursor::Start);
        m_text->setTextCursor(cursor);
        gefunden = m_text->find(text, art);
    }
    // A place the view had to move to stands a third down, with what leads to it above.
    if (gefunden && rollen->value() != vorher)
        rollen->setValue(rollen->value() + m_text->cursorRect().top() - sichtbar.height() / 3);
    m_meldung->setText(gefunden ? QString() : QStringLiteral("nicht gefunden"));
    // The title names the chapter of the place found, which may stand low in view.
    if (gefunden)
        titelSetzen(kapitelVon(m_text->textCursor().block()));
    return gefunden;
}

bool Handbuchfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_suche && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            suchen(m_suche->text(), taste->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
