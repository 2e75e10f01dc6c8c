/*
 * Turns loaded settings into the state of one QScintilla-based pane, and reloads the [Editor] keys
 * from disk. ApplyEditorSettings sets each option on the pane, partly through the pane's own
 * setters and partly through raw Scintilla messages. It then derives the font, text colour and
 * paper colour, and gives them to the script lexer when the pane has one. FreshEditorSettings
 * reads the settings file into a blank settings object and copies into base only the fields whose
 * key row lies in the Editor section.
 */
#include "applyeditorsettings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>

#include "appsettings.h"
#include "editpane.h"
#include "inifile.h"
#include "loadsettings.h"
#include "qtcolor.h"
#include "qtfont.h"
#include "scriptlexer.h"
#include "settingkeys.h"

namespace {

// Index of the symbol margin that holds bookmarks; it is 16 pixels wide with the gutter on and 0
// wide otherwise.
constexpr int BookmarkMargin = 1;

// Builds the font from the EditorFont group with the system fixed font as its base, and writes the
// text colour out through textColour: the group's colour when it has one, else the palette's Text
// colour.
QFont EditorFont(const TAppSettings &settings, QColor &textColour, const QPalette &palette)
{
    const TFontGroupValues &group = settings.EditorFont;
    const QFont font = QtFontOf(group, QFontDatabase::systemFont(QFontDatabase::FixedFont));
    textColour = group.Color ? ToQColor(*group.Color, palette) : palette.color(QPalette::Text);
    // An invalid conversion falls back the same way as an absent colour, so the pane never gets an
    // invalid text colour.
    if (!textColour.isValid())
        textColour = palette.color(QPalette::Text);
    return font;
}

} // namespace

// The palette read first is the fallback for every colour below. Scroll width is computed after
// the font, because it is measured in that font's characters.
void ApplyEditorSettings(TEditPane &pane, const TAppSettings &s)
{
    const QPalette palette = pane.palette();

    pane.setWrapMode(s.eWrap ? QsciScintilla::WrapCharacter : QsciScintilla::WrapNone);

    // Column selection stays on a modifier; with the option off it moves away from Alt.
    pane.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONMODIFIER,
                       static_cast<unsigned long>(s.eAlt ? QsciScintillaBase::SCMOD_ALT : QsciScintillaBase::SCMOD_SUPER));
    pane.setAutoIndent(s.eInden);
    pane.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, static_cast<unsigned long>(s.eAutoSizeMs));
    pane.viewport()->setAcceptDrops(s.eDDEdit);
    pane.setAcceptDrops(s.eDDEdit);
    {
        // Home to the first non-blank character, or to the line start.
        const unsigned long home = QsciScintillaBase::SCK_HOME;
        // SCI_ASSIGNCMDKEY packs the key code into the low 16 bits and the modifiers into the high
        // 16 bits, e.g. Shift+Home is SCK_HOME | (SCMOD_SHIFT << 16).
        const auto assign = [&pane](unsigned long key, int modifiers, int command) {
            pane.SendScintilla(QsciScintillaBase::SCI_ASSIGNCMDKEY, key | (static_cast<unsigned long>(modifiers) << 16),
                               static_cast<long>(command));
        };
        // Both plain Home and Shift+Home are reassigned, so the selecting form follows the same
        // rule as the moving one.
        if (s.eEnhanHome) {
            assign(home, 0, QsciScintillaBase::SCI_VCHOMEWRAP);
            assign(home, QsciScintillaBase::SCMOD_SHIFT, QsciScintillaBase::SCI_VCHOMEWRAPEXTEND);
        } else {
            assign(home, 0, QsciScintillaBase::SCI_HOMEWRAP);
            assign(home, QsciScintillaBase::SCMOD_SHIFT, QsciScintillaBase::SCI_HOMEWRAPEXTEND);
        }
    }
    // One policy serves both axes: eHideSc shows the bars only when needed, and otherwise both are
    // always on.
    const Qt::ScrollBarPolicy bars = s.eHideSc ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    pane.setVerticalScrollBarPolicy(bars);
    pane.setHorizontalScrollBarPolicy(bars);
    pane.SetGroupUndo(s.eGundo);
    pane.SetPageMove(s.ehalfP, s.eSclollLess);
    pane.SetCaretHidden(s.eNoCaret);
    pane.SetRightClickMovesCaret(s.eRightMouse);
    // End-at-last-line is the inverse of eEof, so with eEof set the view may scroll past the last
    // line.
    pane.SendScintilla(QsciScintillaBase::SCI_SETENDATLASTLINE, static_cast<unsigned long>(!s.eEof));
    // With eEol the caret may move into the virtual space beyond a line's end.
    pane.SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
                       static_cast<unsigned long>(s.eEol ? QsciScintillaBase::SCVS_USERACCESSIBLE
                                                         : QsciScintillaBase::SCVS_NONE));
    // eTokusyu switches whitespace marks and end-of-line marks together.
    pane.setWhitespaceVisibility(s.eTokusyu ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    pane.setEolVisibility(s.eTokusyu);
    pane.setBackspaceUnindents(s.eSmTD);
    pane.setIndentationsUseTabs(!s.eTabToSpace);

    pane.SetCaretShapes(s.eCa, s.eOverCa);
    pane.SetScrollHint(s.eScrollHint, s.eScrollHintF, ToQColor(s.eScrollHintC, palette));
    // A tab width of 0 or a negative setting becomes 1.
    pane.setTabWidth(std::max(1, s.eTab));

    QColor textColour;
    const QFont font = EditorFont(s, textColour, palette);
    QColor paper = ToQColor(s.Color, palette);
    if (!paper.isValid())
        paper = palette.color(QPalette::Base);
    // With a script lexer the base look goes to the lexer; without one, the pane takes the font,
    // text colour and paper directly.
    if (auto *lexer = qobject_cast<TScriptLexer *>(pane.lexer())) {
        lexer->SetBaseLook(font, textColour, paper);
    } else {
        pane.setFont(font);
        pane.setColor(textColour);
        pane.setPaper(paper);
    }
    pane.setCaretForegroundColor(textColour);
    // Scroll width in characters of the text font.
    const QFontMetrics metrics(font);
    // For example, eScrollSize 80 with an 'x' 8 pixels wide gives 640 pixels. Both factors are at
    // least 1, so the width is never 0.
    const int scrollWidth = std::max(1, s.eScrollSize) * std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
    pane.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(scrollWidth));

    // Line numbers need both the gutter and its number option.
    pane.SetLineNumbers(s.GutterView && s.GutterNum, s.GuterAutoSize);
    pane.setMarginWidth(BookmarkMargin, s.GutterView ? 16 : 0);
    QColor gutter = ToQColor(s.GColor, palette);
    if (!gutter.isValid())
        gutter = palette.color(QPalette::Button);
    pane.setMarginsBackgroundColor(gutter);
    // A SymbolMarginColor margin is painted in its own background colour, so that colour is set to
    // the gutter colour as well.
    pane.setMarginType(BookmarkMargin, QsciScintilla::SymbolMarginColor);
    pane.setMarginBackgroundColor(BookmarkMargin, gutter);
    pane.setMarginsForegroundColor(palette.color(QPalette::ButtonText));
    // Clicks in margins 0 and 1 reach the pane as margin clicks only when GutterBook0 is set.
    pane.setMarginSensitivity(0, s.GutterBook0);
    pane.setMarginSensitivity(BookmarkMargin, s.GutterBook0);
}

// Returns base unchanged when the file cannot be loaded. fresh starts from TAppSettings' defaults,
// so an Editor key that ReadSettingKeys leaves alone takes that default rather than base's value.
TAppSettings FreshEditorSettings(const std::string &folder, const TAppSettings &base)
{
    TIniFile ini;
    if (!ini.Load(SettingFilePath(folder, std::string(SettingIniName))))
        return base;
    TAppSettings fresh;
    ReadSettingKeys(ini, fresh);
    TAppSettings settings = base;
    // Only the [Editor] rows are taken; everything else stays as loaded.
    for (const TSettingKey &row : SettingKeys()) {
        if (row.Section != "Editor")
            continue;
        // Field holds a pointer to a member; visit copies that one member from fresh into
        // settings, whatever its type.
        std::visit([&settings, &fresh](auto member) { settings.*member = fresh.*member; }, row.Field);
    }
    return settings;
}
