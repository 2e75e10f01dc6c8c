/*
 * Reads and writes the two INI files that hold the user's toolbars. ReadToolbarFiles loads
 * ToolBars.ini and follows each section's Commands value to a section of ToolBarCommand.ini,
 * reading the keys 0, 1, 2 and so on. SaveToolbarFiles names each record's section with
 * ToolbarSectionNames. It writes one bar section and one list section named section + "Commnads",
 * then saves the command file before the bar file.
 */
#include "toolbarfiles.h"

#include "inifile.h"
#include "settingfolder.h"

#include <filesystem>
#include <set>

namespace {

// The file format keeps this spelling.
constexpr const char *CommandsSuffix = "Commnads";

} // namespace

TStoredToolbars ReadToolbarFiles(const std::string &folder)
{
    TStoredToolbars stored;
    const std::string barsPath = SettingFilePath(folder, ToolBarsFileName);
    std::error_code error;
    // A missing ToolBars.ini returns with Exists false and no problem, so the caller leaves the
    // built-in bars as they are.
    if (!std::filesystem::exists(barsPath, error))
        return stored;
    TIniFile bars;
    if (const TFileResult read = bars.Load(barsPath); !read) {
        stored.Problems.push_back(barsPath + ": " + read.Reason);
        return stored;
    }
    // Without its command lists the bars would come out empty: keep them as they are.
    const std::string commandsPath = SettingFilePath(folder, ToolBarCommandFileName);
    TIniFile commands;
    // A failure here also leaves Exists false. The bars are then not cleared, even though
    // ToolBars.ini itself was read.
    if (const TFileResult read = commands.Load(commandsPath); !read) {
        stored.Problems.push_back(commandsPath + ": " + read.Reason);
        return stored;
    }
    stored.Exists = true;
    for (const TIniSection &section : bars.Sections()) {
        TStoredToolbar bar;
        bar.Section = section.Name;
        bar.Caption = bars.ReadString(section.Name, "Caption", "");
        bar.Name = bars.ReadString(section.Name, "Name", "");
        // Visible stays unset when the key is absent, so the bar keeps its current shown state.
        if (bars.ValueExists(section.Name, "Visible"))
            bar.Visible = bars.ReadBool(section.Name, "Visible", true);
        const std::string list = bars.ReadString(section.Name, "Commands", "");
        // Keys are read from 0 upward until the first missing number: with keys 0, 1 and 3, only 0
        // and 1 are read. An empty value is skipped without ending the list.
        for (int n = 0;; ++n) {
            const std::optional<std::string> value = commands.ReadValue(list, std::to_string(n));
            if (!value)
                break;
            if (!value->empty())
                bar.Items.push_back(*value);
        }
        stored.Bars.push_back(std::move(bar));
    }
    return stored;
}

std::vector<std::string> ToolbarSectionNames(const std::vector<TToolbarRecord> &records)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const TToolbarRecord &record : records) {
        // Example: two bars not made in the dialog, both with Caption "Tools" and Name "X". The
        // first gets "ToolsX". The second finds "ToolsX" taken and gets "ToolsXX". A third gets
        // "ToolsXX2". Clashes are compared through FoldIniName.
        const std::string base = record.Made ? record.Caption : record.Caption + record.Name;
        std::string name = base;
        if (taken.count(FoldIniName(name)))
            name = base + record.Name;
        for (int number = 2; taken.count(FoldIniName(name)); ++number)
            name = base + record.Name + std::to_string(number);
        taken.insert(FoldIniName(name));
        names.push_back(std::move(name));
    }
    return names;
}

TToolbarSaveResult SaveToolbarFiles(const std::string &folder, const std::vector<TToolbarRecord> &records)
{
    const std::string barsPath = SettingFilePath(folder, ToolBarsFileName);
    const std::string commandsPath = SettingFilePath(folder, ToolBarCommandFileName);
    // The sections of bars that are gone stay; they are never read again.
    TIniFile commands;
    (void)commands.Load(commandsPath);
    // bars starts empty, so only the records' sections reach ToolBars.ini. The command file was
    // loaded first, to keep its other sections; its load result is ignored, so an unreadable or
    // missing file starts empty.
    TIniFile bars;
    const std::vector<std::string> sections = ToolbarSectionNames(records);
    for (size_t i = 0; i < records.size(); ++i) {
        const TToolbarRecord &record = records[i];
        const std::string &section = sections[i];
        // Example: section "ToolsX" stores its items under "ToolsXCommnads".
        const std::string list = section + CommandsSuffix;
        bars.WriteString(section, "Caption", record.Caption);
        bars.WriteString(section, "Name", record.Name);
        bars.WriteString(section, "Commands", list);
        bars.WriteBool(section, "Visible", record.Visible);
        // Erasing first drops old keys past the new length: five items saved as three would
        // otherwise keep keys 3 and 4, which reading would then pick up.
        commands.EraseSection(list);
        for (size_t n = 0; n < record.Items.size(); ++n)
            commands.WriteString(list, std::to_string(n), record.Items[n]);
    }
    // The command lists are saved before the bars that name them. A failure returns that file's
    // path and reason, and the bar file is then not written.
    if (const TFileResult written = commands.Save(commandsPath); !written)
        return {false, commandsPath, written.Reason};
    if (const TFileResult written = bars.Save(barsPath); !written)
        return {false, barsPath, written.Reason};
    // The default result is Ok with an empty path and reason.
    return {};
}
