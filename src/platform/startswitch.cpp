/*
 * Turns the first command-line argument into a switch with ParseStartSwitch, and with
 * RunStartSwitch registers or removes the iss or isl file association that the switch names.
 */
#include "startswitch.h"

#include "association.h"

TStartSwitch ParseStartSwitch(const QString &firstArgument)
{
    const QString name = firstArgument.toLower();
    if (name == QLatin1String("-setiss"))
        return TStartSwitch::SetIss;
    if (name == QLatin1String("-setisl"))
        return TStartSwitch::SetIsl;
    if (name == QLatin1String("-deliss"))
        return TStartSwitch::DelIss;
    if (name == QLatin1String("-delisl"))
        return TStartSwitch::DelIsl;
    return TStartSwitch::None;
}

TFileResult RunStartSwitch(TStartSwitch startSwitch, const std::string &programPath)
{
    // Both associations are looked up even for None and dereferenced as found, so FindAssociation
    // must know "iss" and "isl".
    const TAssociation &iss = *FindAssociation("iss");
    const TAssociation &isl = *FindAssociation("isl");
    switch (startSwitch) {
    case TStartSwitch::SetIss: return Associate(iss, programPath);
    case TStartSwitch::SetIsl: return Associate(isl, programPath);
    case TStartSwitch::DelIss: return Unassociate(iss);
    case TStartSwitch::DelIsl: return Unassociate(isl);
    case TStartSwitch::None: break;
    }
    // Reached for None and for any value outside the enum: a default-constructed TFileResult.
    return {};
}
