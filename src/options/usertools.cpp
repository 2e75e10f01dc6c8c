/*
 * Maps user tools to and from lines of UserTool.ini. Each tool is eight tab-ended fields, read
 * through ReadListFileLines and SplitTabFields and written through JoinTabFields and
 * WriteListFileLines.
 */
#include "usertools.h"

#include "settingfolder.h"
#include "tabfieldlist.h"

std::string UserToolFile(const std::string &settingFolder) { return SettingFilePath(settingFolder, "UserTool.ini"); }

std::vector<TToolObject> ParseUserTools(const std::vector<std::string> &lines)
{
    std::vector<TToolObject> tools;
    for (const std::string &line : lines) {
        const std::vector<std::string> fields = SplitTabFields(line);
        // A field beyond the end of a short line reads as empty. The text fields then stay empty
        // and the flags false, since ParseListBool gives false for "".
        const auto field = [&fields](size_t index) { return index < fields.size() ? fields[index] : std::string(); };
        TToolObject tool;
        tool.Name = field(0);
        tool.Path = field(1);
        tool.Parameters = field(2);
        tool.Folder = field(3);
        tool.Shell = ParseListBool(field(4));
        tool.Redirect = ParseListBool(field(5));
        tool.Hide = ParseListBool(field(6));
        tool.SaveFirst = ParseListBool(field(7));
        tools.push_back(std::move(tool));
    }
    return tools;
}

std::vector<std::string> FormatUserTools(const std::vector<TToolObject> &tools)
{
    std::vector<std::string> lines;
    // Flags are stored as "-1" or "0", which ParseUserTools reads back to the same values. Tabs
    // and line breaks in the text fields become blanks, so the eight fields stay aligned.
    for (const TToolObject &tool : tools)
        lines.push_back(JoinTabFields({tool.Name, tool.Path, tool.Parameters, tool.Folder, ListBoolText(tool.Shell),
                                       ListBoolText(tool.Redirect), ListBoolText(tool.Hide),
                                       ListBoolText(tool.SaveFirst)}));
    return lines;
}

std::vector<TToolObject> ReadUserTools(const std::string &path) { return ParseUserTools(ReadListFileLines(path)); }

TAtomicWriteResult WriteUserTools(const std::string &path, const std::vector<TToolObject> &tools)
{
    return WriteListFileLines(path, FormatUserTools(tools));
}
