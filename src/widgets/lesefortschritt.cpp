/*
 * Shows which book is being read, but only once the reading has lasted longer than the delay. Both
 * vorLesen and wartet lead to zeigen, which creates the dialog on first need and then lets Qt
 * handle events; a close caught there by the event filter makes wartet return false.
 */
#include "widgets/lesefortschritt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QProgressDialog>

Lesefortschritt::Lesefortschritt(QWidget* eltern, int buecher)
    : m_eltern(eltern)
    , m_buecher(buecher)
{
    m_seit.start();
    if (m_eltern)
        m_eltern->installEventFilter(this);
}

bool Lesefortschritt::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_eltern && ereignis->type() == QEvent::Close)
        m_abgebrochen = true; // the window closes; the reading ends with it
    return QObject::eventFilter(objekt, ereignis);
}

Lesefortschritt::~Lesefortschritt()
{
    // The QPointer is null if the dialog is already gone, and deleting null does nothing.
    delete m_dialog.data();
}

QString Lesefortschritt::text(const QString& name)
{
    return QStringLiteral("Lese Übungsbuch von %1 …").arg(name);
}

void Lesefortschritt::vorLesen(const QString& name)
{
    ++m_gelesen;
    zeigen(name);
}

bool Lesefortschritt::wartet(const QString& name)
{
    zeigen(name);
    return !m_abgebrochen;
}

void Lesefortschritt::zeigen(const QString& name)
{
    if (!m_dialog) {
        if (m_seit.elapsed() < kVerzoegerungMs)
            return;
        m_dialog = new QProgressDialog(m_eltern);
        m_dialog->setObjectName(QStringLiteral("lesefortschritt"));
        m_dialog->setWindowTitle(QStringLiteral("Korvanta Supervisor"));
        m_dialog->setCancelButton(nullptr);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setRange(0, m_buecher);
        m_dialog->show();
    }
    m_dialog->setLabelText(text(name));
    // m_gelesen counts books begun, so during the third book the bar stands at 2; qMax covers a
    // call before the first vorLesen.
    m_dialog->setValue(qMax(0, m_gelesen - 1));
    // Paint the dialog, run timers and take a request to close the window;
    // clicks and keys wait for the refresh.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
