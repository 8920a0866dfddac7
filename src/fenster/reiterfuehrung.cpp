/*
 * Switches a window's tabs by key and steers the keyboard focus into the shown tab's table. The
 * constructor wires three triggers: the shortcuts, the tab widget's currentChanged and an event
 * filter on the window. The last two lead to fokusInDieTabelle(), which asks gezeigteAnsicht() for
 * the view at the current index. No view is kept here: it is fetched anew through the callback, so
 * a tab may replace its table between calls.
 */
#include "fenster/reiterfuehrung.h"

#include "fenster/tabellen/tabellenansicht.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

Reiterfuehrung::Reiterfuehrung(QMainWindow* fenster, QTabWidget* reiter, std::function<TabellenAnsicht*(int)> ansicht,
                               std::function<QWidget*(int)> seite)
    : QObject(fenster)
    , m_fenster(fenster)
    , m_reiter(reiter)
    , m_ansicht(std::move(ansicht))
    , m_seite(std::move(seite))
{
    wechseltastenAnlegen();
    connect(m_reiter, &QTabWidget::currentChanged, this, [this] { fokusInDieTabelle(); });
    m_fenster->installEventFilter(this);
}

void Reiterfuehrung::wechseltastenAnlegen()
{
    const auto wechseln = [this](int schritt) {
        const int n = m_reiter->count();
        // Adding n keeps the left side of % from going negative: with 3 tabs at index 0, step -1
        // gives (0 - 1 + 3) % 3 = 2, the last tab.
        m_reiter->setCurrentIndex((m_reiter->currentIndex() + schritt + n) % n);
    };
    const QList<QPair<QKeySequence, int>> tasten{{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [taste, schritt] : tasten) {
        auto* aktion = new QAction(m_fenster);
        aktion->setShortcut(taste);
        aktion->setShortcutContext(Qt::WindowShortcut);
        // The init capture copies the step, because C++17 lambdas cannot capture a structured
        // binding by name.
        connect(aktion, &QAction::triggered, this, [wechseln, schritt = schritt] { wechseln(schritt); });
        m_fenster->addAction(aktion);
    }
}

TabellenAnsicht* Reiterfuehrung::gezeigteAnsicht() const
{
    const int index = m_reiter->currentIndex();
    return index >= 0 && index < m_reiter->count() ? m_ansicht(index) : nullptr;
}

void Reiterfuehrung::fokusInDieTabelle()
{
    if (TabellenAnsicht* ansicht = gezeigteAnsicht())
        ansicht->raster()->setFocus(Qt::OtherFocusReason);
}

bool Reiterfuehrung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_fenster && ereignis->type() == QEvent::WindowActivate) {
        // Qt gives the focus to the first control (the tab bar) only after
        // this event: look once that is done.
        QTimer::singleShot(0, this, [this] {
            // A focus already inside the shown page, such as its search field, is left alone.
            QWidget* fokus = QApplication::focusWidget();
            QWidget* seite = m_reiter->currentWidget();
            if (!fokus || !seite || !seite->isAncestorOf(fokus))
                fokusInDieTabelle();
        });
    }
    return QObject::eventFilter(objekt, ereignis);
}

void Reiterfuehrung::neuMachenMitFokus(int index, const std::function<void()>& neuMachen)
{
    const TabellenAnsicht* alte = m_ansicht(index);
    QWidget* fokus = QApplication::focusWidget();
    // Both answers must be taken before neuMachen(), which may destroy the old view and its
    // children. No focus at all counts as being in the table; a focus in another tab counts as
    // neither.
    const bool fokusInDerSuche = alte && fokus == alte->suchfeld();
    const bool fokusInDerTabelle = !fokusInDerSuche && (!fokus || (alte && alte->isAncestorOf(fokus)));
    neuMachen();
    if (TabellenAnsicht* neue = m_ansicht(index)) {
        if (fokusInDerSuche)
            neue->suchfeld()->setFocus(Qt::OtherFocusReason);
        else if (fokusInDerTabelle)
            neue->raster()->setFocus(Qt::OtherFocusReason);
    }
}
