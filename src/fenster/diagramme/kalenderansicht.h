#pragma once

#include "daten/statistik.h"
#include "zeichnen/kalenderbild.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QWidget>

// The diary at a glance: one small square per day of the year up to `bis`,
// a column per week, shaded by the tasks worked; hovering a day shows its
// figures.
class Kalenderansicht : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWochen = 53;

    Kalenderansicht(const QString& name, const Schuelerstatistik& statistik, QDate bis, QWidget* eltern = nullptr);

    // The first day shown for the days up to bis: the Monday kWochen - 1
    // weeks before bis's week.
    static QDate ersterTag(QDate bis);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The day under a point of the widget, invalid outside the squares.
    QDate tagBei(const QPoint& punkt) const;
    // The shade step of a day: 0 for no tasks, else 1 to 4.
    int stufe(const QDate& tag) const;
    QString tooltip(const QDate& tag) const;
    // The legend below the days: "weniger", the five shades, "mehr", and
    // which numbers of tasks each shade stands for ("0", "1–3", ...; empty
    // for a shade no number reaches). The shades are the student's own: the
    // darkest holds the day with the most tasks.
    QStringList stufentexte() const;
    QRect legendenfeld(int stufe) const;
    QRect tagesfeld(const QDate& tag) const { return feld(tag); }
    QString legendentext() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    QRect feld(const QDate& tag) const;
    Kalenderstil stil() const;
    QFont kleineSchrift() const;

    QString m_name;
    QDate m_bis;
    QDate m_erster; // the Monday of the first column
    QHash<QDate, Tagesergebnis> m_tage;
    qint64 m_meiste = 0;
};
