/*
 * Defines the [Languages] dialog purely as data: one tab with a required group and an other group,
 * and five quoted fields, four of which have the language-file button. It has no flags and no
 * check lists, and one order list serves both new lines and edits.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// A language entry has none of the common parameters.
enum TLanguagesGroup { Required, Other };

constexpr TTabData Tabs[] = {{"通常"}};

constexpr TGroupData Groups[] = {{"必須項目", 0}, {"その他", 0}};

constexpr TFieldData Fields[] = {
    {"Name", "名前(2バイト文字使用不可)", Required, true},
    {"MessagesFile", "言語ファイル", Required, true, TFieldChoices::None, {}, LanguageFileButton},
    {"LicenseFile", "ライセンスファイル", Other, true, TFieldChoices::None, {}, LanguageFileButton},
    {"InfoBeforeFile", "最初に表示されるReadMeファイル", Other, true, TFieldChoices::None, {}, LanguageFileButton},
    {"InfoAfterFile", "最後に表示されるReadMeファイル", Other, true, TFieldChoices::None, {}, LanguageFileButton},
};

constexpr const char *Order[] = {"Name", "MessagesFile", "LicenseFile", "InfoBeforeFile", "InfoAfterFile"};

constexpr const char *RequiredToAdd[] = {"Name", "MessagesFile"};

// The empty spans leave out flags, check lists and new-line spellings. Name and MessagesFile must
// be filled before OK can add an entry.
constexpr TItemDialogData Data{
    "LanguagesForm", "Languagesセクションエディタ", "[Languages]", "Languages", Tabs, Groups, Fields, {}, {},
    Order, {}, Order, RequiredToAdd,
};

} // namespace

const TItemDialogData &LanguagesFormData()
{
    return Data;
}
