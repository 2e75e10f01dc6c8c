#pragma once

#include "itemdialogdata.h"

// The data of each entry section's dialog: its tabs, fields, flag boxes and orders.
const TItemDialogData &FilesFormData();
const TItemDialogData &TypesFormData();
const TItemDialogData &ComponentsFormData();
const TItemDialogData &TasksFormData();
const TItemDialogData &DirsFormData();
const TItemDialogData &IconsFormData();
const TItemDialogData &IniFormData();
const TItemDialogData &InstallDeleteFormData();
const TItemDialogData &UninstallDeleteFormData();
const TItemDialogData &LanguagesFormData();
const TItemDialogData &RegistryFormData();
const TItemDialogData &RunFormData();
const TItemDialogData &UninstallRunFormData();
