/*
 * Applies the application settings to the main window: stored shortcuts on the user tool and user
 * help menus, locked or free docks and toolbars, list fonts and colours, the Qt style, and icons
 * cut from image strips. A value the settings override is first kept in a dynamic property on the
 * widget. A later pass with that setting removed can then put the original back.
 */
#include "windowsettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <set>

#include "appsettings.h"
#include "commandicon.h"
#include "commandregistry.h"
#include "documenttabbar.h"
#include "mainform.h"
#include "qtcolor.h"
#include "qtfont.h"

namespace {

// The size of the cells the image strips are cut into.
constexpr int StripImageSize = 16;

// Draws a picture in place of the arrow of one of the tab bar's scroll buttons.
class TScrollButtonImage : public QObject
{
public:
    // Parented to the button, so it is deleted with it; the filter takes over the button's paint
    // events.
    explicit TScrollButtonImage(QToolButton *button) : QObject(button), m_button(button)
    {
        button->installEventFilter(this);
    }

    QPixmap Picture;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::Paint)
            return false;
        // Draws an auto-raised, icon-only tool button with Picture and no arrow, sunken while
        // pressed. It returns true so the button's own arrow painting never runs.
        QStylePainter painter(m_button);
        QStyleOptionToolButton option;
        option.initFrom(m_button);
        option.subControls = QStyle::SC_ToolButton;
        option.activeSubControls = m_button->isDown() ? QStyle::SC_ToolButton : QStyle::SC_None;
        if (m_button->isDown())
            option.state |= QStyle::State_Sunken;
        option.state |= QStyle::State_AutoRaise;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.icon = QIcon(Picture);
        option.iconSize = Picture.size();
        option.arrowType = Qt::NoArrow;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        return true;
    }

private:
    QToolButton *m_button;
};

// What a widget had before the settings first changed it, so that unsetting a value gives
// it back.
const char *const OwnFont = "tessarinOwnFont";
const char *const OwnPalette = "tessarinOwnPalette";
const char *const OwnFeatures = "tessarinOwnFeatures";
const char *const OwnMovable = "tessarinOwnMovable";
const char *const OwnIcon = "tessarinOwnIcon";

// Returns the value stored under name on object. The first call stores now and returns it, so
// later calls give the value from before any setting changed it. For example, a bar that was
// movable at the first pass stays remembered as movable after eToolStop has fixed it.
template <class V>
V Remembered(QObject *object, const char *name, const V &now)
{
    const QVariant stored = object->property(name);
    if (stored.isValid())
        return stored.value<V>();
    object->setProperty(name, QVariant::fromValue(now));
    return now;
}

// Collects the registered commands' shortcuts first. Each user menu entry then gets its stored key
// unless a command or an earlier entry already holds it. Entries with no stored key lose any
// shortcut they had.
void ApplyUserMenuHotKeys(TMainForm &form, const TAppSettings &settings)
{
    std::set<QKeySequence> taken;
    for (QAction *action : form.Commands().Actions()) {
        if (!action->shortcut().isEmpty())
            taken.insert(action->shortcut());
    }
    for (const TUserMenuKeys &menu : UserMenuKeys(form)) {
        for (QAction *action : menu.Menu->actions()) {
            // Separators and submenus have no hot key of their own.
            if (action->isSeparator() || action->menu())
                continue;
            // UserMenuCaption undoes the && doubling, so "A&&B" is looked up as "A&B" plus the
            // menu's suffix.
            const auto stored = settings.HotKeys.Find((UserMenuCaption(*action) + menu.Suffix).toStdString());
            QKeySequence sequence =
                stored ? QKeySequence::fromString(QString::fromStdString(*stored), QKeySequence::PortableText)
                       : QKeySequence();
            // insert's second is false when the key was already taken, so the later entry gets no
            // shortcut.
            if (!sequence.isEmpty() && !taken.insert(sequence).second)
                sequence = QKeySequence();
            action->setShortcut(sequence);
        }
    }
}

// With eToolStop, every dock widget loses Movable and Floatable and every toolbar becomes fixed.
// Without it, each gets back the features or movability it had at the first pass.
void ApplyDocks(TMainForm &form, const TAppSettings &settings)
{
    for (QDockWidget *dock : form.findChildren<QDockWidget *>()) {
        const auto own = QDockWidget::DockWidgetFeatures(
            Remembered<int>(dock, OwnFeatures, static_cast<int>(dock->features())));
        dock->setFeatures(settings.eToolStop ? own & ~(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable)
                                             : own);
    }
    for (QToolBar *bar : form.findChildren<QToolBar *>()) {
        const bool own = Remembered<bool>(bar, OwnMovable, bar->isMovable());
        bar->setMovable(own && !settings.eToolStop);
    }
    // Qt's nearest to redrawing docked panels while they move: the dock areas open and close
    // with an animation. Qt always draws a dragged bar or panel itself (eSmozeDrag).
    QMainWindow::DockOptions options = form.dockOptions();
    options.setFlag(QMainWindow::AnimatedDocks, settings.eSmozeDock);
    form.setDockOptions(options);
}

// Sets the tree font and colours on the window's item views and combo boxes outside the document
// area. The background goes to Base and Window and the text colour to Text, each only when the
// colour is valid.
void ApplyTreeColor(TMainForm &form, const TAppSettings &settings)
{
    QList<QWidget *> lists;
    for (QAbstractItemView *view : form.findChildren<QAbstractItemView *>())
        lists.append(view);
    for (QComboBox *box : form.findChildren<QComboBox *>())
        lists.append(box);
    QMdiArea *documents = form.MdiArea();
    for (QWidget *list : lists) {
        // The document windows have their own colours; a combo box's drop-down list goes
        // with its box.
        if (documents && documents->isAncestorOf(list))
            continue;
        if (qobject_cast<QComboBox *>(list->parentWidget()) || list->inherits("QComboBoxListView"))
            continue;
        const TFontGroupValues &stored = settings.TreeFont;
        // A list the settings never changed keeps its own look (and follows the theme).
        if (!settings.TreeColor && stored == TFontGroupValues() && !list->property(OwnFont).isValid())
            continue;
        // Built from the remembered font rather than the current one, so each pass starts from the
        // list's own font, not from the previous pass's result.
        list->setFont(QtFontOf(stored, Remembered<QFont>(list, OwnFont, list->font())));
        QPalette palette = Remembered<QPalette>(list, OwnPalette, list->palette());
        if (settings.TreeColor) {
            const QColor colour = ToQColor(*settings.TreeColor, palette);
            if (colour.isValid()) {
                palette.setColor(QPalette::Base, colour);
                palette.setColor(QPalette::Window, colour);
            }
        }
        if (stored.Color) {
            const QColor colour = ToQColor(*stored.Color, palette);
            if (colour.isValid())
                palette.setColor(QPalette::Text, colour);
        }
        list->setPalette(palette);
    }
}

// Switches the application style only when a theme is set, differs from the current style's name
// ignoring case, and names an installed style.
void ApplyTheme(const TAppSettings &settings)
{
    if (!settings.TBXThemes)
        return;
    const QString name = QString::fromStdString(*settings.TBXThemes);
    if (name.compare(QApplication::style()->name(), Qt::CaseInsensitive) == 0)
        return;
    // A name that no style of this system has leaves the theme in use.
    if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
        QApplication::setStyle(name);
}

// Commands take cells in registration order. Commands past the last cell keep their remembered
// icon, and so do all of them when the menu strip file is missing. For example, a 48-pixel-wide
// strip gives three cells, for the first three commands.
void ApplyImageStrips(TMainForm &form, const TAppSettings &settings)
{
    // Cells go to the commands in the order they are registered.
    const QList<QPixmap> menuCells = QFileInfo(QString::fromStdString(settings.ImgMenu)).isFile()
                                         ? ImageStripCells(QString::fromStdString(settings.ImgMenu),
                                                           settings.MenuTouka, StripImageSize)
                                         : QList<QPixmap>();
    const std::vector<QAction *> &actions = form.Commands().Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        QAction *action = actions[i];
        const QIcon own = Remembered<QIcon>(action, OwnIcon, action->icon());
        action->setIcon(i < static_cast<size_t>(menuCells.size()) ? QIcon(menuCells[static_cast<qsizetype>(i)]) : own);
    }

    // The tab bar's two scroll buttons: the first cell scrolls left, the second right. The tab
    // bar sets their arrows again whenever it lays out its tabs, so a filter draws the picture.
    if (!form.TabBar())
        return;
    const QList<QPixmap> tabCells = QFileInfo(QString::fromStdString(settings.ImgTabs)).isFile()
                                        ? ImageStripCells(QString::fromStdString(settings.ImgTabs),
                                                          settings.tabsTouka, StripImageSize)
                                        : QList<QPixmap>();
    const QList<QToolButton *> buttons = form.TabBar()->Tabs()->findChildren<QToolButton *>();
    // A button whose name contains Right, or the second button when its name contains no Left,
    // shows cell 1; any other shows cell 0.
    for (qsizetype at = 0; at < buttons.size(); ++at) {
        QToolButton *button = buttons[at];
        const bool right = button->objectName().contains(QLatin1String("Right")) ||
                           (!button->objectName().contains(QLatin1String("Left")) && at == 1);
        const qsizetype cell = right ? 1 : 0;
        auto *image = button->findChild<TScrollButtonImage *>();
        // With too few cells, such as when there is no strip file, the filter is deleted and the
        // button paints its own arrow again.
        if (cell < tabCells.size()) {
            if (!image)
                image = new TScrollButtonImage(button);
            image->Picture = tabCells[cell];
        } else {
            delete image;
        }
        button->update();
    }
}

} // namespace

// Lists the user tool and user help submenus the form has, each with the suffix its entries' hot
// keys are stored under; a missing submenu is left out.
std::vector<TUserMenuKeys> UserMenuKeys(const TMainForm &form)
{
    std::vector<TUserMenuKeys> menus;
    if (QMenu *tools = form.Submenu(QStringLiteral("#UserToolMenu")))
        menus.push_back({tools, QStringLiteral("(ユーザーツール)")});
    if (QMenu *helps = form.Submenu(QStringLiteral("#UserHelpMenu")))
        menus.push_back({helps, QStringLiteral("(ユーザーヘルプ)")});
    return menus;
}

// Undoes FillUserMenu's doubling of &, so the text matches the name the shortcut was stored under.
QString UserMenuCaption(const QAction &action)
{
    return QString(action.text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Cuts a strip into size-wide cells from the left, no taller than size. Pixels whose RGB matches
// the transparent colour, alpha ignored, become fully transparent. A null image or a non-positive
// size gives no cells, and leftover columns narrower than size are dropped. For example, a
// 40-pixel-wide image with size 16 gives two cells and leaves columns 32 to 39 unused.
QList<QPixmap> ImageStripCells(const QString &path, TColor transparent, int size)
{
    QImage image(path);
    if (image.isNull() || size <= 0)
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    // When ToQColor gives no valid colour, no pixel is made transparent.
    const QColor key = ToQColor(transparent, QPalette());
    if (key.isValid()) {
        const QRgb keyRgb = key.rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == (keyRgb & 0xFFFFFF))
                    line[x] = 0;
            }
        }
    }
    QList<QPixmap> cells;
    for (int x = 0; x + size <= image.width(); x += size)
        cells.append(QPixmap::fromImage(image.copy(x, 0, size, std::min(size, image.height()))));
    return cells;
}

void ApplyWindowSettings(TMainForm &form, const TAppSettings &settings)
{
    ApplyUserMenuHotKeys(form, settings);
    ApplyDocks(form, settings);
    ApplyTreeColor(form, settings);
    ApplyTheme(settings);
    ApplyImageStrips(form, settings);
}
