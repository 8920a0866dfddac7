#pragma once

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// One page of the notebook. It builds its own layout and holds the content
// frame that every refresh replaces: on the diary page the frame fills the
// page; on the other two it stands in grid row `inhaltszeile`, below an
// optional head row (the settings tab's buttons in row 1).
class Reiterseite : public QWidget
{
    Q_OBJECT

public:
    // inhaltszeile < 0: the frame fills the page.
    Reiterseite(const QString& name, int inhaltszeile, QWidget* eltern = nullptr);

    // A row above the content, anchored left (grid row 1).
    void kopfzeileSetzen(QWidget* zeile);
    // Takes the old content frame off the page and puts a new, empty one in
    // its place (20 pixels of horizontal, 10 of vertical padding). The old
    // one, with everything in it, is deleted from the event loop, as Qt
    // advises for widgets.
    QWidget* neuerInhalt();
    QWidget* inhalt() const { return m_inhalt; }

private:
    int m_inhaltszeile;
    QPointer<QWidget> m_inhalt;
};
