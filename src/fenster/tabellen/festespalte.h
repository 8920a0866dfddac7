#pragma once

#include <QObject>

class QTableView;

// Keeps a table's first column in view while the table scrolls sideways: a
// second view over the left edge that shows only that column, with the same
// model, selection, row heights, font and vertical scrolling.
// Sets the height of every row of a table whose rows are all alike (fixed
// height), in time independent of the number of rows.
void zeilenhoeheSetzen(QTableView* tabelle, int hoehe);

class FesteSpalte : public QObject
{
    Q_OBJECT

public:
    explicit FesteSpalte(QTableView* tabelle);

    QTableView* ansicht() const { return m_fest; }
    // After the table's font or row heights changed.
    void angleichen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void lageSetzen();

    QTableView* m_tabelle;
    QTableView* m_fest;
};
