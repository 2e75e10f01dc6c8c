/*
 * Reads and writes colour files. ApplySynText copies numbers from INI text onto attributes, and
 * SynText merges the attributes into existing INI text. LoadSynFile and SaveSynFile wrap these
 * with the settings-file reader and writer. Saving reads the old file first, so its other sections
 * survive, and it stops without writing when that read fails.
 */
#include "synfile.h"

#include <optional>

#include "inifile.h"
#include "inivalue.h"
#include "settingsfile.h"

namespace {

constexpr std::string_view KeyBackground = "Background";
constexpr std::string_view KeyForeground = "Foreground";
constexpr std::string_view KeyStyle = "Style";

// Colour files keep CR LF on every system, so one file serves everywhere.
constexpr std::string_view SynLineEnd = "\r\n";

TSynFileResult Failed(std::string reason)
{
    return {TSynFileStatus::Failed, std::move(reason)};
}

} // namespace

void ApplySynText(std::string_view text, TSynAttributes &attributes)
{
    const TIniFile ini(text);
    for (int i = 0; i < attributes.Count(); ++i) {
        TSynAttribute &attribute = attributes[i];
        // Empty when the key is absent or ParseIniInteger gives nothing, so the current value is
        // kept.
        const auto read = [&](std::string_view key) -> std::optional<int32_t> {
            const auto value = ini.ReadValue(attribute.StoredName, key);
            return value ? ParseIniInteger(*value) : std::nullopt;
        };
        if (const auto value = read(KeyBackground))
            attribute.Background = *value;
        if (const auto value = read(KeyForeground))
            attribute.Foreground = *value;
        if (const auto value = read(KeyStyle))
            attribute.Style = *value & fsAllStyles;
    }
}

std::string SynText(const TSynAttributes &attributes, std::string_view existing)
{
    // Starting from the existing text keeps every section and key that is not written below.
    TIniFile ini(existing);
    for (const auto &attribute : attributes) {
        ini.WriteInteger(attribute.StoredName, KeyBackground, attribute.Background);
        ini.WriteInteger(attribute.StoredName, KeyForeground, attribute.Foreground);
        ini.WriteInteger(attribute.StoredName, KeyStyle, attribute.Style);
    }
    return ini.Text(SynLineEnd);
}

TSynFileResult LoadSynFile(const std::string &path, TSynAttributes &attributes)
{
    const TReadResult read = ReadSettingsFile(path);
    // A read error is Failed with its reason; a file that does not exist is Missing, and the
    // attributes stay untouched.
    if (!read.Ok)
        return Failed(read.Reason);
    if (!read.Exists)
        return {TSynFileStatus::Missing, {}};
    ApplySynText(read.Text, attributes);
    // The default result is Done with an empty reason.
    return {};
}

TSynFileResult SaveSynFile(const std::string &path, const TSynAttributes &attributes)
{
    // What else the old file holds is kept; an old file that cannot be read is not
    // overwritten.
    const TReadResult old = ReadSettingsFile(path);
    // Only a failed read stops the write; an old file that does not exist is not a failure here.
    if (!old.Ok)
        return Failed(old.Reason);
    const TFileResult written = WriteSettingsFile(path, SynText(attributes, old.Text));
    if (!written)
        return Failed(written.Reason);
    return {};
}
