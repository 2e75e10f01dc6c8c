#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colour as stored in the settings files: red, green and blue from the least significant
// byte up; a value with the top bit set names a system colour by the index in its low byte.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clOrange = 0x0080FF;
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clInfoBk = static_cast<TColor>(0x80000018u);
// "No colour of its own".
inline constexpr TColor clNone = 0x1FFFFFFF;

// Reads an integer value of a settings file: signed decimal, or "$" / "0x" followed by up
// to eight hex digits (taken as a 32-bit pattern, so "$80000005" is a system colour). An
// optional sign may precede either form. Anything else, or a decimal outside the signed
// 32-bit range, gives nothing.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// A boolean is any integer; 0 is false.
std::optional<bool> ParseIniBool(std::string_view text);

// Written forms: signed decimal, and "1" / "0".
std::string FormatIniInteger(std::int32_t value);
std::string FormatIniBool(bool value);
