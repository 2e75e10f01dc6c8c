#pragma once

#include <QStringList>

#include <memory>
#include <string>

class TSynAttributes;

// The colours of the script and [Code] highlighters, read from InnoSyn.syn and
// InnoPasSyn.syn over the built-in ones; the document windows take them from here.
class THighlightColours
{
public:
    THighlightColours();
    ~THighlightColours();

    // Missing files keep the built-in colours; files that cannot be read are reported.
    QStringList Load(const std::string &settingFolder);

    const TSynAttributes *Script() const;
    const TSynAttributes *Code() const;

private:
    struct TData;
    std::unique_ptr<TData> d;
};
