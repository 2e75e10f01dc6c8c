/*
 * Maps an entry section's header to its dialog data by scanning a fixed table of header and
 * data-function pairs in order. Headers are compared with SameName, and a header with no row
 * yields nullptr.
 */
#include "itemdialogtable.h"

#include "itemformdata.h"
#include "scriptstrings.h"

namespace {

struct TDialogRow
{
    std::string_view Header;
    const TItemDialogData &(*Data)();
};

// Each row holds the function that returns the data, so only the function of the matching row is
// called.
const TDialogRow Dialogs[] = {
    {"[Files]", &FilesFormData},
    {"[Types]", &TypesFormData},
    {"[Components]", &ComponentsFormData},
    {"[Tasks]", &TasksFormData},
    {"[Dirs]", &DirsFormData},
    {"[Icons]", &IconsFormData},
    {"[INI]", &IniFormData},
    {"[InstallDelete]", &InstallDeleteFormData},
    {"[UninstallDelete]", &UninstallDeleteFormData},
    {"[Languages]", &LanguagesFormData},
    {"[Registry]", &RegistryFormData},
    {"[Run]", &RunFormData},
    {"[UninstallRun]", &UninstallRunFormData},
};

} // namespace

const TItemDialogData *ItemDialogFor(std::string_view header)
{
    for (const TDialogRow &row : Dialogs)
        if (SameName(row.Header, header))
            return &row.Data();
    return nullptr;
}
