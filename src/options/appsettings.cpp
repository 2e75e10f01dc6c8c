/*
 * Fills every option with the default of its key, then derives the boolean words from Bool, which
 * must already be set.
 */
#include "appsettings.h"

#include "directivewriter.h"
#include "filemasks.h"
#include "settingkeys.h"

TAppSettings::TAppSettings()
{
    ApplySettingDefaults(*this);
    Masks = DefaultFileMasks();
    UpdateBoolWords();
}

void TAppSettings::UpdateBoolWords()
{
    const TBoolWords words = TBoolWords::FromOption(Bool);
    BoolTrueWord = words.TrueWord;
    BoolFalseWord = words.FalseWord;
}
