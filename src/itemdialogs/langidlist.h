#pragma once

#include <span>

// A Windows language identifier as LanguageID takes it ("$0411") with its English name.
struct TLangIdRow
{
    const char *Key;
    const char *Name;
};

// The rows of the language-ID picker, in the order it shows them.
std::span<const TLangIdRow> LangIdRows();
