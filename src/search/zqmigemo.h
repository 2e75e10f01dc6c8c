#pragma once

#include <string>
#include <string_view>

// The romaji engine: libmigemo opened at run time, so that the program runs without it
// (incremental search then takes the typed text itself as the pattern).
//
// The library comes from migemoDir when that folder holds a libmigemo.so.1, else from the
// system. The four dictionaries come from migemoDir when it is set, else from the UTF-8
// dictionaries of the system's cmigemo-common; a missing file is skipped. The engine is
// opened once and closed with the object. Not for use by two threads at once: the library's
// query keeps its work in the engine.
class TZQCMigemo
{
public:
    // migemoDir empty: the system's library and dictionaries.
    explicit TZQCMigemo(const std::string &migemoDir);
    ~TZQCMigemo();
    TZQCMigemo(const TZQCMigemo &) = delete;
    TZQCMigemo &operator=(const TZQCMigemo &) = delete;

    // The dictionary kinds of migemo_load.
    enum TDictionary { MainDictionary = 1, RomajiToHiragana = 2, HiraganaToKatakana = 3, HalfToFullWidth = 4 };

    // Whether the library itself loaded (with the functions the engine needs).
    bool LibraryLoaded() const { return m_library != nullptr; }
    // Whether the engine is open.
    bool IsReady() const { return m_engine != nullptr; }
    // Whether the main dictionary (migemo-dict) loaded; without it the engine only turns
    // romaji into kana.
    bool MainDictionaryLoaded() const { return m_mainDictionary; }

    // Loads one dictionary file into the open engine; false when the engine is absent or
    // the library refuses the file.
    bool LoadDictionary(TDictionary kind, const std::string &path);

    // The regular expression (UTF-8) for the typed text: empty when the engine is absent or
    // gives nothing. The result of dictionaries in another code is decoded into UTF-8.
    std::string Query(std::string_view romaji) const;

    // Where the library and the dictionaries come from when migemoDir is empty.
    static const char *SystemLibrary();
    static const char *SystemDictionaryFolder();

private:
    using TOpen = void *(*)(const char *);
    using TClose = void (*)(void *);
    using TQuery = unsigned char *(*)(void *, const unsigned char *);
    using TRelease = void (*)(void *, unsigned char *);
    using TLoad = int (*)(void *, int, const char *);

    void TakeCharacterCodeOf(const std::string &path);

    void *m_library = nullptr;
    void *m_engine = nullptr;
    TClose m_close = nullptr;
    TQuery m_query = nullptr;
    TRelease m_release = nullptr;
    TLoad m_load = nullptr;
    bool m_mainDictionary = false;
    bool m_codeTaken = false;
};
