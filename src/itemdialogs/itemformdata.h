#pragma once

#include "itemdialogdata.h"

// The data of each entry section's dialog: its tabs, fields, flag boxes and orders.
const TItemDialogData &FilesFormData();
