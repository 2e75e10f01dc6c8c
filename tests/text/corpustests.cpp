#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "corpusmanifest.h"
#include "documentfile.h"
#include "filebytes.h"
#include "testpaths.h"

namespace {

// Every real script either comes back byte for byte, or is marked, and then rightly: a mark
// is given exactly when writing the unedited document would change bytes.
TEST(TextCorpus, RoundTripOrMarked)
{
    const auto files = CorpusFiles();
    ASSERT_GT(files.size(), 200u);
    std::map<std::string, int> outcome;
    for (const auto &file : files) {
        const auto bytes = ReadFileBytes(file.Path);
        ASSERT_TRUE(bytes) << file.Path;
        const TDocumentText document = DecodeDocument(*bytes);
        const auto written = EncodeDocument(document);
        const bool same = written && *written == *bytes;
        EXPECT_EQ(document.SurvivesRoundTrip(), same) << file.Path;

        // The encoding found agrees with the corpus's own record.
        if (file.Encoding == "cp932") {
            EXPECT_EQ(document.Encoding, TDocumentEncoding::ShiftJis) << file.Path;
            EXPECT_FALSE(document.HasIssue(TRoundTripLoss::InvalidBytes)) << file.Path;
        } else if (file.Encoding == "utf-8" || file.Encoding == "ascii") {
            EXPECT_EQ(document.Encoding, TDocumentEncoding::Utf8) << file.Path;
        } else if (file.Encoding == "utf-8-bom") {
            EXPECT_EQ(document.Encoding, TDocumentEncoding::Utf8Bom) << file.Path;
        }
        EXPECT_EQ(document.HasIssue(TRoundTripLoss::MixedLineEnds), file.LineEnds == "mixed") << file.Path;

        std::string key = same ? "byte for byte" : "marked:";
        for (const auto &issue : document.Issues)
            key += issue.Loss == TRoundTripLoss::InvalidBytes   ? " invalid bytes"
                : issue.Loss == TRoundTripLoss::TwoSpellings    ? " two spellings"
                                                                : " mixed line ends";
        ++outcome[file.Encoding + ", " + key];
    }
    for (const auto &[key, count] : outcome)
        std::cout << "corpus " << key << ": " << count << '\n';
}

} // namespace
