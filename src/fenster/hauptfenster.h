#pragma once

#include "fenster/dialoge/dialoge.h"

#include <QMainWindow>

class Applikation;

// The main window as the program starts it: Qt's dialogs and the
// application working in the given folder. The one place that puts the
// window together, for the program and the screenshot tool alike.
class Hauptfenster : public QMainWindow
{
    Q_OBJECT

public:
    enum class Start {
        Gelesen,        // the books are read before the constructor returns
        ZuerstAnzeigen, // anzeigenUndLesen() shows the window, then reads them
    };

    // zwischenspeichern: what unchanged books held is taken from the user's
    // store (Buchablage::standardOrdner()); false: every book is read.
    explicit Hauptfenster(const QString& ordner, Start start = Start::Gelesen, bool zwischenspeichern = true);

    // Shows the window at once and reads the books as soon as the event loop
    // runs, so the window is on screen however many books there are (a long
    // read shows its progress). A missing book then ends the program from
    // inside the loop.
    void anzeigenUndLesen();

    Applikation& applikation() const { return *m_applikation; }
    QtDialoge& dialoge() { return m_dialoge; }

private:
    QtDialoge m_dialoge;
    Applikation* m_applikation;
};
