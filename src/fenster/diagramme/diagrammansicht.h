#pragma once

#include "zeichnen/tagesdiagramm.h"

#include <QWidget>

// A day chart on screen: drawn at the widget's size, with a tooltip of the
// day under the pointer (the date and every student's value).
class Diagrammansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Diagrammansicht(QWidget* eltern = nullptr);

    void setDiagramm(Tagesdiagramm diagramm);
    const Tagesdiagramm& diagramm() const { return m_diagramm; }
    // The tooltip at a point of the widget; empty outside the days.
    QString tooltipBei(const QPoint& punkt) const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    Tagesdiagramm m_diagramm;
};
