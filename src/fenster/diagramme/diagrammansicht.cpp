/*
 * Paints a Tagesdiagramm across the widget and answers tooltip requests for it. Painting and hit
 * testing both start from the same chart and the same rect(), so a resized widget needs no stored
 * layout.
 */
#include "fenster/diagramme/diagrammansicht.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

Diagrammansicht::Diagrammansicht(QWidget* eltern) : QWidget(eltern)
{
    // paintEvent() fills the whole rectangle with white itself, so Qt need not erase it first.
    // Without that fill, old pixels would stay behind the chart.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(600, 360);
    m_diagramm.schrift = font();
}

void Diagrammansicht::setDiagramm(Tagesdiagramm diagramm)
{
    m_diagramm = std::move(diagramm);
    m_diagramm.schrift = font(); // on screen in the window's own font
    update();
}

QString Diagrammansicht::tooltipBei(const QPoint& punkt) const
{
    const Diagrammaufteilung aufteilung(m_diagramm, rect(), this);
    const auto tag = aufteilung.tagBei(punkt);
    return tag ? tagesdiagrammTooltip(m_diagramm, *tag) : QString();
}

void Diagrammansicht::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    maler.fillRect(rect(), Qt::white);
    tagesdiagrammMalen(maler, rect(), m_diagramm);
}

bool Diagrammansicht::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(ereignis);
        const QString text = tooltipBei(hilfe->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(hilfe->globalPos(), text, this);
        return true;
    }
    return QWidget::event(ereignis);
}
