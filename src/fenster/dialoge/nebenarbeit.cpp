/*
 * Runs a job beside the window's thread while the event loop keeps turning, then hands the outcome
 * to a follow-up function. The job reports its count and current name into a locked Arbeitsstand,
 * which a timer reads and passes to the progress display. Meanwhile an application-wide event
 * filter swallows input meant for the window. The finished job, a cancel and a closed window all
 * lead to beenden(), which acts on the first of them and ignores the rest.
 */
#include "fenster/dialoge/nebenarbeit.h"

#include "dateien/mitfrist.h"
#include "fenster/dialoge/lesefortschritt.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPromise>
#include <QWidget>

namespace {

// Raised in the constructor and lowered once per job, in beenden() or, if that never ran, in the
// destructor.
int g_laufend = 0; // jobs of the window's thread still waited for

// At 20 ms a tick, about 25 ticks pass before Lesefortschritt's 500 ms are over and its dialog
// appears.
constexpr int kTaktMs = 20;

bool istEingabe(QEvent::Type typ)
{
    switch (typ) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void Arbeitsstand::melden(int fertig, const QString& name)
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    m_fertig = fertig;
    m_name = name;
}

int Arbeitsstand::fertig() const
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_fertig;
}

QString Arbeitsstand::name() const
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_name;
}

void Nebenarbeit::starten(QWidget* fenster, QObject* kontext, const Auftrag& auftrag, Arbeit arbeit, Dann dann)
{
    auto* nebenarbeit = new Nebenarbeit(fenster, kontext, auftrag, std::move(dann));
    auto versprechen = std::make_shared<QPromise<void>>();
    nebenarbeit->m_beobachter.setFuture(versprechen->future());
    versprechen->start();
    // The job captures stand and the promise but not the Nebenarbeit, which may be gone before the
    // job returns: a cancel does not wait for it.
    nebenherStarten([versprechen, stand = nebenarbeit->m_stand, arbeit = std::move(arbeit)] {
        arbeit(*stand);
        versprechen->finish();
    });
}

bool Nebenarbeit::laeuft()
{
    return g_laufend > 0;
}

// As a child of kontext this object dies with it, and then dann is not called.
Nebenarbeit::Nebenarbeit(QWidget* fenster, QObject* kontext, const Auftrag& auftrag, Dann dann)
    : QObject(kontext ? kontext : QCoreApplication::instance())
    , m_fenster(fenster)
    , m_auftrag(auftrag)
    , m_dann(std::move(dann))
{
    ++g_laufend;
    m_fortschritt = new Lesefortschritt(fenster, auftrag.buecher, auftrag.taetigkeit);
    m_fortschritt->setParent(this);
    connect(m_fortschritt, &Lesefortschritt::abgebrochenGemeldet, this, [this] {
        // A job that heeds anhalten returns by itself, so its partial result arrives as
        // Abgewartet::Ja even after a cancel.
        if (m_auftrag.haeltAn)
            m_stand->anhalten = true; // the job ends soon with what it has
        else
            spaeterBeenden(Abgewartet::Abgebrochen);
    });
    // The result comes through the event loop (the watcher is told by a
    // posted event), never inside another handler.
    connect(&m_beobachter, &QFutureWatcherBase::finished, this, [this] { beenden(Abgewartet::Ja); });
    connect(&m_takt, &QTimer::timeout, this, &Nebenarbeit::zwischendurch);
    m_takt.start(kTaktMs);
    QCoreApplication::instance()->installEventFilter(this);
}

Nebenarbeit::~Nebenarbeit()
{
    if (!m_beendet)
        --g_laufend;
    m_stand->anhalten = true;
}

void Nebenarbeit::zwischendurch()
{
    if (!m_beendet)
        m_fortschritt->zwischendurch(m_stand->fertig(), m_stand->name());
}

void Nebenarbeit::spaeterBeenden(Abgewartet abgewartet)
{
    // Deferred because beenden() deletes m_fortschritt, which may be the very object whose signal
    // is being handled.
    QTimer::singleShot(0, this, [this, abgewartet] { beenden(abgewartet); });
}

// The dialog goes, the window takes input again, and what follows the job
// runs: once.
void Nebenarbeit::beenden(Abgewartet abgewartet)
{
    if (m_beendet)
        return;
    m_beendet = true;
    --g_laufend;
    m_takt.stop();
    m_stand->anhalten = true;
    QCoreApplication::instance()->removeEventFilter(this);
    delete m_fortschritt;
    m_fortschritt = nullptr;
    deleteLater();
    // Moved to a local, so the function outlives this object should dann destroy kontext. The
    // count is already lowered, so dann may start another job.
    const Dann dann = std::move(m_dann);
    if (dann)
        dann(abgewartet);
}

// Whether objekt belongs to the window (its widgets, actions and menus), not
// to the progress dialog.
bool Nebenarbeit::imFenster(QObject* objekt) const
{
    const QObject* dialog = m_fortschritt ? m_fortschritt->dialog() : nullptr;
    for (QObject* o = objekt; o; o = o->parent()) {
        // Checked before the window: the dialog is the window's child, so the walk up from its
        // cancel button would otherwise reach m_fenster and block the button.
        if (dialog && o == dialog)
            return false;
        if (o == m_fenster)
            return true;
    }
    return false;
}

bool Nebenarbeit::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (m_beendet || !m_fenster)
        return false;
    if (objekt == m_fenster && ereignis->type() == QEvent::Close) {
        m_stand->anhalten = true;
        spaeterBeenden(Abgewartet::FensterGeschlossen);
        return false;
    }
    if (!istEingabe(ereignis->type()) || !imFenster(objekt))
        return false;
    // "Beenden" (Ctrl+Q) closes the window as Alt+F4 does.
    if (const auto* beenden = m_fenster->findChild<QAction*>(QStringLiteral("beenden"), Qt::FindDirectChildrenOnly)) {
        if (objekt == beenden)
            return false;
        // Left unaccepted, the key goes on to shortcut matching, and the Shortcut event it causes
        // passes through the check on the action above.
        if (ereignis->type() == QEvent::ShortcutOverride
            && QKeySequence(static_cast<QKeyEvent*>(ereignis)->keyCombination()) == beenden->shortcut())
            return false;
    }
    // Taken and dropped: a shortcut overridden this way does not fire.
    ereignis->accept();
    return true;
}
