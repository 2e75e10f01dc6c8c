#include "zqmigemo.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "japanesecode.h"
#include "utf8.h"

namespace {

bool IsFile(const std::string &path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string InFolder(const std::string &folder, const char *name)
{
    return (std::filesystem::path(folder) / name).string();
}

template <typename T>
T Function(void *library, const char *name)
{
    return reinterpret_cast<T>(dlsym(library, name));
}

} // namespace

const char *TZQCMigemo::SystemLibrary() { return "libmigemo.so.1"; }

const char *TZQCMigemo::SystemDictionaryFolder() { return "/usr/share/cmigemo/utf-8"; }

TZQCMigemo::TZQCMigemo(const std::string &migemoDir)
{
    std::string library = SystemLibrary();
    if (!migemoDir.empty() && IsFile(InFolder(migemoDir, SystemLibrary())))
        library = InFolder(migemoDir, SystemLibrary());
    // A file of that name that is no library leaves the engine absent: the user named that
    // folder, and another library behind their back would only hide the fault.
    m_library = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return;
    const auto open = Function<TOpen>(m_library, "migemo_open");
    m_close = Function<TClose>(m_library, "migemo_close");
    m_query = Function<TQuery>(m_library, "migemo_query");
    m_release = Function<TRelease>(m_library, "migemo_release");
    m_load = Function<TLoad>(m_library, "migemo_load");
    if (!open || !m_close || !m_query || !m_release || !m_load) {
        dlclose(m_library);
        m_library = nullptr;
        return;
    }
    // Opened without a dictionary, so that each file is loaded from the folder chosen here
    // rather than from wherever the library would look.
    m_engine = open(nullptr);
    if (!m_engine)
        return;
    const std::string folder = migemoDir.empty() ? SystemDictionaryFolder() : migemoDir;
    // The main dictionary first: the library takes its character code from it.
    const std::pair<TDictionary, const char *> files[] = {
        {MainDictionary, "migemo-dict"},
        {RomajiToHiragana, "roma2hira.dat"},
        {HiraganaToKatakana, "hira2kata.dat"},
        {HalfToFullWidth, "han2zen.dat"},
    };
    for (const auto &[kind, name] : files) {
        const std::string path = InFolder(folder, name);
        if (!IsFile(path))
            continue;
        if (kind == MainDictionary)
            m_mainDictionary = LoadDictionary(kind, path);
        else if (LoadDictionary(kind, path) && !m_mainDictionary)
            TakeCharacterCodeOf(path);
    }
}

void TZQCMigemo::TakeCharacterCodeOf(const std::string &path)
{
    // The library learns the character code only from the main dictionary; without one it
    // builds its expression byte by byte and cuts every multi-byte character apart (no
    // longer UTF-8, and no pattern at all). Its own detection and character procedures,
    // applied to the romaji table, keep the characters whole. Libraries without them are
    // left as they are.
    using TCharToInt = int (*)(const unsigned char *, unsigned int *);
    using TIntToChar = int (*)(unsigned int, unsigned char *);
    const auto detect = Function<int (*)(const char *)>(m_library, "charset_detect_file");
    const auto procedures = Function<void (*)(int, TCharToInt *, TIntToChar *)>(m_library, "charset_getproc");
    const auto setCharToInt = Function<void (*)(void *, TCharToInt)>(m_library, "migemo_setproc_char2int");
    const auto setIntToChar = Function<void (*)(void *, TIntToChar)>(m_library, "migemo_setproc_int2char");
    if (m_codeTaken || !detect || !procedures || !setCharToInt || !setIntToChar)
        return;
    TCharToInt charToInt = nullptr;
    TIntToChar intToChar = nullptr;
    procedures(detect(path.c_str()), &charToInt, &intToChar);
    if (charToInt)
        setCharToInt(m_engine, charToInt);
    if (intToChar)
        setIntToChar(m_engine, intToChar);
    m_codeTaken = charToInt || intToChar;
}

TZQCMigemo::~TZQCMigemo()
{
    if (m_engine)
        m_close(m_engine);
    if (m_library)
        dlclose(m_library);
}

bool TZQCMigemo::LoadDictionary(TDictionary kind, const std::string &path)
{
    if (!m_engine)
        return false;
    return m_load(m_engine, kind, path.c_str()) == kind;
}

std::string TZQCMigemo::Query(std::string_view romaji) const
{
    if (!m_engine || romaji.empty())
        return {};
    // The text goes to the library as it is: typed romaji is ASCII, which every dictionary
    // code shares.
    const std::string query(romaji);
    unsigned char *answer = m_query(m_engine, reinterpret_cast<const unsigned char *>(query.c_str()));
    if (!answer)
        return {};
    std::string result(reinterpret_cast<const char *>(answer));
    m_release(m_engine, answer);
    if (!utf8::IsValid(result))
        result = ConvertJapaneseCode(result); // dictionaries in Shift_JIS or EUC-JP
    return result;
}
