/*
 * Provides two commands over the snippet store: "snippets" lists every category with its snippets
 * as JSON, and "snippet" expands one snippet over the text read from standard input. Both accept
 * --home DIR to use a settings folder built from DIR instead of the default one. TakeHome strips
 * that option out before the remaining arguments are checked.
 */
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "clicommand.h"
#include "filebytes.h"
#include "settingfolder.h"
#include "snippetstore.h"

namespace {

// Takes "--home DIR" out of args; false on a usage error.
bool TakeHome(std::vector<std::string> &args, std::string &folder)
{
    // Removes every "--home DIR" pair, and the last one given wins. i is not advanced after an
    // erase because the next argument slides into position i. Example: {"--home", "/h", "cat",
    // "x"} leaves {"cat", "x"} with folder SettingFilePath("/h", "Setting").
    std::string root;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--home") {
            ++i;
            continue;
        }
        // "--home" without a following value, or with an empty one, is a usage error.
        if (i + 1 >= args.size() || args[i + 1].empty())
            return false;
        root = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    // With no --home, the default settings folder is used.
    folder = root.empty() ? SettingFolder() : SettingFilePath(root, "Setting");
    return true;
}

// The categories in the panel's order, each with its snippets.
int RunSnippets(const std::vector<std::string> &given, std::ostream &out, std::ostream &err)
{
    std::vector<std::string> args = given;
    std::string folder;
    // "snippets" accepts no argument besides --home.
    if (!TakeHome(args, folder) || !args.empty()) {
        err << "usage: tessarin-cli snippets [--home DIR]\n";
        return cliUsageError;
    }
    const std::string store = SnippetFolder(folder);
    nlohmann::json categories = nlohmann::json::array();
    for (const std::string &category : LoadSnippetCategories(store)) {
        nlohmann::json snippets = nlohmann::json::array();
        for (const TSnipettItem &item : LoadSnippetList(store, category))
            snippets.push_back({{"name", item.Name()}, {"description", item.Description}});
        categories.push_back({{"category", category}, {"snippets", std::move(snippets)}});
    }
    // Invalid UTF-8 in names or descriptions is replaced rather than making dump throw.
    out << categories.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return cliOk;
}

// What inserting the snippet over the text on standard input gives, with LF line breaks.
int RunSnippet(const std::vector<std::string> &given, std::ostream &out, std::ostream &err)
{
    std::vector<std::string> args = given;
    std::string folder;
    // Exactly CATEGORY and NAME must remain once --home is removed.
    if (!TakeHome(args, folder) || args.size() != 2) {
        err << "usage: tessarin-cli snippet [--home DIR] CATEGORY NAME\n";
        return cliUsageError;
    }
    const std::string &category = args[0];
    const std::string &name = args[1];
    const std::string store = SnippetFolder(folder);
    std::string path;
    // Only a name the panel would list: never a path leading elsewhere.
    if (SnippetEntryName(category) == category && SnippetEntryName(name) == name && !name.empty()) {
        // If several items share the name, the last one listed is used.
        for (const TSnipettItem &item : LoadSnippetList(store, category))
            if (item.Name() == name)
                path = item.Path;
    }
    // An invalid name, an unknown category and a missing snippet all end up here with an empty
    // path.
    if (path.empty()) {
        err << "tessarin-cli: no snippet \"" << name << "\" in category \"" << category << "\"\n";
        return cliFileError;
    }
    TSnippet snippet;
    int error = 0;
    if (!ReadSnippet(path, snippet, &error)) {
        err << "tessarin-cli: " << path << ": " << ReadErrorText(error) << '\n';
        return cliFileError;
    }
    // Reads all of standard input up to end of file.
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    // The selection as a text control holding LF lines would have it.
    std::string selection;
    // CR LF and a lone CR both become LF, and LF is kept: "a\r\nb\rc\n" gives "a\nb\nc\n".
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r') {
            selection += '\n';
            if (i + 1 < input.size() && input[i + 1] == '\n')
                ++i;
        } else {
            selection += input[i];
        }
    }
    out << ExpandSnippet(snippet.Lines, selection, "\n");
    return cliOk;
}

const TCliCommand Commands[] = {
    {"snippets", "[--home DIR]", RunSnippets},
    {"snippet", "[--home DIR] CATEGORY NAME", RunSnippet},
};

} // namespace

std::span<const TCliCommand> SnippetCommands()
{
    return Commands;
}
