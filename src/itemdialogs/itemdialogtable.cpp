#include "itemdialogtable.h"

#include "itemformdata.h"
#include "scriptstrings.h"

namespace {

struct TDialogRow
{
    std::string_view Header;
    const TItemDialogData &(*Data)();
};

const TDialogRow Dialogs[] = {
    {"[Files]", &FilesFormData},
};

} // namespace

const TItemDialogData *ItemDialogFor(std::string_view header)
{
    for (const TDialogRow &row : Dialogs)
        if (SameName(row.Header, header))
            return &row.Data();
    return nullptr;
}
