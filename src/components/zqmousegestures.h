#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QWidget;

// One registered gesture: the strokes and the command they run.
struct TZQMouseGestureItem
{
    QPointer<QAction> Action;
    QString Gesture;
};

// Runs a command when the user holds the right button and draws strokes ("→", "←", "↓", "↑";
// the wheel adds "△" and "▽"). Watches every mouse event of the program as an event filter on
// the application; it only acts while Enabled, so switching gestures off gives the right button
// back to the widgets at once.
class TZQMouseGestures : public QObject
{
    Q_OBJECT
public:
    explicit TZQMouseGestures(QObject *parent = nullptr);
    ~TZQMouseGestures() override;

    bool Enabled = true;
    // Qt class names (matched with QObject::inherits against the widget under the pointer and
    // its parents up to its window) in which a gesture may start.
    QStringList GestureComponents;
    // Class names whose right press is kept from the widget once a gesture starts.
    QStringList MouseRightStopComponent;
    int GestureLength = 40;                   // pixels a move covers to count as a stroke
    unsigned GestureStopRecognitionLength = 800; // ms of rest after which one direction counts again
    bool GestureStopRecognition = true;
    bool GestureNoDuplication = false;

    // Appends an item; the first item whose gesture matches wins.
    void AddGesture(const QString &gesture, QAction *action);
    void ClearGestures();
    const std::vector<TZQMouseGestureItem> &Gestures() const { return m_items; }
    // Installs the filter on the application once; it goes with this object.
    void InstallHook();
    bool HookInstalled() const { return m_hooked; }
    // A wheel turn during a gesture: "△" up, "▽" down.
    void WheelSymbol(bool up);
    // The caption of the enabled command the gesture runs, else empty.
    QString CaptionFor(const QString &gesture) const;

    bool Gesturing() const { return m_gesturing; }
    QString Current() const { return m_current; }

    // Milliseconds of a steady clock; tests put a clock of their own here.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void GestureStart(bool &cancel);
    void GestureProgress(const QString &gesture, const QString &caption);
    void GestureEnd();
    void GestureExec();
    // The wheel turned during a gesture (the event is kept from the widgets); the owner calls
    // WheelSymbol.
    void GestureWheel(bool up);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool Matches(QWidget *widget, const QStringList &classes);
    void Start(QWidget *widget, const QPoint &globalPos, bool &swallow);
    void Track(const QPoint &globalPos);
    void AddStroke(const QString &symbol, const QPoint &globalPos);
    // Returns the gesture that was drawn.
    QString End();
    void Execute(const QString &gesture);
    void Progress();
    qint64 Now() const;

    std::vector<TZQMouseGestureItem> m_items;
    std::function<qint64()> m_clock;
    bool m_hooked = false;

    bool m_gesturing = false;
    bool m_inStroke = false;
    QPoint m_anchor;
    QString m_lastSymbol;
    qint64 m_lastStrokeTime = 0;
    QString m_current;
    // The widget the right press went to: a context menu asked for during the press is held
    // and given to it on a release with an empty gesture.
    QPointer<QWidget> m_pressWidget;
    QPoint m_pressGlobal;
    bool m_menuHeld = false;         // a menu asked for during the press was kept back
    bool m_menuAfterRelease = false; // a drawn gesture's release: no menu follows it
    bool m_sendingMenu = false;
    // A right press kept from a widget of the stop list, given to it on a still click.
    bool m_pressKept = false;
    bool m_replaying = false;
    Qt::KeyboardModifiers m_keptModifiers;
    quint64 m_lastPressStamp = 0; // the last right press seen, known by time and place
    QPoint m_lastPressGlobal;
};
