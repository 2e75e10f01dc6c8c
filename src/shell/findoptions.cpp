/*
 * Reads and writes the find options through one table that pairs each settings key with a member
 * pointer of TFindOptions, so both directions use the same keys in the same order.
 */
#include "findoptions.h"

#include "mainsetting.h"

#include <charconv>

namespace {

struct TOptionKey
{
    const char *Key;
    bool TFindOptions::*Field;
};

// RepConf is skipped in both directions unless withRepConf is set.
const TOptionKey OptionKeys[] = {
    {"Back", &TFindOptions::Up},          {"Case", &TFindOptions::Case},   {"Word", &TFindOptions::Word},
    {"Select", &TFindOptions::Selection}, {"RegEx", &TFindOptions::RegEx}, {"Syn", &TFindOptions::Synonym},
    {"Fuzzy", &TFindOptions::Fuzzy},      {"RepConf", &TFindOptions::RepConf},
};

bool IsRepConf(const TOptionKey &key) { return key.Field == &TFindOptions::RepConf; }

} // namespace

void ReadFindOptions(const std::string &settingFolder, std::string_view section, bool withRepConf,
                     TFindOptions &options)
{
    for (const TOptionKey &key : OptionKeys) {
        if (IsRepConf(key) && !withRepConf)
            continue;
        bool &field = options.*key.Field;
        // The field's current value is passed as the default, so a missing key leaves it
        // unchanged.
        const std::string text = ReadMainSetting(settingFolder, section, key.Key, field ? "-1" : "0");
        // Read as an integer: any value but zero is true; a value that is no number keeps
        // the box as it is.
        int value = 0;
        const char *end = text.data() + text.size();
        // The whole text must parse: "-1" gives true and "0" gives false, while "1x" or " 1" fail
        // and leave the field as it was.
        if (const auto [ptr, error] = std::from_chars(text.data(), end, value); error == std::errc() && ptr == end)
            field = value != 0;
    }
}

void WriteFindOptions(const std::string &settingFolder, std::string_view section, bool withRepConf,
                      const TFindOptions &options)
{
    for (const TOptionKey &key : OptionKeys)
        if (!IsRepConf(key) || withRepConf)
            WriteMainSetting(settingFolder, section, key.Key, options.*key.Field ? "-1" : "0");
}
