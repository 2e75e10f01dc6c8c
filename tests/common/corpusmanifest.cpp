/*
 * Reads the corpus manifest, a tab-separated table with one header row, into file records. Rows
 * with fewer than six fields are skipped, and the seventh field (sections) is optional. A manifest
 * that cannot be opened yields no files.
 */
#include "corpusmanifest.h"

#include <fstream>
#include <sstream>

#include "testpaths.h"

std::vector<TCorpusFile> CorpusFiles()
{
    const std::string folder = TestPath("TESSARIN_CORPUS_DIR");
    std::vector<TCorpusFile> files;
    std::ifstream manifest(folder + "/MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line); // header
    while (std::getline(manifest, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() >= 6)
            files.push_back({fields[0], folder + "/" + fields[0], fields[4], fields[5],
                             fields.size() >= 7 ? fields[6] : std::string()});
    }
    return files;
}
