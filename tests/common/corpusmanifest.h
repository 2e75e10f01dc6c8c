#pragma once

#include <string>
#include <vector>

// One file of the shared corpus of real scripts, as its manifest describes it.
struct TCorpusFile
{
    std::string Name;     // as the manifest lists it, e.g. "isl/067-jrsoftware_issrc-Mongolian.isl"
    std::string Path;     // in the corpus folder the tests were given
    std::string Encoding; // ascii, cp932, utf-8, utf-8-bom, other
    std::string LineEnds; // crlf, lf, mixed
    std::string Sections; // the section names, comma-separated
};

// The files of the corpus in the manifest's order; none when the corpus is not there.
std::vector<TCorpusFile> CorpusFiles();
