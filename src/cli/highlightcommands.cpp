/*
 * Adds the tokens verb, for inspecting the script highlighter from the command line. Tokens reads
 * the file with ReadCliScript and feeds its lines, in order, to one TScriptHighlighter.
 */
#include <ostream>
#include <vector>

#include "clicommand.h"
#include "clifiles.h"
#include "scripthighlighter.h"

namespace {

// Every line's tokens as kind@start+length, with the section switch between the script and
// the [Code] highlighters; offsets are byte offsets in the line.
int Tokens(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1) {
        err << "usage: tessarin-cli tokens FILE\n";
        return cliUsageError;
    }
    std::string error;
    const auto script = ReadCliScript(args[0], error);
    if (!script) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    TScriptHighlighter highlighter;
    THighlightState state;
    std::vector<TSynToken> tokens;
    std::string text;
    const auto &lines = script->Lines.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        tokens.clear();
        // Each line is scanned with the state the previous line left, so constructs that span
        // lines and the section switch carry over; this is why the lines must go in order.
        state = highlighter.ScanLine(lines[i], state, tokens);
        text.clear();
        // The one-based line number comes first, then a TAB. A line with no tokens prints as just
        // its number and the TAB.
        text += std::to_string(i + 1);
        text += '\t';
        for (size_t t = 0; t < tokens.size(); ++t) {
            if (t > 0)
                text += ' ';
            text += TScriptHighlighter::KindName(tokens[t]);
            text += '@';
            text += std::to_string(tokens[t].Start);
            text += '+';
            text += std::to_string(tokens[t].Length);
        }
        text += '\n';
        out << text;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"tokens", "FILE", Tokens},
};

} // namespace

std::span<const TCliCommand> HighlightCommands()
{
    return kCommands;
}
