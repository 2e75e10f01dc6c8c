#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSecondAWKStr;

// The patterns of the line-highlight rules, each compiled once (case-sensitive, without the
// equivalence and synonym dictionaries). A pattern that does not compile is kept in its
// place but never matches, and nothing is reported.
class TLineRuleMatcher
{
public:
    TLineRuleMatcher();
    explicit TLineRuleMatcher(const std::vector<std::string> &patterns);
    ~TLineRuleMatcher();
    TLineRuleMatcher(TLineRuleMatcher &&) noexcept;
    TLineRuleMatcher &operator=(TLineRuleMatcher &&) noexcept;

    // The index of the first pattern that matches anywhere in the line; -1 when none does.
    // A pattern that gives up on the line (a resource limit) counts as not matching.
    int FirstMatch(std::string_view line) const;
    size_t Count() const { return m_rules.size(); }

private:
    std::vector<std::unique_ptr<TSecondAWKStr>> m_rules; // nullptr: did not compile
};
