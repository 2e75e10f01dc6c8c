#include "gesturecontroller.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "mainform.h"
#include "mainstatusbar.h"
#include "zqmousegestures.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

TGestureController::TGestureController(TMainForm &form, TCommandRegistry &commands)
    : QObject(&form), m_form(form), m_commands(commands), m_gestures(new TZQMouseGestures(this))
{
    // The whole main window (its document windows, panels and bars) may start a gesture; the
    // lists keep the right press for themselves, so they do not select under a gesture.
    m_gestures->GestureComponents = {QStringLiteral("TMainForm")};
    m_gestures->MouseRightStopComponent = {QStringLiteral("QAbstractItemView")};

    connect(m_gestures, &TZQMouseGestures::GestureStart, this, [this](bool &cancel) {
        cancel = QApplication::activeWindow() != &m_form;
    });
    connect(m_gestures, &TZQMouseGestures::GestureProgress, this,
            [this](const QString &gesture, const QString &caption) {
                QString text = QStringLiteral("■") + gesture;
                if (!caption.isEmpty())
                    text += u'(' + caption + u')';
                m_form.StatusPanels()->SetGesture(text);
            });
    connect(m_gestures, &TZQMouseGestures::GestureEnd, this, [this] { m_form.StatusPanels()->SetGesture(QString()); });
    // The command's enabled state must be current before it is looked at.
    connect(m_gestures, &TZQMouseGestures::GestureExec, this, [this] { m_form.UpdateActions(); });
    connect(m_gestures, &TZQMouseGestures::GestureWheel, m_gestures, &TZQMouseGestures::WheelSymbol);

    Apply();
    connect(&m_form, &TMainForm::SettingsApplied, this, &TGestureController::Apply);
    // Installed even while gestures are off: the filter does nothing then, and switching them
    // on in the options works at once.
    m_gestures->InstallHook();
}

void TGestureController::Apply()
{
    const TAppSettings &settings = m_form.Settings();
    m_gestures->Enabled = settings.eGes;
    m_gestures->GestureLength = std::max(1, int(settings.eGesNinsiki));
    m_gestures->GestureStopRecognitionLength = unsigned(std::max(0, int(settings.eTeisi)));
    m_gestures->ClearGestures();
    for (QAction *action : m_commands.Actions()) {
        const TCommandInfo *info = m_commands.Info(action->objectName());
        if (!info)
            continue;
        const auto stored = settings.Gestures.Find(TCommandRegistry::SettingKey(*info).toStdString());
        if (stored && !stored->empty())
            m_gestures->AddGesture(QString::fromStdString(*stored), action);
    }
}
