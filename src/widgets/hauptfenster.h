#pragma once

#include "widgets/dialoge.h"

#include <QMainWindow>

class Applikation;

// The main window as the program starts it: Qt's dialogs and the
// application working in the given folder, the first refresh done. The one
// place that puts the window together, for the program and the screenshot
// tool alike.
class Hauptfenster : public QMainWindow
{
    Q_OBJECT

public:
    explicit Hauptfenster(const QString& ordner);

    Applikation& applikation() const { return *m_applikation; }
    QtDialoge& dialoge() { return m_dialoge; }

private:
    QtDialoge m_dialoge;
    Applikation* m_applikation;
};
