/*
 * Builds the main window by handing its own dialogs and the folder to an Applikation.
 */
#include "widgets/hauptfenster.h"

#include "widgets/applikation.h"

Hauptfenster::Hauptfenster(const QString& ordner)
    : m_dialoge(this)
{
    Applikation::Umgebung umgebung;
    umgebung.dialoge = &m_dialoge;
    umgebung.ordner = ordner;
    m_applikation = new Applikation(this, umgebung);
}
