/*
 * Splits a command line into arguments by the Windows rules. Spaces and tabs outside quotes
 * separate arguments, and quotes toggle quoting and are dropped. Backslashes are literal except in
 * a run that ends at a quote. inArgument lets an empty quoted pair "" still produce an empty
 * argument.
 */
#include "windowsarguments.h"

std::vector<std::string> SplitWindowsArguments(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false; // something, perhaps only an empty quoted part, was seen
    bool quoted = false;
    size_t i = 0;
    const size_t size = commandLine.size();
    while (i < size) {
        const char c = commandLine[i];
        if (c == '\\') {
            size_t count = 0;
            while (i < size && commandLine[i] == '\\') {
                ++count;
                ++i;
            }
            inArgument = true;
            // Before a quote, 2n backslashes give n backslashes, and 2n+1 give n backslashes plus
            // a literal quote. Three backslashes and a quote therefore give \".
            if (i < size && commandLine[i] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // An even count leaves the quote to the next turn, which opens or closes.
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            inArgument = true;
            // Inside quotes, a doubled quote gives one literal quote and quoting continues: "a""b"
            // gives a"b.
            if (quoted && i + 1 < size && commandLine[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && !quoted) {
            // Runs of separators push nothing, because inArgument is already false after the first
            // one.
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        current += c;
        inArgument = true;
        ++i;
    }
    // The last argument has no separator after it, so it is pushed here, even when it is an empty
    // quoted pair.
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}
