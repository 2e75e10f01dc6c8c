#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textsearcher.h"

// What one grep search is asked: the text, where to look and the eight options of the grep
// dialog (and of tessarin-cli grep), in the dialog's order.
struct TGrepRecord {
    std::string FindText;
    std::string Folder;
    std::string Masks; // ";"-separated, as MatchFileMasks takes them
    bool MatchCase = false;
    bool Word = false;
    bool RegEx = true;
    bool Synonym = false;
    bool FuzzyChar = false;
    bool SubFolders = true;
    bool SkipBinary = true;
    bool ConvertText = true; // decode every supported encoding into UTF-8 before searching
    // The synonym groups, when the synonym option should find more than the words themselves.
    std::vector<std::vector<std::string>> Synonyms;
};

// One match. Offsets are bytes into the file's text (decoded when ConvertText) with its lines
// joined by CR LF; Line is 0-based; LineText is the line holding the start, without its end,
// and LineStart its offset (so Start - LineStart is the match's column in that line).
struct TGrepHit {
    std::string_view Path;
    int Line = 0;
    size_t Start = 0;
    size_t End = 0;
    std::string_view LineText;
    size_t LineStart = 0;
};

// Receives what a search finds, on the thread that runs it.
class TGrepSink {
public:
    virtual ~TGrepSink() = default;
    // A file met by the walk (before its name is held against the masks).
    virtual void FileStarted(std::string_view path) { (void)path; }
    virtual void Hit(const TGrepHit &hit) = 0;
    // A file or folder that could not be read (error: errno or a ReadFileBytes refusal); the
    // walk goes on.
    virtual void Unreadable(std::string_view path, int error) { (void)path, (void)error; }
};

struct TGrepSummary {
    size_t Files = 0;      // files searched
    size_t Hits = 0;
    size_t Unreadable = 0; // files and folders that could not be read
    bool Stopped = false;
};

// The search of a folder tree. The pattern is compiled once, here; the object is then used by
// one thread at a time.
class TGrepEngine {
public:
    // Throws TRegexError for a faulty pattern.
    explicit TGrepEngine(const TGrepRecord &record);

    // Walks the folder: the entries of each folder in byte order of their names, a subfolder
    // where its name falls; symbolic links met on the way are not followed. stop is read before
    // each folder entry and each search step.
    TGrepSummary Run(TGrepSink &sink, const std::atomic<bool> *stop = nullptr) const;

    // Searches one text as a file's content (exposed for the benchmarks and tests).
    size_t SearchBytes(std::string_view path, std::string_view bytes, TGrepSink &sink,
                       const std::atomic<bool> *stop = nullptr) const;

private:
    struct TWalk;
    // dirFd: the open folder, which Walk closes.
    void Walk(int dirFd, const std::string &folder, TWalk &walk) const;
    void SearchFile(int dirFd, const std::string &name, const std::string &path, TWalk &walk) const;
    size_t SearchText(std::string_view path, std::string_view text, TGrepSink &sink,
                      const std::atomic<bool> *stop) const;
    TSearchHit FindNext(std::string_view text, size_t start) const;

    TGrepRecord Record;
    TTextSearcher Searcher;
    bool MemSearch = false; // a plain, case-sensitive search, looked for with memmem
    bool PatternHasLineEnd = false;
};

// The result line of the Grep list: path, line index, start, end and line text, TAB-separated.
std::string GrepResultLine(const TGrepHit &hit);
