#include "fenster/reiterseite.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

Reiterseite::Reiterseite(const QString& name, int inhaltszeile, QWidget* eltern)
    : QWidget(eltern)
    , m_inhaltszeile(inhaltszeile)
{
    setObjectName(name);
    if (inhaltszeile < 0) {
        new QVBoxLayout(this);
        return;
    }
    auto* raster = new QGridLayout(this);
    raster->setColumnStretch(0, 1);
    // Row 2 takes the height left: the key figures in row 1 keep their own
    // height, the student list in row 2 grows with the window.
    raster->setRowStretch(2, 1);
}

void Reiterseite::kopfzeileSetzen(QWidget* zeile)
{
    zeile->setParent(this);
    static_cast<QGridLayout*>(layout())->addWidget(zeile, 1, 0, Qt::AlignLeft);
}

QWidget* Reiterseite::neuerInhalt()
{
    if (QWidget* alt = m_inhalt.data()) {
        // The focus leaves it as it would on deletion, without moving on to
        // the next control; without a parent it is hidden and out of the
        // page's children.
        if (QWidget* fokus = QApplication::focusWidget(); fokus && alt->isAncestorOf(fokus))
            fokus->clearFocus();
        alt->setParent(nullptr);
        alt->deleteLater();
    }
    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("inhalt"));
    auto* innen = new QVBoxLayout(m_inhalt);
    innen->setContentsMargins(20, 10, 20, 10);
    if (m_inhaltszeile < 0)
        layout()->addWidget(m_inhalt);
    else
        static_cast<QGridLayout*>(layout())->addWidget(m_inhalt, m_inhaltszeile, 0);
    return m_inhalt;
}
