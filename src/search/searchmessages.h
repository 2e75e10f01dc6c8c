#pragma once

// The messages of a faulty pattern or replacement (UTF-8), shown to the user as they are.
namespace searchmessages {

inline constexpr const char *MissingParenthesis = "右(閉じ)括弧が必要です";
inline constexpr const char *MissingBracket = "右ブラケット\"]\"が必要です";
inline constexpr const char *ExtraCharacters = "正規表現に余分な文字があります";
inline constexpr const char *BadClass = "不正なキャラクタクラス指定です。";
inline constexpr const char *BadRange = "不正なキャラクタ範囲です";
inline constexpr const char *EndBackslash = "\"\\\"の次には文字が必要です。";
inline constexpr const char *BadHex = "不正な１６進数コード表記です。";
inline constexpr const char *BadOctal = "不正な８進数コード表記です。";
inline constexpr const char *BadCharacter = "不正な２バイト文字コードです。";

} // namespace searchmessages
