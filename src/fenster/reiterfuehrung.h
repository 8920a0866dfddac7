#pragma once

#include <QObject>

#include <functional>

class QMainWindow;
class QTabWidget;
class QWidget;
class TabellenAnsicht;

// The keys and the focus of the window's tabs: Ctrl+Tab, Ctrl+PgDown and
// Ctrl+PgUp switch tabs wherever the focus is; the focus goes into the
// shown tab's table (after a tab change, and when a window manager hands it
// to the tab bar on activation), so its keys work at once.
class Reiterfuehrung : public QObject
{
    Q_OBJECT

public:
    // ansicht: the table view of the tab at an index (none while it shows
    // only a hint); seite: the tab's page.
    Reiterfuehrung(QMainWindow* fenster, QTabWidget* reiter, std::function<TabellenAnsicht*(int)> ansicht,
                   std::function<QWidget*(int)> seite);

    // The table of the tab shown, or none while it has no table.
    TabellenAnsicht* gezeigteAnsicht() const;
    void fokusInDieTabelle();
    // Makes the content of the tab at index anew with neuMachen(): the
    // keyboard focus stays where it was when it was in the old table (a
    // goal just typed into a cell) or in its search field.
    void neuMachenMitFokus(int index, const std::function<void()>& neuMachen);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void wechseltastenAnlegen();

    QMainWindow* m_fenster;
    QTabWidget* m_reiter;
    std::function<TabellenAnsicht*(int)> m_ansicht;
    std::function<QWidget*(int)> m_seite;
};
