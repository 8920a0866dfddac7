#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

// What a saved chart picture says about itself, above the chart.
struct Bildkopf
{
    QString titel;
    QString schueler; // "Schüler: Anna, Ben"
    QString zeitraum; // "Zeitraum: …"
};

// One entry of the picture's legend: a student and the look of the series.
struct Legendeneintrag
{
    QString name;
    QPixmap muster;
};

// The picture saved from the chart window: the head, then the content (a
// chart or the calendars) drawn at its size, then a legend of every student
// in as many columns as fit, all at the given device pixel ratio, so the
// picture is as sharp as the screen shows it.
QImage diagrammbild(const Bildkopf& kopf, QWidget* inhalt, const QList<Legendeneintrag>& legende, qreal pixelverhaeltnis);
