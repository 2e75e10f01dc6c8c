#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "appsettings.h"

class TIniFile;

enum class TSettingType { Bool, Int, Colour, String, Font };

// The field of TAppSettings that holds a key. The optional forms and the font group hold
// keys whose default is decided at run time (a control's own font or colour, the theme in use).
using TSettingField =
    std::variant<bool TAppSettings::*, std::int32_t TAppSettings::*, std::string TAppSettings::*,
                 std::optional<std::int32_t> TAppSettings::*, std::optional<std::string> TAppSettings::*,
                 TFontGroupValues TAppSettings::*>;

// Default when the key is missing; monostate: decided at run time.
using TSettingDefault = std::variant<std::monostate, bool, std::int32_t, std::string_view>;

// One key of Setting.ini. A Font row stands for the five keys of a font group.
struct TSettingKey
{
    std::string_view Section;
    std::string_view Key;
    TSettingType Type;
    TSettingDefault Default;
    TSettingField Field;
};

// Every declared key, section by section in file order.
std::span<const TSettingKey> SettingKeys();

// The row of a field, e.g. SettingKeyOf(&TAppSettings::CmpSave). Every field has one.
const TSettingKey &SettingKeyOf(TSettingField field);

// The section that also holds the per-command keys of the shortcuts and of the gestures.
std::string_view HotKeySection();
std::string_view GestureSection();

void ApplySettingDefaults(TAppSettings &settings);

// Reads every declared key (a missing or malformed value gives the key's default), then the
// per-command keys of [HotKey] and [Ges], and updates the boolean words.
void ReadSettingKeys(const TIniFile &ini, TAppSettings &settings);

// Writes one declared key, every declared key but the file panel's folder, and the
// per-command keys. Runtime-default values that are unset are not written.
void WriteSettingKey(const TSettingKey &row, const TAppSettings &settings, TIniFile &ini);
void WriteSettingKeys(const TAppSettings &settings, TIniFile &ini);

// The key or keys of one row with their values in written form; an unset runtime-default
// value gives nothing.
std::vector<std::pair<std::string_view, std::optional<std::string>>> SettingValues(const TSettingKey &row,
                                                                                   const TAppSettings &settings);
