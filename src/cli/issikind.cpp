/*
 * Runs the issi kind of the wizard verb. RunIssiKind parses FEATURE into a page and builds a
 * TIssiArgs for that page's feature. It feeds that object --path and each SYMBOL[=VALUE], then
 * hands the collected TIssiInput to RunIssiWizard with the script's lines. Every argument fault is
 * thrown as TIssiUsage and caught in RunIssiKind, which prints the message with the usage line and
 * returns cliUsageError, so a bad argument stops before RunIssiWizard runs. TIssiArgs keeps the
 * feature and the verb input by reference, so it must not outlive them.
 */
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "clicommand.h"
#include "issifeatures.h"
#include "issiwizard.h"
#include "wizardverb.h"

// tessarin-cli wizard FILE issi FEATURE [--path TEXT] [SYMBOL[=VALUE]...]: the ISSI wizard's OK
// on the page of FEATURE, its fields named by the symbols of the lines they feed.

namespace {

constexpr const char *kIssiUsage = "usage: tessarin-cli wizard FILE issi FEATURE [--path TEXT] [SYMBOL[=VALUE]...]";

// Thrown for any bad argument; Message is the text printed after "wizard: issi: ".
struct TIssiUsage
{
    std::string Message;
};

// A whole number written in digits only, from first to last.
bool ParseNumber(const std::string &text, int first, int last, int &value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= first && value <= last;
}

std::string WithoutLineBreaks(std::string text)
{
    // Removes CR and LF wherever they stand; e.g. "a\r\nb" becomes "ab".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

bool IsLanguage(std::string_view symbol)
{
    for (const TIssiLanguage &language : IssiLanguages())
        if (language.Symbol == symbol)
            return true;
    return false;
}

class TIssiArgs
{
public:
    TIssiArgs(const TIssiFeature &feature, const TWizardVerbInput &verb) : m_feature(feature), m_verb(verb)
    {
        m_input.Page = feature.Page;
    }

    // A field of the page's feature is tried first. Only a symbol that is no field falls to the
    // page-kind cases, and a symbol matched nowhere is an error that names the page.
    void Take(const std::string &arg)
    {
        // Without '=', symbol is the whole argument and the value is empty. "X=" gives an empty
        // value but still counts as having one.
        const size_t equals = arg.find('=');
        const std::string symbol = arg.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? arg.substr(equals + 1) : std::string();

        if (const TIssiField *field = IssiFieldOf(m_feature, symbol)) {
            if (field->Kind == TIssiFieldKind::Check) {
                if (hasValue)
                    throw TIssiUsage{symbol + " is a check box: give it without a value"};
                m_input.Checked.insert(symbol);
                return;
            }
            if (!hasValue)
                throw TIssiUsage{symbol + " needs a value (" + symbol + "=VALUE)"};
            // Texts and Numbers both count as given, so a value field cannot be given twice. A
            // check box given twice lands in the Checked set only once.
            if (m_input.Texts.contains(symbol) || m_input.Numbers.contains(symbol))
                throw TIssiUsage{symbol + " is given twice"};
            if (field->Kind == TIssiFieldKind::Number) {
                int number = 0;
                if (!ParseNumber(value, 0, 99999, number))
                    throw TIssiUsage{"the value of " + symbol + " must be a whole number from 0 to 99999, not '" +
                                     value + "'"};
                m_input.Numbers[symbol] = number;
                return;
            }
            // The About text loses its line breaks; any other value is one line.
            Check(symbol, field->Kind == TIssiFieldKind::Memo ? WithoutLineBreaks(value) : value);
            m_input.Texts[symbol] = value;
            return;
        }

        switch (m_feature.Kind) {
        case TIssiPageKind::Languages:
            if (IsLanguage(symbol)) {
                if (hasValue)
                    throw TIssiUsage{symbol + " is a language of the list: give it without a value"};
                m_input.Checked.insert(symbol);
                return;
            }
            break;
        case TIssiPageKind::ZipTable:
            // Each kIssiUnZipSymbol argument opens a new row with no destination and clears the
            // flag, so at most one kIssiUnZipDirSymbol may follow it. E.g. UnZip=a UnZipDir=b
            // UnZip=c gives the rows (a, b) and (c, empty).
            if (symbol == kIssiUnZipSymbol) {
                if (m_input.ZipRows.size() >= static_cast<size_t>(kIssiMaxZipRows))
                    throw TIssiUsage{"at most " + std::to_string(kIssiMaxZipRows) + " zip rows"};
                m_input.ZipRows.push_back({Checked(symbol, hasValue, value), {}});
                m_destinationGiven = false;
                return;
            }
            if (symbol == kIssiUnZipDirSymbol) {
                // A destination before any row, or a second destination for the same row, is
                // refused.
                if (m_input.ZipRows.empty() || m_destinationGiven)
                    throw TIssiUsage{"each ISSI_UnZipDir follows its row's ISSI_UnZip"};
                m_input.ZipRows.back().Destination = Checked(symbol, hasValue, value);
                m_destinationGiven = true;
                return;
            }
            break;
        case TIssiPageKind::BatchList:
            if (symbol == kIssiBatchCompileSymbol) {
                if (m_input.BatchScripts.size() >= static_cast<size_t>(kIssiMaxBatchScripts))
                    throw TIssiUsage{"at most " + std::to_string(kIssiMaxBatchScripts) + " scripts"};
                m_input.BatchScripts.push_back(Checked(symbol, hasValue, value));
                return;
            }
            break;
        default:
            break;
        }
        // Reached for a symbol that is neither a field of the feature nor an input of its page
        // kind.
        throw TIssiUsage{"the feature " + std::to_string(m_feature.Page) + " has no input " + symbol};
    }

    void SetPath(const std::string &path)
    {
        Check("--path", path);
        m_input.IncludePath = path;
    }

    const TIssiInput &Input() const { return m_input; }

private:
    // An empty result from WizardValueProblem passes. Any problem text it returns becomes the
    // usage message, placed after the value's name.
    void Check(const std::string &name, const std::string &value) const
    {
        if (const auto problem = WizardValueProblem(value, m_verb.Encoding))
            throw TIssiUsage{"the value of " + name + " " + *problem};
    }

    // Used for table and list rows, which need a value.
    std::string Checked(const std::string &symbol, bool hasValue, const std::string &value) const
    {
        if (!hasValue)
            throw TIssiUsage{symbol + " needs a value (" + symbol + "=VALUE)"};
        Check(symbol, value);
        return value;
    }

    const TIssiFeature &m_feature;
    const TWizardVerbInput &m_verb;
    TIssiInput m_input;
    bool m_destinationGiven = false;
};

} // namespace

int RunIssiKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &err)
{
    try {
        int page = 0;
        // FEATURE must be a page number in the feature range. Any failure here throws before a
        // TIssiArgs exists.
        if (args.empty() || !ParseNumber(args[0], kIssiFirstFeaturePage, kIssiLastFeaturePage, page))
            throw TIssiUsage{"FEATURE is the feature's page, a number from 3 to 21"};
        // IssiFeatureOfPage is dereferenced without a check, so every page in the parsed range
        // must have a feature.
        TIssiArgs parsed(*IssiFeatureOfPage(page), input);
        for (size_t i = 1; i < args.size(); ++i) {
            // --path may stand anywhere after FEATURE, and a later one replaces an earlier one.
            // Any other word starting with -- is refused before Take sees it.
            if (args[i] == "--path") {
                if (i + 1 >= args.size())
                    throw TIssiUsage{"--path needs a value"};
                parsed.SetPath(args[++i]);
            } else if (args[i].starts_with("--")) {
                throw TIssiUsage{"unknown option " + args[i]};
            } else {
                parsed.Take(args[i]);
            }
        }
        RunIssiWizard(input.Lines, parsed.Input(), input.NewSecCode);
        return cliOk;
    } catch (const TIssiUsage &usage) {
        err << "tessarin-cli: wizard: issi: " << usage.Message << '\n' << kIssiUsage << '\n';
        return cliUsageError;
    }
}
