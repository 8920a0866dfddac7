#include "fenster/dialoge/lesefortschritt.h"

#include "register/namensregeln.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QProgressDialog>

Lesefortschritt::Lesefortschritt(QWidget* fenster, int buecher, const QString& taetigkeit)
    : m_fenster(fenster)
    , m_buecher(buecher)
    , m_taetigkeit(taetigkeit)
{
    m_seit.start();
    if (m_fenster)
        m_fenster->installEventFilter(this);
}

Lesefortschritt::~Lesefortschritt()
{
    const bool warAktiv = m_dialog && m_dialog->isActiveWindow();
    delete m_dialog.data();
    if (m_gesperrt)
        m_gesperrt->setEnabled(true);
    // Locking the content took the keyboard focus from it: it goes back
    // where it was, in the window that is active again, so the tutor's next
    // key acts where it did before.
    if (warAktiv && m_fenster && m_fenster->isVisible())
        m_fenster->activateWindow();
    if (m_fokus && m_fokus->isEnabled() && m_fokus->isVisible())
        m_fokus->setFocus(Qt::OtherFocusReason);
}

bool Lesefortschritt::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_fenster && ereignis->type() == QEvent::Close)
        m_fensterGeschlossen = true; // the window closes; the reading ends with it
    return QObject::eventFilter(objekt, ereignis);
}

QProgressDialog* Lesefortschritt::dialog() const
{
    return m_dialog;
}

QString Lesefortschritt::text(const QString& name)
{
    return QStringLiteral("Lese Übungsbuch von %1 …").arg(namensanzeige(name));
}

bool Lesefortschritt::zwischendurch(int fertig, const QString& name)
{
    // Once stopped, the dialog stays closed: QProgressDialog would show
    // itself again at the next value, and a refresh stopped while it looked
    // for missing books still calls in once from the reading that follows.
    if (abgebrochen()) {
        if (m_dialog)
            m_dialog->hide();
        return false;
    }
    if (!m_dialog) {
        if (m_seit.elapsed() < kVerzoegerungMs)
            return true;
        // The tables and buttons take no input until the refresh is done;
        // the window itself can still be closed, which the dialog would
        // prevent if it were modal.
        if (auto* hauptfenster = qobject_cast<QMainWindow*>(m_fenster); hauptfenster && hauptfenster->centralWidget()) {
            m_gesperrt = hauptfenster->centralWidget();
            if (QWidget* fokus = QApplication::focusWidget(); fokus && m_gesperrt->isAncestorOf(fokus))
                m_fokus = fokus;
            m_gesperrt->setEnabled(false);
        }
        m_dialog = new QProgressDialog(m_fenster);
        m_dialog->setObjectName(QStringLiteral("lesefortschritt"));
        m_dialog->setWindowTitle(QStringLiteral("Korvanta Supervisor"));
        m_dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
        // Not modal: a modal progress dialog would handle the events itself
        // in setValue(), inside the caller.
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setRange(0, m_buecher);
        // Wide enough for most names and the title: the dialog grows with a
        // longer name and would otherwise jump in width while it counts.
        m_dialog->setMinimumWidth(m_dialog->fontMetrics().averageCharWidth() * 60);
        // "Abbrechen", Escape (the dialog's own shortcut, or the key sent to
        // it while it is not yet the active window, which only hides it).
        const auto abbrechen = [this] {
            if (m_abgebrochen)
                return;
            m_abgebrochen = true;
            emit abgebrochenGemeldet();
        };
        connect(m_dialog, &QProgressDialog::canceled, this, abbrechen);
        connect(m_dialog, &QDialog::rejected, this, abbrechen);
        m_dialog->show();
    }
    if (!m_taetigkeit.isEmpty())
        m_dialog->setLabelText(m_taetigkeit);
    else if (!name.isEmpty())
        m_dialog->setLabelText(text(name));
    m_dialog->setValue(fertig);
    return !abgebrochen();
}
