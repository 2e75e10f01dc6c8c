/*
 * Holds the fixed table of the three built-in toolbars' items, MainToolBar, EditTBXToolBar and
 * OtherBar, in the order each bar shows them. Every entry pairs the stored item name with the
 * command it shows, and "-" marks a separator. Separators carry names of their own, such as
 * "TBXSeparatorItem39", so a file can place one by that name as well as by "Separator".
 * TToolbarCatalogue reads the table and adds only names no menu entry took first. An item whose
 * command the lookup does not find is unusable, so command strings such as "aaTemplete" must match
 * the registered names exactly as spelt.
 */
#include "toolbaritemnames.h"

namespace {

// Stored files name these items, so the names never change.
const TBuiltInToolbarItem Items[] = {
    {"MainToolBar", "TBXItem21", "aaNewFile"},
    {"MainToolBar", "TBXItem142", "aaNewWiz"},
    {"MainToolBar", "TBXSeparatorItem39", "-"},
    {"MainToolBar", "TBXItem144", "aaOpen"},
    {"MainToolBar", "TBXItem145", "aaTemplete"},
    {"MainToolBar", "TBXSeparatorItem7", "-"},
    {"MainToolBar", "TBXItem146", "aaSave"},
    {"MainToolBar", "TBXItem147", "aaSaveAs"},
    {"MainToolBar", "TBXItem148", "aaAllSave"},
    {"MainToolBar", "TBXSeparatorItem37", "-"},
    {"MainToolBar", "TBXItem149", "aaClose"},
    {"MainToolBar", "TBXItem150", "aaAllClose"},
    {"MainToolBar", "TBXSeparatorItem38", "-"},
    {"MainToolBar", "TBXItem151", "aaPrintPreview"},
    {"MainToolBar", "TBXItem152", "aaPrint"},

    {"EditTBXToolBar", "TBXItem36", "aaUndo"},
    {"EditTBXToolBar", "TBXItem37", "aaRedo"},
    {"EditTBXToolBar", "TBXSeparatorItem40", "-"},
    {"EditTBXToolBar", "TBXItem38", "aaCopy"},
    {"EditTBXToolBar", "TBXItem153", "aaCut"},
    {"EditTBXToolBar", "TBXItem154", "aaPaste"},
    {"EditTBXToolBar", "TBXSeparatorItem41", "-"},
    {"EditTBXToolBar", "TBXItem155", "aaDelete"},
    {"EditTBXToolBar", "TBXSeparatorItem42", "-"},
    {"EditTBXToolBar", "TBXItem156", "aaAllSelete"},
    {"EditTBXToolBar", "TBXSeparatorItem43", "-"},
    {"EditTBXToolBar", "TBXItem157", "aaAddItem"},
    {"EditTBXToolBar", "TBXItem158", "aaEditItem"},
    {"EditTBXToolBar", "TBXSeparatorItem44", "-"},
    {"EditTBXToolBar", "TBXItem159", "aaTabIn"},
    {"EditTBXToolBar", "TBXItem160", "aaTabUn"},
    {"EditTBXToolBar", "TBXSeparatorItem45", "-"},
    {"EditTBXToolBar", "TBXItem66", "aaFind"},
    {"EditTBXToolBar", "TBXItem161", "aaFindNext"},
    {"EditTBXToolBar", "TBXSeparatorItem46", "-"},
    {"EditTBXToolBar", "TBXItem162", "aaReplace"},
    {"EditTBXToolBar", "TBXSeparatorItem47", "-"},
    {"EditTBXToolBar", "TBXItem163", "aaIncliserch"},

    {"OtherBar", "TBXItem165", "aaBuild"},
    {"OtherBar", "TBXItem166", "aaISSBuild"},
    {"OtherBar", "TBXItem167", "aaWizZip"},
    {"OtherBar", "TBXSeparatorItem48", "-"},
    {"OtherBar", "TBXItem168", "aaStopBuild"},
    {"OtherBar", "TBXSeparatorItem49", "-"},
    {"OtherBar", "TBXItem169", "aaRun"},
    {"OtherBar", "TBXItem170", "aaRunCMD"},
    {"OtherBar", "TBXSeparatorItem25", "-"},
    {"OtherBar", "TBXItem119", "aaConvFileDF"},
    {"OtherBar", "TBXItem171", "aaCreateCode"},
    {"OtherBar", "TBXSeparatorItem30", "-"},
    {"OtherBar", "TBXItem12", "aaScriptWiz"},
    {"OtherBar", "TBXItem172", "aaISSI"},
    {"OtherBar", "TBXSeparatorItem50", "-"},
    {"OtherBar", "TBXItem173", "aaToolCustom"},
    {"OtherBar", "TBXItem174", "aaSetting"},
};

} // namespace

// The span views a static array, so it stays valid for the program's life and keeps the table's
// order.
std::span<const TBuiltInToolbarItem> BuiltInToolbarItems() { return Items; }
