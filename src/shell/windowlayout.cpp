/*
 * Saves and restores the main window's layout in an ini file. It stores the menu bar's visibility;
 * for each named toolbar and dock widget, its floating state, size, line and offset in its dock,
 * and visibility; and the window's bounds, with Qt's saveState blob and the names of the bars that
 * blob holds. On load the blob goes first, and the bars it covers are skipped by the placement
 * from keys. Visibility and bounds are applied last, from the keys.
 */
#include "windowlayout.h"

#include "inifile.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Passed to saveState and restoreState. A state saved with another number is refused, and the keys
// alone then place the bars.
constexpr int StateVersion = 1;
constexpr char MenuBarSection[] = "TBXMainToolBar";
constexpr char TabBarSection[] = "TBXToolWindow1";
constexpr char WindowSection[] = "Wnd";

struct TAreaName
{
    Qt::ToolBarArea ToolBarArea;
    Qt::DockWidgetArea DockArea;
    const char *ToolBarDock;
    const char *PanelDock;
};

// The docks by the names of the layout files: one toolbar dock and one panel dock a side.
constexpr TAreaName AreaNames[] = {
    {Qt::TopToolBarArea, Qt::TopDockWidgetArea, "TBXDockTop", "TBXMultiDock2"},
    {Qt::BottomToolBarArea, Qt::BottomDockWidgetArea, "TBXDockBottom", "TBXMultiDock1"},
    {Qt::LeftToolBarArea, Qt::LeftDockWidgetArea, "TBXDockLeft", "TBXMultiDock3"},
    {Qt::RightToolBarArea, Qt::RightDockWidgetArea, "TBXDockRight", "TBXMultiDock4"},
};

std::string Key(const QWidget &bar) { return bar.objectName().toStdString(); }

// Only direct children are taken, so bars nested inside other widgets are neither saved nor
// placed.
std::vector<QToolBar *> ToolBars(QMainWindow &window)
{
    std::vector<QToolBar *> bars;
    for (QToolBar *bar : window.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (!bar->objectName().isEmpty())
            bars.push_back(bar);
    return bars;
}

std::vector<QDockWidget *> Panels(QMainWindow &window)
{
    std::vector<QDockWidget *> panels;
    for (QDockWidget *panel : window.findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly))
        if (!panel->objectName().isEmpty())
            panels.push_back(panel);
    return panels;
}

bool Horizontal(Qt::ToolBarArea area) { return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea; }
bool Horizontal(Qt::DockWidgetArea area) { return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea; }

// Row: the line of the bar among the distinct lines of its area; Pos: its offset in it.
struct TPlace
{
    int Row = 0;
    int Pos = 0;
};

// Numbers the distinct lines of each area. In a top or bottom area the lines are y values and the
// offset is x; in a left or right area it is the reverse. For example, top bars at y 0, 0 and 30
// get Rows 0, 0 and 1, each with its own x as Pos.
template<typename Bar, typename Area>
std::map<Bar *, TPlace> PlacesIn(const std::vector<std::pair<Bar *, Area>> &bars)
{
    std::map<Bar *, TPlace> places;
    std::map<Area, std::vector<int>> lines;
    for (const auto &[bar, area] : bars)
        lines[area].push_back(Horizontal(area) ? bar->y() : bar->x());
    for (auto &[area, coordinates] : lines) {
        std::sort(coordinates.begin(), coordinates.end());
        coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
    }
    for (const auto &[bar, area] : bars) {
        const std::vector<int> &coordinates = lines[area];
        const int line = Horizontal(area) ? bar->y() : bar->x();
        // lower_bound finds the bar's own coordinate, which is always among the area's lines, so
        // its index is the Row.
        places[bar] = {static_cast<int>(std::lower_bound(coordinates.begin(), coordinates.end(), line) - coordinates.begin()),
                       Horizontal(area) ? bar->x() : bar->y()};
    }
    return places;
}

// Compares both names through FoldIniName. A name that matches no side gives null, which the
// callers treat as no usable dock.
const TAreaName *AreaOfToolBarDock(const std::string &name)
{
    for (const TAreaName &area : AreaNames)
        if (FoldIniName(area.ToolBarDock) == FoldIniName(name))
            return &area;
    return nullptr;
}

const TAreaName *AreaOfPanelDock(const std::string &name)
{
    for (const TAreaName &area : AreaNames)
        if (FoldIniName(area.PanelDock) == FoldIniName(name))
            return &area;
    return nullptr;
}

const char *ToolBarDockName(Qt::ToolBarArea area)
{
    for (const TAreaName &name : AreaNames)
        if (name.ToolBarArea == area)
            return name.ToolBarDock;
    return "";
}

const char *PanelDockName(Qt::DockWidgetArea area)
{
    for (const TAreaName &name : AreaNames)
        if (name.DockArea == area)
            return name.PanelDock;
    return "";
}

// The bars QtState holds, by object name; names are percent-encoded so that any name fits.
QString BarList(const QStringList &names)
{
    // Percent-encoding turns any comma inside a name into %2C, so the comma can separate names;
    // "a,b" is stored as "a%2Cb".
    QStringList encoded;
    for (const QString &name : names)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(name)));
    return encoded.join(u',');
}

QSet<QString> ParseBarList(const std::string &text)
{
    QSet<QString> names;
    // Empty parts are skipped, so an empty list yields no names and a trailing comma is harmless.
    for (const QString &part : QString::fromStdString(text).split(u',', Qt::SkipEmptyParts))
        names.insert(QUrl::fromPercentEncoding(part.toLatin1()));
    return names;
}

// The tab bar's section gets no FloatW, because SaveLayout passes false for it. FloatH is never
// written here, so LoadLayout's FloatH falls back to the panel's current height.
void WriteFloating(TIniFile &ini, const std::string &section, const QWidget &bar, bool floating, bool width)
{
    // The floating position and width are those of the last time it floated.
    if (!floating)
        return;
    ini.WriteInteger(section, "FlortY", bar.y());
    ini.WriteInteger(section, "FlortX", bar.x());
    if (width)
        ini.WriteInteger(section, "FloatW", bar.width());
}

} // namespace

// Loads the existing file first, so sections and keys not written here survive. A failed load is
// returned as is, and nothing is written.
TFileResult SaveLayout(QMainWindow &window, const std::string &path)
{
    TIniFile ini;
    if (TFileResult loaded = ini.Load(path); !loaded)
        return loaded;
    ini.WriteBool(MenuBarSection, "Visible", !window.menuBar()->isHidden());

    // Bars that float or have no area are left out, so they get Row and Pos 0.
    std::vector<std::pair<QToolBar *, Qt::ToolBarArea>> docked;
    QStringList names;
    for (QToolBar *bar : ToolBars(window)) {
        names.append(bar->objectName());
        if (!bar->isFloating() && window.toolBarArea(bar) != Qt::NoToolBarArea)
            docked.emplace_back(bar, window.toolBarArea(bar));
    }
    const auto barPlaces = PlacesIn(docked);
    for (QToolBar *bar : ToolBars(window)) {
        const std::string section = Key(*bar);
        const bool floating = bar->isFloating();
        WriteFloating(ini, section, *bar, floating, section != TabBarSection);
        ini.WriteBool(section, "Float", floating);
        ini.WriteInteger(section, "Width", bar->width());
        ini.WriteInteger(section, "Height", bar->height());
        const auto place = barPlaces.find(bar);
        ini.WriteInteger(section, "Row", place == barPlaces.end() ? 0 : place->second.Row);
        ini.WriteInteger(section, "Pos", place == barPlaces.end() ? 0 : place->second.Pos);
        // A floating bar gets an empty dock name; a docked one gets the name of its side's toolbar
        // dock.
        ini.WriteString(section, "DockName", floating ? "" : ToolBarDockName(window.toolBarArea(bar)));
        ini.WriteBool(section, "Visible", bar->toggleViewAction()->isChecked());
    }

    std::vector<std::pair<QDockWidget *, Qt::DockWidgetArea>> dockedPanels;
    for (QDockWidget *panel : Panels(window)) {
        names.append(panel->objectName());
        if (!panel->isFloating() && window.dockWidgetArea(panel) != Qt::NoDockWidgetArea)
            dockedPanels.emplace_back(panel, window.dockWidgetArea(panel));
    }
    const auto panelPlaces = PlacesIn(dockedPanels);
    for (QDockWidget *panel : Panels(window)) {
        const std::string section = Key(*panel);
        const bool floating = panel->isFloating();
        WriteFloating(ini, section, *panel, floating, true);
        ini.WriteBool(section, "Float", floating);
        // SplitWidth and SplitHeight are written only while the panel is docked. A panel saved
        // while floating keeps the docked size from the last save that saw it docked, for
        // LoadLayout's resizeDocks.
        if (!floating) {
            ini.WriteInteger(section, "SplitWidth", panel->width());
            ini.WriteInteger(section, "SplitHeight", panel->height());
        }
        ini.WriteInteger(section, "Width", panel->width());
        ini.WriteInteger(section, "Height", panel->height());
        const auto place = panelPlaces.find(panel);
        ini.WriteInteger(section, "Row", place == panelPlaces.end() ? 0 : place->second.Row);
        ini.WriteInteger(section, "Pos", place == panelPlaces.end() ? 0 : place->second.Pos);
        ini.WriteString(section, "DockName", floating ? "" : PanelDockName(window.dockWidgetArea(panel)));
        ini.WriteBool(section, "Visible", panel->toggleViewAction()->isChecked());
    }

    ini.WriteInteger(WindowSection, "Top", window.y());
    ini.WriteInteger(WindowSection, "Left", window.x());
    ini.WriteInteger(WindowSection, "Width", window.width());
    ini.WriteInteger(WindowSection, "Height", window.height());
    // The state is stored as base64 so it fits in an ini string. QtStateBars lists every named bar
    // and panel: the ones this state covers on load.
    ini.WriteString(WindowSection, "QtState", window.saveState(StateVersion).toBase64().toStdString());
    ini.WriteString(WindowSection, "QtStateBars", BarList(names).toStdString());
    return ini.Save(path);
}

// Only a failed load is passed back; once the file is read the result is empty, whatever the keys
// hold.
TFileResult LoadLayout(QMainWindow &window, const std::string &path)
{
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return {};
    TIniFile ini;
    if (TFileResult loaded = ini.Load(path); !loaded)
        return loaded;

    QSet<QString> covered;
    const std::string state = ini.ReadString(WindowSection, "QtState", "");
    // The covered names are taken only when restoreState succeeds. With no state, a bad one or
    // another StateVersion, every bar with a section is placed by its keys.
    if (!state.empty() &&
        window.restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)), StateVersion))
        covered = ParseBarList(ini.ReadString(WindowSection, "QtStateBars", ""));

    if (ini.SectionExists(MenuBarSection))
        window.menuBar()->setVisible(ini.ReadBool(MenuBarSection, "Visible", !window.menuBar()->isHidden()));

    // Toolbars the state does not cover go to their dock by Row and Pos. Qt floats a
    // toolbar only by a drag or by the state, so one the keys float stays where it is.
    struct TPlaced
    {
        QToolBar *Bar;
        int Row;
        int Pos;
    };
    std::map<Qt::ToolBarArea, std::vector<TPlaced>> byArea;
    for (QToolBar *bar : ToolBars(window)) {
        const std::string section = Key(*bar);
        // A bar is placed by keys only when it has a section and the restored state did not place
        // it.
        if (!ini.SectionExists(section) || covered.contains(bar->objectName()))
            continue;
        if (ini.ReadBool(section, "Float", bar->isFloating()))
            continue;
        // The default dock name is the bar's current side, so a missing DockName keeps the bar's
        // side. A name of no side, or a side the bar refuses, leaves the bar where it is.
        const TAreaName *area = AreaOfToolBarDock(ini.ReadString(section, "DockName", ToolBarDockName(window.toolBarArea(bar))));
        if (!area || !bar->isAreaAllowed(area->ToolBarArea))
            continue;
        byArea[area->ToolBarArea].push_back(
            {bar, ini.ReadInteger(section, "Row", 0), ini.ReadInteger(section, "Pos", 0)});
    }
    for (auto &[area, bars] : byArea) {
        std::stable_sort(bars.begin(), bars.end(), [](const TPlaced &a, const TPlaced &b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Pos < b.Pos;
        });
        // A bar of the area that the file does not place keeps its line; ours come after it.
        bool othersRemain = false;
        for (QToolBar *bar : ToolBars(window))
            if (window.toolBarArea(bar) == area && !bar->isFloating() &&
                std::none_of(bars.begin(), bars.end(), [bar](const TPlaced &placed) { return placed.Bar == bar; }))
                othersRemain = true;
        for (size_t i = 0; i < bars.size(); ++i) {
            // A break starts each new Row. The first bar gets one only when other bars stay on the
            // side, so its line follows theirs. For example, Rows 0, 0 and 1 with no other bars
            // put a break only before the third bar.
            if (i == 0 ? othersRemain : bars[i].Row != bars[i - 1].Row)
                window.addToolBarBreak(area);
            // Each bar is placed at the end of the area's current line, also when it was in that
            // area already, so the bars end up in sorted order.
            window.addToolBar(area, bars[i].Bar);
        }
    }

    for (QDockWidget *panel : Panels(window)) {
        const std::string section = Key(*panel);
        if (!ini.SectionExists(section) || covered.contains(panel->objectName()))
            continue;
        // The default is the panel's current state, so without a Float key a floating panel takes
        // the floating branch and a docked one the docked branch.
        const bool floating = ini.ReadBool(section, "Float", panel->isFloating());
        if (!floating && panel->isFloating())
            panel->setFloating(false);
        if (!floating) {
            const std::string dock = ini.ReadString(section, "DockName", PanelDockName(window.dockWidgetArea(panel)));
            const TAreaName *area = AreaOfPanelDock(dock);
            if (!area || !panel->isAreaAllowed(area->DockArea)) {
                // A dock of no name holds it in no dock.
                panel->setFloating(true);
            } else {
                // The panel is re-added only when its side changes, so a panel already on that
                // side keeps its place among the others there.
                if (window.dockWidgetArea(panel) != area->DockArea)
                    window.addDockWidget(area->DockArea, panel);
                const bool horizontal = Horizontal(area->DockArea);
                // A top or bottom panel is sized by its height and a left or right one by its
                // width, matching resizeDocks' orientation. A size of 0 or less is not applied.
                const int size = horizontal ? ini.ReadInteger(section, "SplitHeight", panel->height())
                                            : ini.ReadInteger(section, "SplitWidth", panel->width());
                if (size > 0)
                    window.resizeDocks({panel}, {size}, horizontal ? Qt::Vertical : Qt::Horizontal);
                continue;
            }
        }
        // Reached for a panel the keys float and for one whose dock name gives no usable side.
        // FloatW, FloatH, FlortX and FlortY place it, each defaulting to its current value.
        panel->setFloating(true);
        const int width = ini.ReadInteger(section, "FloatW", panel->width());
        const int height = ini.ReadInteger(section, "FloatH", panel->height());
        panel->move(ini.ReadInteger(section, "FlortX", panel->x()), ini.ReadInteger(section, "FlortY", panel->y()));
        if (width > 0 && height > 0)
            panel->resize(width, height);
    }

    // Shown or hidden as the file says, whether the state placed the bar or the keys did.
    // Without the key nothing is touched: at start-up the window is not shown yet, and a
    // bar's own "shown" state is not there to read.
    for (QToolBar *bar : ToolBars(window))
        if (ini.ValueExists(Key(*bar), "Visible"))
            bar->setVisible(ini.ReadBool(Key(*bar), "Visible", true));
    for (QDockWidget *panel : Panels(window))
        if (ini.ValueExists(Key(*panel), "Visible"))
            panel->setVisible(ini.ReadBool(Key(*panel), "Visible", true));

    // Bounds default to the current ones. The position is always applied, the size only when both
    // sides are positive.
    const int left = ini.ReadInteger(WindowSection, "Left", window.x());
    const int top = ini.ReadInteger(WindowSection, "Top", window.y());
    const int width = ini.ReadInteger(WindowSection, "Width", window.width());
    const int height = ini.ReadInteger(WindowSection, "Height", window.height());
    window.move(left, top);
    if (width > 0 && height > 0)
        window.resize(width, height);
    return {};
}
