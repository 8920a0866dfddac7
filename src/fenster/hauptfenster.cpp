/*
 * Fills the environment for Applikation, creates it and times the first reading of the books.
 * After Start::ZuerstAnzeigen the first refresh is left to anzeigenUndLesen.
 */
#include "fenster/hauptfenster.h"

#include "fenster/applikation.h"
#include "lesen/buchablage.h"
#include "start/zeitmarken.h"

#include <QTimer>

Hauptfenster::Hauptfenster(const QString& ordner, Start start, bool zwischenspeichern)
    : m_dialoge(this)
{
    Applikation::Umgebung umgebung;
    umgebung.zwischenspeichern = zwischenspeichern;
    if (zwischenspeichern)
        umgebung.ablageordner = Buchablage::standardOrdner();
    umgebung.dialoge = &m_dialoge;
    umgebung.ordner = ordner;
    umgebung.ersterRefreshSpaeter = start == Start::ZuerstAnzeigen;
    m_applikation = new Applikation(this, umgebung);
    // Has to follow the creation of the application, which holds the settings handed over here.
    m_dialoge.setOrdner(&m_applikation->benutzereinstellungen(), ordner);
}

void Hauptfenster::anzeigenUndLesen()
{
    show();
    zeitmarke("angezeigt");
    // A delay of 0 runs this once control is back in the event loop; with m_applikation as
    // context, it is dropped if that is deleted first.
    QTimer::singleShot(0, m_applikation, [a = m_applikation] {
        zeitmarke("Refresh beginnt");
        a->_refresh([a] {
            zeitmarke("Refresh fertig");
            // Once the events the refresh left (painting the new tabs) are done.
            if (zeitmarkenAn())
                QTimer::singleShot(0, a, [] { zeitmarke("gezeichnet"); });
        });
    });
}
