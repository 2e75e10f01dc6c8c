#include "zqmousegestures.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

namespace {

const QString Right = QStringLiteral("→");
const QString Left = QStringLiteral("←");
const QString Down = QStringLiteral("↓");
const QString Up = QStringLiteral("↑");
const QString WheelUp = QStringLiteral("△");
const QString WheelDown = QStringLiteral("▽");

qint64 SteadyNow()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

TZQMouseGestures::TZQMouseGestures(QObject *parent) : QObject(parent), m_clock(SteadyNow) {}

TZQMouseGestures::~TZQMouseGestures()
{
    if (m_hooked && qApp)
        qApp->removeEventFilter(this);
}

void TZQMouseGestures::AddGesture(const QString &gesture, QAction *action)
{
    m_items.push_back({action, gesture});
}

void TZQMouseGestures::ClearGestures() { m_items.clear(); }

void TZQMouseGestures::InstallHook()
{
    if (m_hooked || !qApp)
        return;
    qApp->installEventFilter(this);
    m_hooked = true;
}

qint64 TZQMouseGestures::Now() const { return m_clock(); }

QString TZQMouseGestures::CaptionFor(const QString &gesture) const
{
    for (const TZQMouseGestureItem &item : m_items) {
        if (item.Gesture == gesture)
            return item.Action && item.Action->isEnabled() ? item.Action->text() : QString();
    }
    return {};
}

bool TZQMouseGestures::Matches(QWidget *widget, const QStringList &classes)
{
    // The widget under the pointer is often an inner part (a viewport, a scroll bar); its
    // window's own widgets count, another window's do not.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        for (const QString &name : classes) {
            if (w->inherits(name.toLatin1().constData()))
                return true;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

void TZQMouseGestures::Start(QWidget *widget, const QPoint &globalPos, bool &swallow)
{
    m_anchor = globalPos;
    m_gesturing = true;
    m_inStroke = false;
    m_current.clear();
    m_lastSymbol.clear();
    if (!widget || QWidget::mouseGrabber())
        return;
    bool cancel = false;
    emit GestureStart(cancel);
    if (cancel) {
        m_gesturing = false;
        return;
    }
    m_pressWidget = widget;
    m_pressGlobal = globalPos;
    swallow = Matches(widget, MouseRightStopComponent);
}

void TZQMouseGestures::Track(const QPoint &p)
{
    if (!m_gesturing)
        return;
    // The rest is measured at each move rather than by a timer of its own.
    if (GestureStopRecognition && m_inStroke && Now() - m_lastStrokeTime >= qint64(GestureStopRecognitionLength))
        m_inStroke = false;
    // Each test that holds adds its stroke, so a diagonal gives two symbols, horizontal first.
    const QPoint start = m_anchor;
    if (p.x() - start.x() >= GestureLength)
        AddStroke(Right, p);
    if (start.x() - p.x() >= GestureLength)
        AddStroke(Left, p);
    if (p.y() - start.y() >= GestureLength)
        AddStroke(Down, p);
    if (start.y() - p.y() >= GestureLength)
        AddStroke(Up, p);
}

void TZQMouseGestures::AddStroke(const QString &symbol, const QPoint &p)
{
    if (!m_inStroke || symbol != m_lastSymbol) {
        if (!GestureNoDuplication || m_current.isEmpty() || !m_current.endsWith(symbol))
            m_current += symbol;
        // The direction is the one being drawn even when a duplicate was not appended.
        m_lastSymbol = symbol;
        m_inStroke = true;
    }
    m_anchor = p;
    m_lastStrokeTime = Now();
    Progress();
}

void TZQMouseGestures::Progress()
{
    if (Enabled)
        emit GestureProgress(m_current, CaptionFor(m_current));
}

void TZQMouseGestures::WheelSymbol(bool up)
{
    if (!m_gesturing)
        return;
    const QString &symbol = up ? WheelUp : WheelDown;
    m_current += symbol;
    m_lastSymbol = symbol;
    Progress();
}

QString TZQMouseGestures::End()
{
    const QString taken = m_current;
    m_gesturing = false;
    m_inStroke = false;
    m_current.clear();
    emit GestureEnd();
    Execute(taken);
    return taken;
}

void TZQMouseGestures::Execute(const QString &gesture)
{
    if (gesture.isEmpty() || !Enabled)
        return;
    emit GestureExec();
    for (const TZQMouseGestureItem &item : m_items) {
        if (item.Gesture != gesture)
            continue;
        if (item.Action && item.Action->isEnabled())
            item.Action->trigger();
        return;
    }
}

bool TZQMouseGestures::eventFilter(QObject *watched, QEvent *event)
{
    if (!Enabled && !m_gesturing)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || mouse->button() != Qt::RightButton || m_gesturing || !Enabled || m_replaying)
            return false;
        // A press the widget ignores goes on to its parents through this filter again; it
        // starts (or is refused) once.
        // (Qt may hand the parent a copy, so the press is known by its time and place.)
        const QPoint global = mouse->globalPosition().toPoint();
        if (m_lastPressStamp && mouse->timestamp() == m_lastPressStamp && global == m_lastPressGlobal)
            return false;
        m_lastPressStamp = mouse->timestamp();
        m_lastPressGlobal = global;
        if (!Matches(widget, GestureComponents) || QApplication::activePopupWidget())
            return false;
        bool swallow = false;
        Start(widget, global, swallow);
        m_pressKept = swallow;
        m_keptModifiers = mouse->modifiers();
        return swallow;
    }
    case QEvent::MouseMove:
        if (m_gesturing && watched->isWidgetType())
            Track(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_gesturing || mouse->button() != Qt::RightButton || !watched->isWidgetType())
            return false;
        const bool heldMenu = m_menuHeld;
        m_menuHeld = false;
        QPointer<QWidget> target = m_pressWidget;
        const QPoint global = m_pressGlobal;
        m_pressWidget = nullptr;
        if (!End().isEmpty()) {
            m_pressKept = false;
            // Where the platform asks for the menu on release it comes after this event.
            m_menuAfterRelease = true;
            QTimer::singleShot(0, this, [this] { m_menuAfterRelease = false; });
            return true;
        }
        if (m_pressKept && target) {
            // A still right click on a list: the list gets its press after all, so that the
            // menu acts on the entry under the pointer as without gestures.
            m_pressKept = false;
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::RightButton,
                              Qt::RightButton, m_keptModifiers);
            m_replaying = true;
            QCoreApplication::sendEvent(target, &press);
            m_replaying = false;
        }
        m_pressKept = false;
        if (heldMenu && target) {
            // The menu asked for on the press appears now, as a still right click.
            QTimer::singleShot(0, target, [this, target, global] {
                if (!target)
                    return;
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, target->mapFromGlobal(global), global);
                m_sendingMenu = true;
                QCoreApplication::sendEvent(target, &menuEvent);
                m_sendingMenu = false;
            });
        }
        return false;
    }
    case QEvent::ContextMenu: {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        if (menu->reason() != QContextMenuEvent::Mouse || m_sendingMenu)
            return false;
        if (m_gesturing && m_pressWidget) {
            m_menuHeld = true;
            return true;
        }
        return m_menuAfterRelease;
    }
    case QEvent::Wheel:
        if (m_gesturing && watched->isWidgetType()) {
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (delta != 0)
                emit GestureWheel(delta > 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}
