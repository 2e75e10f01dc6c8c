/*
 * Loads the colours of the two highlighters from files in a setting folder, over default
 * attributes built into a private data struct. Script and Code hand out pointers to that struct's
 * members, which stay valid for as long as the object lives.
 */
#include "highlightcolours.h"

#include "innosyn.h"
#include "isxcodesyn.h"
#include "settingfolder.h"
#include "synfile.h"

struct THighlightColours::TData
{
    TSynAttributes Script = TSynInnoSyn::DefaultAttributes();
    TSynAttributes Code = TSynISXCodeSyn::DefaultAttributes();
};

THighlightColours::THighlightColours() : d(std::make_unique<TData>()) {}
THighlightColours::~THighlightColours() = default;

QStringList THighlightColours::Load(const std::string &settingFolder)
{
    QStringList problems;
    // Each entry pairs a file name with the attributes it overwrites, so both files go through the
    // same load and report step.
    const std::pair<std::string_view, TSynAttributes *> files[] = {
        {InnoSynFileName, &d->Script},
        {InnoPasSynFileName, &d->Code},
    };
    for (const auto &[name, attributes] : files) {
        const std::string path = SettingFilePath(settingFolder, std::string(name));
        // Only a Failed status adds a problem line, naming the path and the reason; any other
        // status passes without a message.
        if (const TSynFileResult result = LoadSynFile(path, *attributes); result.Status == TSynFileStatus::Failed)
            problems.append(QStringLiteral("%1 を読み込めませんでした: %2")
                                .arg(QString::fromStdString(path), QString::fromStdString(result.Reason)));
    }
    return problems;
}

const TSynAttributes *THighlightColours::Script() const { return &d->Script; }
const TSynAttributes *THighlightColours::Code() const { return &d->Code; }
