#include "widgets/lesefortschritt.h"

#include <QCoreApplication>
#include <QProgressDialog>

Lesefortschritt::Lesefortschritt(QWidget* eltern, int buecher)
    : m_eltern(eltern)
    , m_buecher(buecher)
{
    m_seit.start();
}

Lesefortschritt::~Lesefortschritt()
{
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

void Lesefortschritt::wartet(const QString& name)
{
    zeigen(name);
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
    m_dialog->setValue(qMax(0, m_gelesen - 1));
    // Paint the dialog and run timers; clicks and keys wait for the refresh.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
