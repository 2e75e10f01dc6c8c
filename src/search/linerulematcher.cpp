/*
 * Compiles each line-highlight pattern into its own case-sensitive matcher, keeping a null slot
 * for a pattern that throws or is left uncompiled, so rule indices stay aligned with the input
 * list. FirstMatch tries the rules in list order against one line.
 */
#include "linerulematcher.h"

#include "matchcore.h"

TLineRuleMatcher::TLineRuleMatcher() = default;
TLineRuleMatcher::~TLineRuleMatcher() = default;
TLineRuleMatcher::TLineRuleMatcher(TLineRuleMatcher &&) noexcept = default;
TLineRuleMatcher &TLineRuleMatcher::operator=(TLineRuleMatcher &&) noexcept = default;

TLineRuleMatcher::TLineRuleMatcher(const std::vector<std::string> &patterns)
{
    m_rules.reserve(patterns.size());
    for (const std::string &pattern : patterns) {
        auto rule = std::make_unique<TSecondAWKStr>();
        try {
            // Each line is matched alone, so the separator only matters to $ and \n in a
            // pattern: LF is what the text panes hold.
            rule->SetLineSeparator(TMatchCORE2::TLineSeparator::Lf);
            rule->SetMatchCase(true);
            rule->SetRegExp(pattern);
        } catch (const TRegexError &) {
            rule.reset();
        }
        // A rule left without compiled code is treated like one that threw.
        if (rule && !rule->IsCompiled())
            rule.reset();
        m_rules.push_back(std::move(rule));
    }
}

int TLineRuleMatcher::FirstMatch(std::string_view line) const
{
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const TSecondAWKStr *rule = m_rules[i].get();
        if (!rule)
            continue;
        size_t start = 0;
        size_t end = 0;
        try {
            // The search runs from byte 0; only whether a match exists is used, not its position.
            if (rule->MatchFrom(line, 0, start, end))
                return static_cast<int>(i);
        } catch (const TRegexError &) {
        }
    }
    return -1;
}
